#pragma once

// A side-menu blood-pressure screen on a navigation stack over a stand-in of the side-menu home, with an
// application delegate whose side-menu user is patient "20001", against the loopback server.
#include "core/AppDelegate.h"
#include "core/Session.h"
#include "core/ScreenRegistry.h"
#include "measurements/MeasurementScreens.h"
#include "measurements/sidemenu/SideMenuReadings.h"
#include "platform/Application.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/platform/Ui.h"

#include <QtTest>

#include <memory>

namespace sidebptest {

using testsupport::json;
using testsupport::raw;
using testsupport::Ui;

class SideBpFixture : public testsupport::ScreenFixture {
public:
    std::unique_ptr<AppDelegate> app;

    void startSuite() {
        QVERIFY(ScreenFixture::startSuite());
        registerMeasurementScreens();
    }

    void startCase(const QString& sideMenuPatient = QStringLiteral("20001"),
                   const QDateTime& now = testsupport::PlatformEnvironment::defaultNow()) {
        ScreenFixture::startCase(userOne(), now);
        SideMenuReadings::shared().clear();
        app = std::make_unique<AppDelegate>();
        platform::Application::shared().setDelegate(app.get());
        if (!sideMenuPatient.isEmpty())
            Session::current().setSideMenuUser({{"patientId", sideMenuPatient}});
    }

    void endCase() {
        ScreenFixture::endCase();
        platform::Application::shared().setDelegate(nullptr);
        app.reset();
    }

    // Who the side menu's screens act for, as the side menu hands it to them.
    static Patient patient() { return Session::current().sideMenuPatient(); }

    // Pushes a registered screen made for the side menu's patient over the home stand-in, as the side-menu
    // home does.
    template <typename T>
    T* open(const QString& name) {
        auto* screen = qobject_cast<T*>(ScreenRegistry::create(name, patient()));
        if (screen)
            push(screen);
        return screen;
    }
};

} // namespace sidebptest
