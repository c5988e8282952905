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

// The patient the consultation screens are made for: not the person the session shows (20001).
inline const Patient kActsFor{QStringLiteral("30003"), QStringLiteral("妈妈"), QStringLiteral("http://127.0.0.1:9/30003.png")};

// The chat screen as the consultation screens open it, made for the patient they hand it.
class ChatStandIn : public CDBaseVC, public ChatSessionScreen {
public:
    explicit ChatStandIn(const Patient& actsFor) : patient(actsFor) { setObjectName(QStringLiteral("ChatViewController")); }
    void setSession(const QString& id, const Contacts& peer) override {
        sessionId = id;
        contact = peer;
    }
    const Patient patient;
    QString sessionId;
    Contacts contact;
};

class ConsultFixture : public testsupport::ScreenFixture {
public:
    void startSuite() {
        QVERIFY(ScreenFixture::startSuite());
        registerChatScreens();
        ScreenRegistry::registerScreen(QStringLiteral("ChatViewController"),
                                       ScreenRegistry::Factory([](const ScreenContext& c) { return new ChatStandIn(c.patient); }));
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
