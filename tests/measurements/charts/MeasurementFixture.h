#pragma once

// A measurement screen pushed onto a navigation stack in a 320 x 568 window, talking to the loopback
// server for patient "20001" at a fixed local time.
#include "core/UserModel.h"
#include "measurements/MeasurementScreens.h"
#include "platform/NavigationController.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/Ui.h"
#include "testserver/TestServer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <memory>

namespace measurementtest {

inline testserver::CannedReply json(const QJsonObject& object) {
    return testserver::CannedReply::json(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

class MeasurementFixture {
public:
    testserver::TestServer server;
    std::unique_ptr<platform::Window> window;
    platform::NavigationController* nav = nullptr;

    void startSuite() {
        testsupport::TestEnvironment::initSuite();
        QVERIFY(server.listen());
        registerMeasurementScreens();
    }

    void startCase(const QDateTime& now = testsupport::PlatformEnvironment::defaultNow()) {
        testsupport::TestEnvironment::resetCase(now);
        testsupport::TestEnvironment::pointAt(server);
        server.clearReplies();
        server.clearRequests();
        UserModel::getInstance().setUserDic(QVariantMap{{"userId", "10001"}, {"patientId1", "20001"}});
    }

    void endCase() {
        testsupport::Ui::waitFor([] { return !testsupport::Ui::progressShown(); });
        window.reset();
        nav = nullptr;
        testsupport::Ui::processEvents();
    }

    // A root screen with the screen pushed over it.
    void push(platform::ViewController* screen) {
        window = std::make_unique<platform::Window>(QRect(0, 0, 320, 568));
        nav = new platform::NavigationController(new platform::ViewController);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        nav->pushViewController(screen, false);
        testsupport::Ui::processEvents();
    }

    platform::ViewController* top() const { return nav ? nav->topViewController() : nullptr; }
};

} // namespace measurementtest
