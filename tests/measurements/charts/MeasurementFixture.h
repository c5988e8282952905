#pragma once

// A measurement screen pushed onto a navigation stack, talking to the loopback
// server for patient "20001" at a fixed local time.
#include "measurements/MeasurementScreens.h"
#include "platform/NavigationController.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/platform/Ui.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace measurementtest {

using testsupport::json;

class MeasurementFixture : public testsupport::ScreenFixture {
public:
    void startSuite() {
        QVERIFY(ScreenFixture::startSuite());
        registerMeasurementScreens();
    }

    void startCase(const QDateTime& now = testsupport::PlatformEnvironment::defaultNow()) {
        ScreenFixture::startCase(QVariantMap{{"userId", "10001"}, {"patientId1", "20001"}}, now);
    }
};

} // namespace measurementtest
