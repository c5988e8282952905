#pragma once

class QDate;
namespace platform {
class DatePicker;
class TextField;
} // namespace platform

// The date and time rows of a reading's entry, checked together: a time wheel turns within the chosen day,
// and only today's times stop at now.
namespace ReadingMoment {

// Moves the time wheel onto `day` and limits it to now; a time already shown in `timeField` ("HH:mm:ss")
// that lies later than now on that day comes back to now. Either pointer may be null.
void limitTimeToDay(platform::DatePicker* timePicker, platform::TextField* timeField, const QDate& day);

} // namespace ReadingMoment
