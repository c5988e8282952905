#pragma once

// A content screen at the root of a navigation stack in a 320 x 568 window, talking to the loopback server as
// the account's user one.
#include "content/ContentScreens.h"
#include "core/UserModel.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Window.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/Ui.h"
#include "testserver/TestServer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(testserver::CannedReply)

namespace contenttest {

inline testserver::CannedReply json(const QJsonObject& object) {
    return testserver::CannedReply::json(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

inline testserver::CannedReply raw(const QByteArray& body) {
    return testserver::CannedReply::json(body);
}

class ContentFixture {
public:
    testserver::TestServer server;
    std::unique_ptr<platform::Window> window;
    platform::NavigationController* nav = nullptr;
    // The tab-bar notifications posted during the case.
    QStringList tabBarNotices;

    void startSuite() {
        testsupport::TestEnvironment::initSuite();
        QVERIFY(server.listen());
        registerContentScreens();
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
        tabBarNotices.clear();
        for (const char* name : {"hiddenTabBar", "notHiddenTabBar"})
            platform::NotificationCenter::defaultCenter().addObserver(
                &m_observer, QLatin1String(name),
                [this](const platform::Notification& n) { tabBarNotices.append(n.name); });
    }

    void endCase() {
        settle();
        platform::NotificationCenter::defaultCenter().removeObserver(&m_observer);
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

    bool waitForTop(const QString& name) {
        return testsupport::Ui::waitFor([&] { return top() && top()->objectName() == name; });
    }

private:
    QObject m_observer;
};

} // namespace contenttest
