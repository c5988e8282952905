#pragma once

// A side-menu glucose or warning screen on a navigation stack over the side menu's home stand-in, for the
// side menu's chosen patient "20001", against the loopback server.
#include "core/AppDelegate.h"
#include "core/Session.h"
#include "measurements/MeasurementScreens.h"
#include "measurements/sidemenu/SideMenuReadings.h"
#include "platform/Application.h"
#include "platform/NavigationController.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "tests/measurements/sidemenu/WholeTexts.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/platform/Ui.h"

#include <QtTest>

#include <memory>

namespace sidemenutest {

using testsupport::json;
using testsupport::raw;

class GlucoseMenuFixture : public testsupport::ScreenFixture {
public:
    std::unique_ptr<AppDelegate> app;

    ~GlucoseMenuFixture() { platform::Application::shared().setDelegate(nullptr); }

    void startSuite() {
        QVERIFY(ScreenFixture::startSuite());
        registerMeasurementScreens();
    }

    // A fresh case whose side-menu user is that patient (none: no user chosen yet).
    void startCase(const QString& patientId = QStringLiteral("20001"),
                   const QDateTime& now = testsupport::PlatformEnvironment::defaultNow()) {
        ScreenFixture::startCase(userOne(), now);
        SideMenuReadings::shared().clear();
        app = std::make_unique<AppDelegate>();
        platform::Application::shared().setDelegate(app.get());
        if (!patientId.isNull())
            Session::current().setSideMenuUser({{QStringLiteral("patientId"), patientId}});
    }

    void endCase() {
        ScreenFixture::endCase();
        platform::Application::shared().setDelegate(nullptr);
        app.reset();
    }

    // Who the side menu's screens act for, as the side menu hands it to them.
    static Patient patient() { return Session::current().sideMenuPatient(); }

    // Taps a bar button of the screen on top ("navBackButton", "navRightButton").
    bool tapBarButton(const QString& name) {
        QWidget* button = testsupport::Ui::byName(window.get(), name);
        return button && testsupport::Ui::tap(button);
    }
};

} // namespace sidemenutest
