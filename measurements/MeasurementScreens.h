#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

namespace platform {
class ViewController;
}

// Registers the measurement screens with the core's screen registry (the home tab's root, the meter
// binding screen and the trend charts).
void registerMeasurementScreens();

// The meter binding screen ("MDVBindingVC"). typeStr "FRIEND" makes it act for bodyDic's "friendPatientId";
// any other value for the current user's "patientId1".
class BindingScreen {
public:
    virtual ~BindingScreen() = default;
    virtual void setTypeStr(const QString& typeStr) = 0;
    virtual void setBodyDic(const QVariantMap& bodyDic) = 0;
};
platform::ViewController* makeBindingScreen(const QString& typeStr, const QVariantMap& bodyDic = {});

// The landscape trend charts ("HorizontalViewController") of one patient.
class TrendChartScreen {
public:
    virtual ~TrendChartScreen() = default;
    virtual void setPatientId(const QString& patientId) = 0;
    // "BP" opens on blood pressure, anything else on glucose.
    virtual void setTypeStr(const QString& typeStr) { Q_UNUSED(typeStr) }
};
platform::ViewController* makeTrendChartScreen(const QString& patientId);
// The charts opening on a kind ("BP" or "BG"), as the home screen shows them.
platform::ViewController* makeTrendChartScreen(const QString& patientId, const QString& typeStr);

namespace events {
// Posted by the code scanner with the meter's device number as its object.
inline QString deviceNo() { return QStringLiteral("DEVICE-NO"); }
} // namespace events
