#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;

// One dose badge of a reminder card: the amount over the drug's name, and a thin separator at the right edge.
class DoseRemindView : public QWidget {
    Q_OBJECT
public:
    explicit DoseRemindView(QWidget* parent = nullptr);

    // Builds the badge for the view's current frame; called once, after the frame is set.
    void setDoseNum(const QString& num, const QString& type);

    QWidget* sepDoseView() const;
    QLabel* numLabel() const;
    QLabel* typeLabel() const;

private:
    QPointer<QWidget> m_sepDoseView;
    QPointer<QLabel> m_numLabel;
    QPointer<QLabel> m_typeLabel;
};
