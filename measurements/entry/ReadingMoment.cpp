/*
 * Keeps a reading's time wheel inside the chosen day and never later than now, and pulls a time
 * already typed back to now when the day makes it lie in the future.
 */
#include "measurements/entry/ReadingMoment.h"

#include "platform/Clock.h"
#include "platform/TextField.h"
#include "platform/widgets/DatePicker.h"

namespace ReadingMoment {

void limitTimeToDay(platform::DatePicker* timePicker, platform::TextField* timeField, const QDate& day) {
    const QString timeFormat = QStringLiteral("HH:mm:ss");
    const QDateTime now = platform::Clock::now();
    if (timePicker && day.isValid()) {
        // The wheel's day is the chosen one, so "now" only limits the times of today.
        timePicker->setMinimumDate(QDateTime());
        timePicker->setMaximumDate(QDateTime());
        timePicker->setDate(QDateTime(day, timePicker->date().time(), now.timeZone()));
        // The wheel then runs from that day's midnight up to now.
        timePicker->setMinimumDate(QDateTime(day, QTime(0, 0), now.timeZone()));
        timePicker->setMaximumDate(now);
    }
    if (!timeField || timeField->text().isEmpty() || !day.isValid())
        return;
    const QTime shown = QTime::fromString(timeField->text(), timeFormat);
    // Only a day of today or later can put the shown time past now; for example 23:00 on today,
    // with now at 10:00:00, becomes "10:00:00".
    if (shown.isValid() && QDateTime(day, shown, now.timeZone()) > now)
        timeField->setText(now.time().toString(timeFormat));
}

} // namespace ReadingMoment
