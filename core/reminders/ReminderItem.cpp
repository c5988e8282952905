/*
 * Turns one loosely typed reply entry into a dose record. The entry is rejected only when it is
 * not a map or when its time cannot be read. Other fields are read leniently: the dose amount is
 * kept only within 0 to 1e6, and the taken flag is clamped into the int range.
 */
#include "core/reminders/ReminderItem.h"

#include "core/YMNetDataUtil.h"

#include <QStringList>
#include <QVariantMap>

#include <algorithm>
#include <climits>

namespace {
// A part is valid as one or two ASCII digits below the limit. For example, "7" and "07" pass,
// while "007", "-1" and minute "60" give nothing.
std::optional<int> readTimePart(const QString& part, int limit) {
    if (part.isEmpty() || part.size() > 2)
        return std::nullopt;
    // Testing each character keeps signs, spaces and non-ASCII digits away from toInt, which might
    // otherwise accept them.
    for (QChar c : part)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const int value = part.toInt();
    if (value >= limit)
        return std::nullopt;
    return value;
}

std::optional<float> readDose(const QVariant& v) {
    const std::optional<double> value = YMNetDataUtil::numberValue(v);
    // Negative, oversized or non-numeric amounts count as no amount, rather than as a clamped
    // value.
    if (!value || *value < 0 || *value > 1e6)
        return std::nullopt;
    return float(*value);
}
} // namespace

QString ReminderItem::text(const QVariant& value) { return YMNetDataUtil::textValue(value); }

std::optional<QTime> ReminderItem::readTime(const QString& text) {
    // Surrounding spaces are dropped before splitting. "8:30" has only two parts and gives
    // nothing, while " 08:30:00 " is read.
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() != 3)
        return std::nullopt;
    const auto h = readTimePart(parts.at(0), 24);
    const auto m = readTimePart(parts.at(1), 60);
    const auto s = readTimePart(parts.at(2), 60);
    if (!h || !m || !s)
        return std::nullopt;
    return QTime(*h, *m, *s);
}

std::optional<ReminderItem::Dose> ReminderItem::read(const QVariant& item) {
    if (item.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = item.toMap();
    const auto time = readTime(text(map.value(QStringLiteral("time"))));
    if (!time)
        return std::nullopt;

    Dose dose;
    TakeRemindersModel& m = dose.model;
    // The stored time is normalized, so an entry of "8:5:0" is kept as "08:05:00".
    m.time = time->toString(QStringLiteral("HH:mm:ss"));
    m.drugName = text(map.value(QStringLiteral("drugName")));
    m.drugUrl = text(map.value(QStringLiteral("drugImgUrl")));
    m.patientDrugId = text(map.value(QStringLiteral("patientDrugId")));
    dose.amount = readDose(map.value(QStringLiteral("num")));
    m.num = dose.amount.value_or(0.0f);
    const qlonglong taken = YMNetDataUtil::integerValue(map.value(QStringLiteral("isTake")));
    // An integer outside the int range is clamped to INT_MIN or INT_MAX, so any non-zero value
    // still reads as taken.
    m.isTake = int(std::clamp<qlonglong>(taken, INT_MIN, INT_MAX));
    return dose;
}
