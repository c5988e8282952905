#pragma once

#include "platform/widgets/TableViewCell.h"

#include <QPointer>

class QLabel;

// A drug row: an icon, the drug's name, and up to three dose labels stacked beside it.
class DoseTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    explicit DoseTableViewCell(const QString& reuseIdentifier, QWidget* parent = nullptr);

    // Builds the row's views; called once, right after the cell is made.
    void createUI();
    // Places the dose labels for the count in the text (1, 2 or 3); any other count changes nothing.
    void updateFrame(const QString& count);

    QLabel* doseNameLabel() const;
    QLabel* moringLabel() const;
    QLabel* noonLabel() const;
    QLabel* afternoonlabel() const;

private:
    QPointer<QLabel> m_doseNameLabel;
    QPointer<QLabel> m_moringLabel;
    QPointer<QLabel> m_noonLabel;
    QPointer<QLabel> m_afternoonlabel;
};
