#pragma once

// A screen of the personal centre's road at the root of a navigation stack in a 320 x 568 window, talking
// to the loopback server as the account's own user one.
#include "account/AccountScreens.h"
#include "core/UserModel.h"
#include "platform/NavigationController.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/Ui.h"
#include "testserver/TestServer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <memory>

namespace peopletest {

inline testserver::CannedReply json(const QJsonObject& object) {
    return testserver::CannedReply::json(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

inline testserver::CannedReply raw(const QByteArray& body) {
    return testserver::CannedReply::json(body);
}

class PeopleFixture {
public:
    testserver::TestServer server;
    std::unique_ptr<platform::Window> window;
    platform::NavigationController* nav = nullptr;

    void startSuite() {
        testsupport::TestEnvironment::initSuite();
        QVERIFY(server.listen());
        registerAccountScreens();
    }

    void startCase() {
        testsupport::TestEnvironment::resetCase();
        testsupport::TestEnvironment::pointAt(server);
        server.clearReplies();
        server.clearRequests();
        UserModel::getInstance().setUserDic(QVariantMap{{"userId", "10001"},
                                                        {"patientId1", "20001"},
                                                        {"patientId2", "20002"},
                                                        {"patientName", "王建国"}});
        platform::UserDefaults::standard().setObject("20001", "LoginUserID");
    }

    void endCase() {
        settle();
        window.reset();
        nav = nullptr;
        testsupport::Ui::processEvents();
    }

    // Shows the screen at the root of a navigation stack.
    void show(platform::ViewController* root) {
        window = std::make_unique<platform::Window>(QRect(0, 0, 320, 568));
        nav = new platform::NavigationController(root);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        testsupport::Ui::processEvents();
    }

    // Waits until every request has been answered and handled.
    bool settle() {
        return testsupport::Ui::waitFor([] { return !testsupport::Ui::progressShown(); }) &&
               (testsupport::Ui::processEvents(), true);
    }

    platform::ViewController* top() const { return nav ? nav->topViewController() : nullptr; }

    // Waits until a screen of that class (object name) is on top.
    bool waitForTop(const QString& name) {
        return testsupport::Ui::waitFor([&] { return top() && top()->objectName() == name; });
    }
};

} // namespace peopletest
