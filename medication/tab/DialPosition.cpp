#include "medication/tab/DialPosition.h"

#include <QStringList>

#include <algorithm>

namespace {
std::optional<int> readPart(const QString& part, int limit) {
    if (part.isEmpty() || part.size() > 2)
        return std::nullopt;
    for (QChar c : part)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const int value = part.toInt();
    if (value >= limit)
        return std::nullopt;
    return value;
}
} // namespace

std::optional<QTime> DialPosition::readTime(const QString& text) {
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() != 3)
        return std::nullopt;
    const auto h = readPart(parts.at(0), 24);
    const auto m = readPart(parts.at(1), 60);
    const auto s = readPart(parts.at(2), 60);
    if (!h || !m || !s)
        return std::nullopt;
    return QTime(*h, *m, *s);
}

int DialPosition::position(const QTime& time) {
    const int seconds = time.hour() * 3600 + time.minute() * 60 + time.second();
    return (seconds % 43200) / 720;
}

std::optional<int> DialPosition::position(const QString& text) {
    const auto time = readTime(text);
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
