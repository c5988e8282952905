#pragma once

#include <QVariant>
#include <QVariantMap>

// One glucose reading of the side menu's history ("action=synBGs"), each value as the server sent it; a
// key it left out stays an invalid QVariant.
struct BloodGlucoseModel {
    QVariant acquisitionTimeM; // date and time of day joined by "T"
    QVariant bloodsugarM;      // mmol/L
    QVariant hsRiskscoreM;
    QVariant ndRiskscoreM;
    QVariant pdRiskscoreM;
    QVariant daRiskscoreM;
    QVariant stageM; // measuring period 1 早起, 2 餐前, 3 餐后, 4 睡前
    QVariant levelM; // the server's class of the value, 1 to 4

    static BloodGlucoseModel fromReading(const QVariantMap& reading) {
        return BloodGlucoseModel{reading.value(QStringLiteral("acquisitionTime")),
                                 reading.value(QStringLiteral("bloodsugar")),
                                 reading.value(QStringLiteral("hsRiskscore")),
                                 reading.value(QStringLiteral("ndRiskscore")),
                                 reading.value(QStringLiteral("pdRiskscore")),
                                 reading.value(QStringLiteral("daRiskscore")),
                                 reading.value(QStringLiteral("stage")),
                                 reading.value(QStringLiteral("level"))};
    }
};
