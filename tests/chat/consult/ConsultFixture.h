#pragma once

// A consultation screen at the root of a navigation stack, with the signed-in user's
// chat store open and the loopback server answering; the chat screen is a stand-in that records what it
// was opened on.
#include "chat/Chat.h"
#include "chat/session/DeviceDBHelper.h"
#include "chat/store/IMMsgDBAccess.h"
#include "core/CDBaseVC.h"
#include "core/ScreenRegistry.h"
#include "platform/NavigationController.h"
#include "platform/Window.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/platform/Ui.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace consulttest {

using testsupport::json;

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

class ConsultFixture : public testsupport::ScreenFixture {
public:
    void startSuite() {
        QVERIFY(ScreenFixture::startSuite());
        registerChatScreens();
        ScreenRegistry::registerScreen(QStringLiteral("ChatViewController"),
                                       ScreenRegistry::Factory([] { return new ChatStandIn; }));
    }

    void startCase() {
        ScreenFixture::startCase(QVariantMap{{"userId", "10001"}, {"patientId1", "20001"}});
        QVERIFY(DeviceDBHelper::sharedInstance().openDataBasePath(QStringLiteral("10001")));
        IMMsgDBAccess::sharedInstance().deleteAllSession();
        IMMsgDBAccess::sharedInstance().deleteAllContacts();
    }

    void endCase() {
        ScreenFixture::endCase();
        DeviceDBHelper::sharedInstance().openDataBasePath(QString());
    }

    ChatStandIn* chat() const { return dynamic_cast<ChatStandIn*>(top()); }
};

} // namespace consulttest
