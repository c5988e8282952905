/*
 * Turns the server's reading-time text and QDateTime moments into one millisecond count from
 * 1970-01-01 on a zone-free wall clock, so times from either source compare directly. The text
 * overload checks the fixed shape and separator positions first, reads each field digit by digit,
 * and leaves impossible dates such as the 31st of a short month to QDate. Both overloads end in
 * countOf.
 */
#include "measurements/charts/ServerTime.h"

namespace ServerTime {

namespace {
constexpr qint64 kDayMs = 24 * 3600 * 1000;
const qint64 kEpochDay = QDate(1970, 1, 1).toJulianDay();

qint64 countOf(const QDate& date, int msOfDay) {
    // Julian-day difference times 86,400,000 plus the time of day: 1970-01-02 00:00:01 gives 1 ×
    // 86,400,000 + 1,000 = 86,401,000.
    return (date.toJulianDay() - kEpochDay) * kDayMs + msOfDay;
}

// The number of the digits at [from, from + count), or -1 when any is not a digit.
int digits(QStringView text, int from, int count) {
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        // Each digit shifts the value one place left: "07" reads 0, then 7.
        value = value * 10 + (c - u'0');
    }
    return value;
}
} // namespace

std::optional<qint64> wallClockMs(QStringView text) {
    if (text.size() != 19 || text[4] != u'-' || text[7] != u'-' || text[10] != u' ' || text[13] != u':' ||
        text[16] != u':')
        return std::nullopt;
    const int year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
    const int hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = digits(text, 17, 2);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59)
        return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return countOf(date, ((hour * 60 + minute) * 60 + second) * 1000);
}

qint64 wallClockMs(const QDateTime& moment) {
    return countOf(moment.date(), moment.time().msecsSinceStartOfDay());
}

} // namespace ServerTime
