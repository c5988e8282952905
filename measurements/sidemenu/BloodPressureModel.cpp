/*
 * Turns one reading from the blood-pressure history reply into a BloodPressureModel, copying each
 * key's value unchanged.
 */
#include "measurements/sidemenu/BloodPressureModel.h"

BloodPressureModel BloodPressureModel::fromReading(const QVariant& reading) {
    // A reading that is not a map gives an empty map, so every member stays an invalid QVariant.
    // The key "diastolic" is copied into diastoliceM.
    const QVariantMap map = reading.toMap();
    BloodPressureModel model;
    model.acquisitionTimeM = map.value(QStringLiteral("acquisitionTime"));
    model.diastoliceM = map.value(QStringLiteral("diastolic"));
    model.heartRateM = map.value(QStringLiteral("heartRate"));
    model.riskScoreM = map.value(QStringLiteral("riskScore"));
    model.systolicM = map.value(QStringLiteral("systolic"));
    model.statusM = map.value(QStringLiteral("status"));
    model.levelM = map.value(QStringLiteral("level"));
    return model;
}
