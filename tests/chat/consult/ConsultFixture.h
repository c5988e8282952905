#pragma once

// A consultation screen at the root of a navigation stack in a 320 x 568 window, with the signed-in user's
// chat store open and the loopback server answering; the chat screen is a stand-in that records what it
// was opened on.
#include "chat/Chat.h"
#include "chat/session/DeviceDBHelper.h"
#include "chat/store/IMMsgDBAccess.h"
#include "core/CDBaseVC.h"
#include "core/ScreenRegistry.h"
#include "core/UserModel.h"
#include "platform/NavigationController.h"
#include "platform/Window.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/Ui.h"
#include "testserver/TestServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <memory>

namespace consulttest {

inline testserver::CannedReply json(const QJsonObject& object) {
    return testserver::CannedReply::json(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

inline QJsonObject consultant(const QString& account, const QString& name, const QString& phone,
                              const QString& email, const QString& userId) {
    return QJsonObject{{"voipAccount", account}, {"userName", name},   {"telephone", phone},
                       {"email", email},         {"userId", userId},   {"patientName", name + "的患者"},
                       {"headImgUrl", ""}};
}

inline testserver::CannedReply consultants(const QJsonArray& list) {
    return json(QJsonObject{{"success", 1}, {"patientList", list}});
}

// The chat screen as the consultation screens open it.
class ChatStandIn : public CDBaseVC, public ChatSessionScreen {
public:
    ChatStandIn() { setObjectName(QStringLiteral("ChatViewController")); }
    void setSession(const QString& id, const Contacts& peer) override {
        sessionId = id;
        contact = peer;
    }
    QString sessionId;
    Contacts contact;
};

class ConsultFixture {
public:
    testserver::TestServer server;
    std::unique_ptr<platform::Window> window;
    platform::NavigationController* nav = nullptr;

    void startSuite() {
        testsupport::TestEnvironment::initSuite();
        QVERIFY(server.listen());
        registerChatScreens();
        ScreenRegistry::registerScreen(QStringLiteral("ChatViewController"),
                                       ScreenRegistry::Factory([] { return new ChatStandIn; }));
    }

    void startCase() {
        testsupport::TestEnvironment::resetCase();
        testsupport::TestEnvironment::pointAt(server);
        server.clearReplies();
        server.clearRequests();
        UserModel::getInstance().setUserDic(QVariantMap{{"userId", "10001"}, {"patientId1", "20001"}});
        QVERIFY(DeviceDBHelper::sharedInstance().openDataBasePath(QStringLiteral("10001")));
        IMMsgDBAccess::sharedInstance().deleteAllSession();
        IMMsgDBAccess::sharedInstance().deleteAllContacts();
    }

    void endCase() {
        settle();
        window.reset();
        nav = nullptr;
        testsupport::Ui::processEvents();
        DeviceDBHelper::sharedInstance().openDataBasePath(QString());
    }

    void show(platform::ViewController* root) {
        window = std::make_unique<platform::Window>(QRect(0, 0, 320, 568));
        nav = new platform::NavigationController(root);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        testsupport::Ui::processEvents();
    }

    bool settle() {
        return testsupport::Ui::waitFor([] { return !testsupport::Ui::progressShown(); }) &&
               (testsupport::Ui::processEvents(), true);
    }

    platform::ViewController* top() const { return nav ? nav->topViewController() : nullptr; }
    ChatStandIn* chat() const { return dynamic_cast<ChatStandIn*>(top()); }
};

} // namespace consulttest
