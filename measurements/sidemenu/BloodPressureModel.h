#pragma once

#include <QVariant>
#include <QVariantMap>

// One side-menu blood-pressure reading of the older action road, each member as the reply gave it.
struct BloodPressureModel {
    QVariant acquisitionTimeM;
    QVariant diastoliceM;
    QVariant heartRateM;
    QVariant riskScoreM;
    QVariant systolicM;
    QVariant statusM;
    QVariant levelM;

    static BloodPressureModel fromReading(const QVariant& reading);
};
