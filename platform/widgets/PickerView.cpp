/*
 * Implements the wheel picker and a two-column time picker built from it. PickerView keeps the
 * selected row plus a passing drag offset in points. Painting places each row relative to the
 * selected one, shifted by that offset, and a release turns the offset into a whole row through
 * rowAtOffset. selectRow changes the selection quietly, while turnToRow also emits didSelectRow,
 * which TimePicker forwards as timeChanged with both wheels read back into a QTime.
 */
#include "platform/widgets/PickerView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTime>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace platform {

PickerView::PickerView(QWidget* parent) : QWidget(parent) {
    resize(sizeHint());
}

void PickerView::setTitles(const QStringList& titles) {
    m_titles = titles;
    // Falls back to row 0 only when the old selection lies past the new list's end.
    if (m_selected >= m_titles.size())
        m_selected = 0;
    update();
}

void PickerView::selectRow(int row) {
    if (row < 0 || row >= m_titles.size())
        return;
    m_selected = row;
    m_dragOffset = 0;
    update();
}

void PickerView::turnToRow(int row) {
    if (row < 0 || row >= m_titles.size())
        return;
    selectRow(row);
    emit didSelectRow(row);
}

int PickerView::rowAtOffset(qreal offset) const {
    const int rows = int(m_titles.size());
    if (rows == 0)
        return 0;
    // Rounds the offset to whole rows: with 36-point rows an offset of 50 gives +1 and 17 gives 0;
    // the result is clamped to the list.
    return std::clamp(m_selected + int(std::lround(offset / kRowHeight)), 0, rows - 1);
}

void PickerView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xF7, 0xF7, 0xF7));
    const int middle = height() / 2;
    painter.setPen(QColor(0xC8, 0xC7, 0xCC));
    painter.drawLine(0, middle - kRowHeight / 2, width(), middle - kRowHeight / 2);
    painter.drawLine(0, middle + kRowHeight / 2, width(), middle + kRowHeight / 2);
    QFont f = font();
    f.setPixelSize(20);
    painter.setFont(f);
    for (int row = 0; row < m_titles.size(); ++row) {
        // Top of the row's band: the selected row, undragged, straddles the middle line; a
        // positive offset (dragging up) moves every row up.
        const qreal y = middle + (row - m_selected) * kRowHeight - m_dragOffset - kRowHeight / 2.0;
        if (y + kRowHeight < 0 || y > height())
            continue;
        // The highlighted row is the one the drag would settle on, not just the stored selection.
        const bool chosen = row == rowAtOffset(m_dragOffset);
        painter.setPen(chosen ? Qt::black : QColor(0x9B, 0x9B, 0x9B));
        painter.drawText(QRectF(0, y, width(), kRowHeight), Qt::AlignCenter, m_titles.at(row));
    }
}

void PickerView::mousePressEvent(QMouseEvent* event) {
    m_pressY = int(event->position().y());
    m_dragging = true;
    m_dragOffset = 0;
    event->accept();
}

void PickerView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging)
        return;
    m_dragOffset = m_pressY - event->position().y();
    update();
}

void PickerView::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_dragging)
        return;
    m_dragging = false;
    m_dragOffset = m_pressY - event->position().y();
    // A tap turns to the row under it: a row below the band lies a positive offset away, as a drag upwards
    // brings it in.
    if (std::abs(m_dragOffset) < 3)
        m_dragOffset = event->position().y() - height() / 2.0;
    // A tap 40 points below the middle gives offset 40, which rounds to one row below the selected
    // one.
    const int row = rowAtOffset(m_dragOffset);
    m_dragOffset = 0;
    if (row != m_selected)
        turnToRow(row);
    update();
}

void PickerView::wheelEvent(QWheelEvent* event) {
    // One notch of 120 angle units turns one row, and a forward roll (positive) moves to earlier
    // rows; partial deltas under 120 are dropped.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        turnToRow(std::clamp(m_selected - steps, 0, int(m_titles.size()) - 1));
    event->accept();
}

namespace {
// Zero-padded two-digit labels, 00 up to count - 1.
QStringList numbers(int count) {
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return list;
}
} // namespace

TimePicker::TimePicker(const QTime& start, QWidget* parent)
    : QWidget(parent), m_hours(new PickerView(this)), m_minutes(new PickerView(this)) {
    m_hours->setObjectName(QStringLiteral("hours"));
    m_minutes->setObjectName(QStringLiteral("minutes"));
    m_hours->setTitles(numbers(24));
    m_minutes->setTitles(numbers(60));
    setTime(start);
    connect(m_hours, &PickerView::didSelectRow, this, [this] { emit timeChanged(time()); });
    connect(m_minutes, &PickerView::didSelectRow, this, [this] { emit timeChanged(time()); });
    resize(sizeHint());
}

QTime TimePicker::time() const {
    // Rows map straight to hour and minute, since the titles run 00-23 and 00-59.
    return QTime(m_hours->selectedRow(), m_minutes->selectedRow());
}

void TimePicker::setTime(const QTime& time) {
    // An invalid time leaves both wheels where they are.
    if (!time.isValid())
        return;
    m_hours->selectRow(time.hour());
    m_minutes->selectRow(time.minute());
}

void TimePicker::resizeEvent(QResizeEvent*) {
    m_hours->setGeometry(0, 0, width() / 2, height());
    // The minutes take the remaining width, so an odd width leaves no gap.
    m_minutes->setGeometry(width() / 2, 0, width() - width() / 2, height());
}

} // namespace platform
