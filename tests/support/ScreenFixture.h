#pragma once

#include "tests/support/TestEnvironment.h"
#include "testserver/TestServer.h"

#include <QJsonObject>
#include <QVariantMap>

#include <memory>

namespace platform {
class NavigationController;
class ViewController;
class Window;
} // namespace platform

namespace testsupport {

testserver::CannedReply json(const QJsonObject& object);
testserver::CannedReply raw(const QByteArray& body);

// A screen in a 320 x 568 window on a navigation stack, talking to the loopback server as the account's user
// one (patients "20001" and "20002"). Suites call startSuite() from initTestCase(), startCase() from init()
// and endCase() from cleanup(), and register the screens they need themselves.
class ScreenFixture {
public:
    ScreenFixture();
    ~ScreenFixture();

    testserver::TestServer server;
    std::unique_ptr<platform::Window> window;
    platform::NavigationController* nav = nullptr;

    static QVariantMap userOne();

    // False when the server cannot listen.
    [[nodiscard]] bool startSuite();
    // A fresh case at that local time, signed in with that user record.
    void startCase(const QVariantMap& user = userOne(), const QDateTime& now = PlatformEnvironment::defaultNow());
    // Lets what is under way finish, then closes the window.
    void endCase();

    // Shows the screen at the root of a navigation stack.
    void show(platform::ViewController* root);
    // Shows a plain root with the screen pushed over it, so the screen can go back.
    void push(platform::ViewController* screen);

    // Waits until every request has been answered and handled.
    bool settle();
    platform::ViewController* top() const;
    // Waits until a screen of that class (object name) is on top.
    bool waitForTop(const QString& name);
};

} // namespace testsupport
