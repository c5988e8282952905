/*
 * Splits the widget's height into equal bands, one per title, and draws each title centred in its
 * band. A press, or a move while the button is held, picks the band under the pointer and emits
 * titleChosen only when that band differs from the last one reported.
 */
#include "platform/widgets/SectionIndexBar.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

SectionIndexBar::SectionIndexBar(QWidget* parent) : QWidget(parent) {}

void SectionIndexBar::setTitles(const QStringList& titles) {
    m_titles = titles;
    update();
}

void SectionIndexBar::setTextColor(const QColor& color) {
    m_textColor = color;
    update();
}

qreal SectionIndexBar::titleHeight() const {
    // Titles share the height equally: 27 titles in 270 pixels get 10 each, so titleCentre(3)
    // lands at y 35; with no titles the height is 0 and chooseAt does nothing.
    return m_titles.isEmpty() ? 0 : qreal(height()) / m_titles.size();
}

QPoint SectionIndexBar::titleCentre(int index) const {
    return QPoint(width() / 2, int((index + 0.5) * titleHeight()));
}

void SectionIndexBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(m_textColor);
    const qreal h = titleHeight();
    for (int i = 0; i < m_titles.size(); ++i)
        painter.drawText(QRectF(0, i * h, width(), h), Qt::AlignCenter, m_titles.at(i));
}

void SectionIndexBar::mousePressEvent(QMouseEvent* event) {
    // Forgetting the last title makes a fresh press on the same title report it again.
    m_lastChosen = -1;
    chooseAt(int(event->position().y()));
}

void SectionIndexBar::mouseMoveEvent(QMouseEvent* event) {
    chooseAt(int(event->position().y()));
}

// A drag across the column reports each title once as it passes.
void SectionIndexBar::chooseAt(int y) {
    const qreal h = titleHeight();
    if (h <= 0)
        return;
    // Outside the column the index is clamped: with 27 titles of 10, y 400 picks index 26 and y -5
    // picks index 0.
    const int index = qBound(0, int(y / h), int(m_titles.size()) - 1);
    if (index == m_lastChosen)
        return;
    m_lastChosen = index;
    emit titleChosen(m_titles.at(index), index);
}

} // namespace platform
