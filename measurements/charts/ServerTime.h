#pragma once

#include <QDateTime>
#include <QStringView>

#include <optional>

// The server's reading times, "yyyy-MM-dd HH:mm:ss" on the patient's wall clock, read by hand: the chart
// reads thousands of them per tap, and QDateTime::fromString costs microseconds each.
namespace ServerTime {

// The wall-clock time as milliseconds from 1970-01-01 00:00:00, with no zone applied, so two such counts
// order as their times do; nothing for a text of any other shape or an impossible date or time.
std::optional<qint64> wallClockMs(QStringView text);

// The same count for a moment as the wall clock shows it in the moment's own zone.
qint64 wallClockMs(const QDateTime& moment);

} // namespace ServerTime
