#pragma once

#include <QStringList>
#include <QWidget>

namespace platform {

// The column of index titles at a table's right edge ("A" to "Z", "#"): touching a title reports it.
class SectionIndexBar : public QWidget {
    Q_OBJECT
public:
    explicit SectionIndexBar(QWidget* parent = nullptr);

    QStringList titles() const { return m_titles; }
    void setTitles(const QStringList& titles);
    void setTextColor(const QColor& color);
    // The centre of a title in this widget's coordinates (a test taps it there).
    QPoint titleCentre(int index) const;

signals:
    void titleChosen(const QString& title, int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    qreal titleHeight() const;
    void chooseAt(int y);

    QStringList m_titles;
    QColor m_textColor = Qt::gray;
    int m_lastChosen = -1;
};

} // namespace platform
