/*
 * Shows a date on three PickerView wheels whose rows count years from 1900, months from 1 to 12,
 * and days of the shown month. date() reads the rows back and clamps the result. setDate writes
 * the rows and refills the day wheel. turned() runs each user selection through both, so the day
 * wheel always matches the chosen month.
 */
#include "platform/widgets/DatePicker.h"

#include "platform/widgets/PickerView.h"

#include <algorithm>

namespace platform {

namespace {
// Zero-padded decimal titles: range(1, 3, 2) gives "01", "02", "03".
QStringList range(int first, int last, int width) {
    QStringList list;
    for (int i = first; i <= last; ++i)
        list << QStringLiteral("%1").arg(i, width, 10, QLatin1Char('0'));
    return list;
}
} // namespace

DatePicker::DatePicker(const QDate& start, const QDate& latest, QWidget* parent)
    : QWidget(parent), m_first(1900, 1, 1), m_latest(std::max(latest, QDate(1900, 1, 1))),
      m_years(new PickerView(this)), m_months(new PickerView(this)), m_days(new PickerView(this)) {
    m_years->setObjectName(QStringLiteral("years"));
    m_months->setObjectName(QStringLiteral("months"));
    m_days->setObjectName(QStringLiteral("days"));
    m_years->setTitles(range(m_first.year(), m_latest.year(), 4));
    m_months->setTitles(range(1, 12, 2));
    // The initial date is set before the signals are connected, so building the picker emits
    // nothing.
    setDate(start);
    for (PickerView* wheel : {m_years, m_months, m_days})
        connect(wheel, &PickerView::didSelectRow, this, &DatePicker::turned);
    resize(sizeHint());
}

void DatePicker::fillDays(int year, int month) {
    m_days->setTitles(range(1, QDate(year, month, 1).daysInMonth(), 2));
}

QDate DatePicker::date() const {
    const int year = m_first.year() + m_years->selectedRow();
    const int month = m_months->selectedRow() + 1;
    const QDate firstOfMonth(year, month, 1);
    // A day past the month's end comes to its last day: row 30 (day 31) with February 2023 gives
    // 28.
    const int day = std::min(m_days->selectedRow() + 1, firstOfMonth.daysInMonth());
    return std::min(QDate(year, month, day), m_latest);
}

void DatePicker::setDate(const QDate& date) {
    // An invalid date shows the latest date.
    const QDate d = date.isValid() ? std::clamp(date, m_first, m_latest) : m_latest;
    m_years->selectRow(d.year() - m_first.year());
    m_months->selectRow(d.month() - 1);
    fillDays(d.year(), d.month());
    m_days->selectRow(d.day() - 1);
}

void DatePicker::turned() {
    // Keeps the wheels on a real date within the range after any turn.
    setDate(date());
    emit dateChanged(date());
}

void DatePicker::resizeEvent(QResizeEvent*) {
    const int w = width();
    // The wheels take 40%, 30% and the remainder of the width: at 320 pixels that is 128, 96 and
    // 96.
    m_years->setGeometry(0, 0, w * 2 / 5, height());
    m_months->setGeometry(w * 2 / 5, 0, w * 3 / 10, height());
    m_days->setGeometry(w * 7 / 10, 0, w - w * 7 / 10, height());
}

} // namespace platform
