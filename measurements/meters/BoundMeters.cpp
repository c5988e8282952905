/*
 * Reads the server's device list once, at construction, into typed entries and answers two
 * questions from them: which of the three rows carry the bound mark, and which number a tapped row
 * opens. The two answers walk the entries in different orders, so when a list holds several meters
 * of one kind, a row's mark and its number can come from different entries.
 */
#include "measurements/meters/BoundMeters.h"

#include "core/YMNetDataUtil.h"

#include <QVariantMap>

namespace {
constexpr int kPressure = 1;
constexpr int kGlucose = 2;
} // namespace

bool BoundMeters::Entry::isFirstPressureMeter() const {
    return type == kPressure && imei.startsWith(QLatin1String("08"));
}

BoundMeters::BoundMeters(const QVariantList& deviceList) {
    for (const QVariant& item : deviceList) {
        // Items that are not dictionaries are dropped, so an empty or malformed list leaves no
        // entries and every mark off.
        if (item.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap map = item.toMap();
        m_entries.append(Entry{int(YMNetDataUtil::integerValue(map.value(QStringLiteral("type")))),
                               YMNetDataUtil::textValue(map.value(QStringLiteral("imei")))});
    }
}

std::array<bool, BoundMeters::kRows> BoundMeters::marks() const {
    std::array<bool, kRows> shown{false, false, false};
    for (const Entry& entry : m_entries) {
        if (entry.type == kPressure) {
            // Every pressure entry rewrites both pressure marks, so the last one decides: with
            // pressure numbers "0812" then "", the first sets the marks to true,false and the
            // second to false,false.
            shown[FirstPressureMeter] = entry.isFirstPressureMeter();
            shown[SecondPressureMeter] = !entry.imei.isEmpty() && !entry.isFirstPressureMeter();
        } else {
            // Any type other than pressure lands here, not only glucose.
            shown[GlucoseMeter] = !entry.imei.isEmpty();
        }
    }
    return shown;
}

QString BoundMeters::boundNumber(Row row) const {
    switch (row) {
    case FirstPressureMeter:
        // Walks from the end, so the last first-meter entry's number wins.
        for (auto it = m_entries.crbegin(); it != m_entries.crend(); ++it) {
            if (it->isFirstPressureMeter())
                return it->imei;
        }
        return QString();
    case SecondPressureMeter:
        // The first pressure entry that is not the first meter decides; an empty one means the guide.
        for (const Entry& entry : m_entries) {
            if (entry.type == kPressure && !entry.isFirstPressureMeter())
                return entry.imei;
        }
        return QString();
    case GlucoseMeter:
        for (const Entry& entry : m_entries) {
            if (entry.type == kGlucose)
                return entry.imei;
        }
        return QString();
    }
    return QString();
}
