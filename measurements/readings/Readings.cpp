/*
 * Reads the patient's blood-pressure and glucose lists from server replies and formats their
 * figures. A request goes out as a GET through the shared API client. The reply first passes
 * listIn, which refuses a failed reply. The row filters then keep only elements whose record reads
 * as measured, and the list functions turn those kept elements into records. One helper reads
 * every number through YMNetDataUtil and reduces it to an integer, so the records and wholeFigure
 * read each value the same way.
 */
#include "measurements/readings/Readings.h"

#include "core/YMNetDataUtil.h"
#include "core/YMNetLib.h"

#include <QDateTime>

#include <cmath>

namespace {

// A missing or non-numeric value reads as 0. Numbers are cut toward zero and held within plus or
// minus one billion, so 7.9 gives 7, -3.5 gives -3 and 1e12 gives 1000000000.
int integerOf(const QVariant& value) {
    const std::optional<double> number = YMNetDataUtil::numberValue(value);
    if (!number)
        return 0;
    // Integer part, kept inside int so a wild value cannot overflow.
    return int(std::clamp(std::trunc(*number), -1.0e9, 1.0e9));
}

template <typename Reading>
std::optional<IdentifiedRows> measuredRows(const QVariant& reply, const char* key) {
    const std::optional<QVariantList> raw = Readings::listIn(reply, QLatin1String(key));
    if (!raw)
        return std::nullopt;
    IdentifiedRows read;
    for (const QVariant& element : *raw) {
        if (Reading::fromElement(element).measured)
            read.rows.append(element);
        else
            read.leftOut = true;
    }
    return read;
}

template <typename Reading>
QList<Reading> readingsOf(const QVariantList& rows) {
    QList<Reading> list;
    list.reserve(rows.size());
    for (const QVariant& element : rows)
        list.append(Reading::fromElement(element));
    return list;
}

// The patient id is the only query parameter, and the reply goes to the delegate.
void requestList(const char* path, const QString& patientId, YMNetLibDelegate* delegate) {
    YMNetLib::getInstance().connectWithAction(QLatin1String(path), QStringLiteral("GET"),
                                              {{QStringLiteral("patientId"), patientId}}, {}, delegate);
}

} // namespace

BloodPressureReading BloodPressureReading::fromElement(const QVariant& element) {
    const QVariantMap map = element.toMap();
    BloodPressureReading reading;
    reading.acquisitionTime = YMNetDataUtil::textValue(map.value(QStringLiteral("acquisitionTime")));
    reading.systolic = integerOf(map.value(QStringLiteral("systolic")));
    reading.diastolic = integerOf(map.value(QStringLiteral("diastolic")));
    reading.heartRate = integerOf(map.value(QStringLiteral("heartRate")));
    reading.level = integerOf(map.value(QStringLiteral("level")));
    // A reading counts only when both pressures are above zero; a zero heart rate on its own does
    // not drop it.
    reading.measured = reading.systolic > 0 && reading.diastolic > 0;
    return reading;
}

GlucoseReading GlucoseReading::fromElement(const QVariant& element) {
    const QVariantMap map = element.toMap();
    GlucoseReading reading;
    reading.acquisitionTime = YMNetDataUtil::textValue(map.value(QStringLiteral("acquisitionTime")));
    // A missing or unreadable value becomes 0, which marks the reading as not measured.
    reading.bloodsugar = YMNetDataUtil::numberValue(map.value(QStringLiteral("bloodsugar"))).value_or(0);
    reading.stage = integerOf(map.value(QStringLiteral("stage")));
    reading.status = integerOf(map.value(QStringLiteral("status")));
    reading.measured = reading.bloodsugar > 0;
    return reading;
}

namespace Readings {

void requestBloodPressureList(const QString& patientId, YMNetLibDelegate* delegate) {
    requestList(kBloodPressurePath, patientId, delegate);
}

void requestGlucoseList(const QString& patientId, YMNetLibDelegate* delegate) {
    requestList(kGlucosePath, patientId, delegate);
}

std::optional<QVariantList> listIn(const QVariant& reply, const QString& key) {
    if (!YMNetDataUtil::isSuccess(reply))
        return std::nullopt;
    return YMNetDataUtil::listValue(reply, key);
}

std::optional<IdentifiedRows> bloodPressureRows(const QVariant& reply, const char* key) {
    return measuredRows<BloodPressureReading>(reply, key);
}

std::optional<IdentifiedRows> glucoseRows(const QVariant& reply, const char* key) {
    return measuredRows<GlucoseReading>(reply, key);
}

QList<BloodPressureReading> bloodPressureList(const QVariantList& rows) {
    return readingsOf<BloodPressureReading>(rows);
}

QList<GlucoseReading> glucoseList(const QVariantList& rows) { return readingsOf<GlucoseReading>(rows); }

QDateTime acquisitionDateTime(const QString& acquisitionTime) {
    return QDateTime::fromString(acquisitionTime, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString monthDay(const QString& acquisitionTime) {
    if (acquisitionTime.size() < 10)
        return {};
    // Positions 5-6 and 8-9 of a yyyy-MM-dd text hold the month and the day, joined here by a
    // slash.
    return acquisitionTime.mid(5, 2) + QLatin1Char('/') + acquisitionTime.mid(8, 2);
}

QString wholeText(int value) { return QString::number(value); }

QString glucoseText(double value) { return QString::asprintf("%.1f", value); }

QString wholeFigure(int value) { return value > 0 ? wholeText(value) : QStringLiteral("--"); }

QString glucoseFigure(double value) { return value > 0 ? glucoseText(value) : QStringLiteral("--"); }

// Goes through integerOf, so 7.9 shows as 7 and a missing value shows as --.
QString wholeFigure(const QVariant& value) { return wholeFigure(integerOf(value)); }

} // namespace Readings
