#pragma once

#include "core/Patient.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace platform {
class ViewController;
}

// Registers the measurement screens with the core's screen registry (the home tab's root, the meter
// binding screen and the trend charts).
void registerMeasurementScreens();

// The meter binding screen ("MDVBindingVC") of a patient. typeStr "FRIEND" marks a relative's: bodyDic, the
// relative's dictionary, travels along, and back returns to the relatives list.
class BindingScreen {
public:
    virtual ~BindingScreen() = default;
    virtual void setTypeStr(const QString& typeStr) = 0;
    virtual void setBodyDic(const QVariantMap& bodyDic) = 0;
};
platform::ViewController* makeBindingScreen(const Patient& patient, const QString& typeStr,
                                            const QVariantMap& bodyDic = {});

// The landscape trend charts ("HorizontalViewController") of one patient.
class TrendChartScreen {
public:
    virtual ~TrendChartScreen() = default;
    // "BP" opens on blood pressure, anything else on glucose.
    virtual void setTypeStr(const QString& typeStr) { Q_UNUSED(typeStr) }
};
platform::ViewController* makeTrendChartScreen(const Patient& patient);
// The charts opening on a kind ("BP" or "BG"), as the home screen shows them.
platform::ViewController* makeTrendChartScreen(const Patient& patient, const QString& typeStr);

namespace events {
// Posted by the code scanner with the meter's device number as its object.
inline QString deviceNo() { return QStringLiteral("DEVICE-NO"); }
} // namespace events
