/*
 * Maps times of day to steps on the 12-hour dial and orders a day's steps so the next one comes
 * first.
 */
#include "medication/tab/DialPosition.h"

#include "core/reminders/ReminderItem.h"

#include <algorithm>

int DialPosition::position(const QTime& time) {
    const int seconds = time.hour() * 3600 + time.minute() * 60 + time.second();
    // 15:30:00 is 55800 s; mod 43200 gives 12600, and 12600 / 720 truncates to step 17.
    return (seconds % 43200) / 720;
}

std::optional<int> DialPosition::position(const QString& text) {
    const auto time = ReminderItem::readTime(text);
    if (!time)
        return std::nullopt;
    return position(*time);
}

QList<int> DialPosition::highlightOrder(QList<int> positions, int nowPos) {
    std::sort(positions.begin(), positions.end());
    const auto next =
        std::find_if(positions.begin(), positions.end(), [nowPos](int p) { return p > nowPos; });
    if (next != positions.end())
        std::iter_swap(positions.begin(), next);
    return positions;
}
