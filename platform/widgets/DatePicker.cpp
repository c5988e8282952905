#include "platform/widgets/DatePicker.h"

#include "platform/widgets/PickerView.h"

#include <QResizeEvent>

namespace platform {

namespace {
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2100;

QStringList numbers(int from, int to, int width) {
    QStringList titles;
    for (int n = from; n <= to; ++n)
        titles.append(QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')));
    return titles;
}
// The same moment's time and zone on another day.
QDateTime withDate(QDateTime moment, const QDate& day) {
    moment.setDate(day);
    return moment;
}
} // namespace

DatePicker::DatePicker(Mode mode, const QDateTime& start, QWidget* parent) : QWidget(parent), m_mode(mode) {
    const int count = mode == Mode::Date ? 3 : 2;
    for (int i = 0; i < count; ++i) {
        auto* wheel = new PickerView(this);
        m_wheels.append(wheel);
        connect(wheel, &PickerView::didSelectRow, this, &DatePicker::wheelTurned);
    }
    if (mode == Mode::Date) {
        m_wheels[0]->setTitles(numbers(kFirstYear, kLastYear, 4));
        m_wheels[1]->setTitles(numbers(1, 12, 2));
    } else {
        m_wheels[0]->setTitles(numbers(0, 23, 2));
        m_wheels[1]->setTitles(numbers(0, 59, 2));
    }
    setDate(start);
    resize(sizeHint());
}

PickerView* DatePicker::wheel(int index) const {
    return m_wheels.value(index);
}

QDateTime DatePicker::clamped(const QDateTime& date) const {
    if (m_minimum.isValid() && date < m_minimum)
        return m_minimum;
    if (m_maximum.isValid() && date > m_maximum)
        return m_maximum;
    return date;
}

void DatePicker::setDate(const QDateTime& date) {
    if (!date.isValid())
        return;
    m_date = clamped(date);
    showOnWheels();
}

void DatePicker::setMinimumDate(const QDateTime& minimum) {
    m_minimum = minimum;
    setDate(m_date);
}

void DatePicker::setMaximumDate(const QDateTime& maximum) {
    m_maximum = maximum;
    setDate(m_date);
}

void DatePicker::showOnWheels() {
    if (!m_date.isValid())
        return;
    if (m_mode == Mode::Date) {
        const QDate day = m_date.date();
        m_wheels[0]->selectRow(day.year() - kFirstYear);
        m_wheels[1]->selectRow(day.month() - 1);
        m_wheels[2]->setTitles(numbers(1, day.daysInMonth(), 2));
        m_wheels[2]->selectRow(day.day() - 1);
    } else {
        m_wheels[0]->selectRow(m_date.time().hour());
        m_wheels[1]->selectRow(m_date.time().minute());
    }
}

QDateTime DatePicker::fromWheels() const {
    if (m_mode == Mode::Date) {
        const int year = kFirstYear + m_wheels[0]->selectedRow();
        const int month = m_wheels[1]->selectedRow() + 1;
        const int day = qMin(m_wheels[2]->selectedRow() + 1, QDate(year, month, 1).daysInMonth());
        return withDate(m_date, QDate(year, month, day));
    }
    // A turned time starts on its minute.
    QDateTime turned = m_date;
    turned.setTime(QTime(m_wheels[0]->selectedRow(), m_wheels[1]->selectedRow()));
    return turned;
}

void DatePicker::wheelTurned() {
    setDate(fromWheels());
    emit dateChanged(m_date);
}

void DatePicker::resizeEvent(QResizeEvent*) {
    const int count = int(m_wheels.size());
    for (int i = 0; i < count; ++i)
        m_wheels[i]->setGeometry(width() * i / count, 0, width() * (i + 1) / count - width() * i / count, height());
}

} // namespace platform
