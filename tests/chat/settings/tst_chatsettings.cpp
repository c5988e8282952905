// The chat's shared settings object: group names asked of the messaging service once per group, person
// info kept per signed-in chat account, the stored password, and the application configuration file.
#include "chat/Chat.h"
#include "chat/ChatEvents.h"
#include "chat/session/DeviceDBHelper.h"
#include "chat/settings/DemoGlobalClass.h"
#include "chat/store/IMMsgDBAccess.h"
#include "core/AppSettings.h"
#include "platform/Folders.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "platform/messaging/ECDevice.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/Ui.h"
#include "testserver/messaging/MessageService.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <memory>

using platform::ECDevice;
using testserver::MessageService;
using testsupport::Ui;

namespace {

// Checks the shared chat settings object against a local message service that each case starts
// with two accounts and the app's key and token. A group name is fetched from the service on its
// first lookup: until the answer arrives the lookup returns the group id, then a
// chatReloadSessionGroup notification carries the id and later lookups return the name. Nick name
// and data version are stored in user defaults under keys prefixed with the signed-in account, and
// signIn switches accounts. A replaced message handler captures log output so the test can check
// that neither the app key nor the token shows in the log.
const QString kPatient = QStringLiteral("8001000100010001");
const QString kSpouse = QStringLiteral("8001000100010002");
const QString kPassword = QStringLiteral("demo-voip-pass");

DemoGlobalClass& settings() {
    return DemoGlobalClass::sharedInstance();
}

// Collects every logged message, and captureLog passes each one on to the handler it replaced, so
// output still appears.
QStringList g_log;
QtMessageHandler g_previous = nullptr;
void captureLog(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    g_log << message;
    if (g_previous)
        g_previous(type, context, message);
}

} // namespace

class ChatSettingsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MessageService> m_service;
    // Group ids carried by the reload notifications, in the order they arrive.
    QList<QVariant> m_reloadedGroups;

    // Resets the device, points it at this case's service and logs in with the shared password and
    // app credentials. Returns true only when the callback reports success, and false on an error
    // or a timeout.
    bool signIn(const QString& account) {
        ECDevice::sharedInstance().reset();
        ECDevice::sharedInstance().setServiceUrl(QUrl(m_service->url()));
        platform::ECLoginInfo info;
        info.username = account;
        info.userPassword = kPassword;
        info.appKey = AppSettings::instance().imAppKey();
        info.appToken = AppSettings::instance().imAppToken();
        std::optional<platform::ECError> outcome;
        ECDevice::sharedInstance().login(info, [&outcome](const platform::ECError& error) { outcome = error; });
        return Ui::waitFor([&] { return outcome.has_value(); }) && outcome->isSuccess();
    }

private slots:
    void initTestCase() { testsupport::TestEnvironment::initSuite(); }

    void init() {
        testsupport::TestEnvironment::resetCase();
        m_service = std::make_unique<MessageService>();
        m_service->setAppCredentials(AppSettings::instance().imAppKey(), AppSettings::instance().imAppToken());
        m_service->addAccount(kPatient, kPassword);
        m_service->addAccount(kSpouse, kPassword);
        QVERIFY(m_service->listen());
        QVERIFY(DeviceDBHelper::sharedInstance().openDataBasePath(QStringLiteral("10001")));
        m_reloadedGroups.clear();
        // cleanup removes this observation by the same owner.
        platform::NotificationCenter::defaultCenter().addObserver(
            this, events::chatReloadSessionGroup(),
            [this](const platform::Notification& n) { m_reloadedGroups << n.object; });
    }

    void cleanup() {
        platform::NotificationCenter::defaultCenter().removeObserver(this);
        ECDevice::sharedInstance().reset();
        DeviceDBHelper::sharedInstance().openDataBasePath(QString());
        m_service.reset();
        // Restores the old handler only if a case installed one, and clears g_previous so it is
        // not restored twice.
        if (g_previous)
            qInstallMessageHandler(std::exchange(g_previous, nullptr));
    }

    // The rows of the session list ask for a group's name on every redraw: the service is asked once.
    void groupNameIsAskedOncePerGroup() {
        m_service->addGroup(QStringLiteral("g70001"), QStringLiteral("高血压随访群"), {kPatient});
        QVERIFY(signIn(kPatient));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(settings().getOtherNameWithPhone(QStringLiteral("g70001")), "g70001");
        QVERIFY(Ui::waitFor([&] { return !m_reloadedGroups.isEmpty(); }));
        QCOMPARE(settings().getOtherNameWithPhone(QStringLiteral("g70001")), "高血压随访群");
        // Waiting a little longer shows that the repeated lookups sent no second request, because
        // only one notification arrives.
        Ui::processEvents(10);
        QCOMPARE(m_reloadedGroups, QList<QVariant>{QStringLiteral("g70001")});
    }

    void groupNameIsAskedAgainAfterAFailure() {
        m_service->addGroup(QStringLiteral("g70002"), QStringLiteral("糖尿病随访群"), {kPatient});
        QVERIFY(signIn(kPatient));
        // The group detail request fails with the given service error, so no name is stored.
        m_service->injectError(MessageService::Operation::GroupDetail, 171141);
        QCOMPARE(settings().getOtherNameWithPhone(QStringLiteral("g70002")), "g70002");
        // The failure comes back first; the next lookup asks again.
        QVERIFY(Ui::waitFor([&] {
            // Each poll looks the group up again, and after the failure a new request goes out and
            // gives the single notification.
            settings().getOtherNameWithPhone(QStringLiteral("g70002"));
            return !m_reloadedGroups.isEmpty();
        }));
        QCOMPARE(m_reloadedGroups, QList<QVariant>{QStringLiteral("g70002")});
    }

    void groupWithoutANameStoresNothing() {
        m_service->addGroup(QStringLiteral("g70003"), QString(), {kPatient});
        QVERIFY(signIn(kPatient));
        // A group with no name gives no notification and stores nothing, so the only notification
        // below is g70004's.
        QCOMPARE(settings().getOtherNameWithPhone(QStringLiteral("g70003")), "g70003");
        // Another group asked after it answers after it.
        m_service->addGroup(QStringLiteral("g70004"), QStringLiteral("随访群"), {kPatient});
        settings().getOtherNameWithPhone(QStringLiteral("g70004"));
        QVERIFY(Ui::waitFor([&] { return !m_reloadedGroups.isEmpty(); }));
        QCOMPARE(m_reloadedGroups, QList<QVariant>{QStringLiteral("g70004")});
        QVERIFY(IMMsgDBAccess::sharedInstance().getGroupNameOfId(QStringLiteral("g70003")).isNull());
    }

    // Each chat account keeps its own person info: a second account on the phone starts without the first's.
    void personInfoBelongsToTheSignedInAccount() {
        QVERIFY(signIn(kPatient));
        settings().setNickName(QStringLiteral("老王"));
        settings().setDataVersion(7);
        // The nick name is stored under the account-prefixed key.
        QCOMPARE(platform::UserDefaults::standard().stringForKey(kPatient + "_nickName"), "老王");

        QVERIFY(signIn(kSpouse));
        // The second account starts with an empty nick name and version 0.
        QCOMPARE(settings().nickName(), "");
        QCOMPARE(settings().dataVersion(), quint64(0));
        settings().setNickName(QStringLiteral("老伴"));

        QVERIFY(signIn(kPatient));
        // Back on the first account its stored values return.
        QCOMPARE(settings().nickName(), "老王");
        QCOMPARE(settings().dataVersion(), quint64(7));
    }

    void passwordIsStored() {
        QVERIFY(settings().userPassword().isEmpty());
        settings().setUserPassword(QStringLiteral("s3cret"));
        // Stored under a fixed key that is not per account.
        QCOMPARE(platform::UserDefaults::standard().stringForKey("UserDefault_UserPwd"), "s3cret");
        QCOMPARE(settings().userPassword(), "s3cret");
    }

    void appConfigIsWrittenOnceAndRead() {
        const QString path = QDir(platform::Folders::documents()).filePath("AppConfig.plist");
        QFile::remove(path);
        g_log.clear();
        // Captures log output from here on, and cleanup restores the previous handler.
        g_previous = qInstallMessageHandler(captureLog);
        settings().readAppConfig();
        QVERIFY(QFile::exists(path));
        QCOMPARE(settings().appKey(), AppSettings::instance().imAppKey());
        QCOMPARE(settings().appToken(), AppSettings::instance().imAppToken());
        // Logged, but never in clear.
        QVERIFY(g_log.join('\n').contains("appconfig appkey="));
        QVERIFY(!g_log.join('\n').contains(AppSettings::instance().imAppKey()));
        QVERIFY(!g_log.join('\n').contains(AppSettings::instance().imAppToken()));

        // A file already there is the one read.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Three keys are written but the dictionary ends with two entries, and the key and token
        // come from this file.
        file.write("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                   "<key>AppKey</key><string>deployment-key</string>"
                   "<key>Other</key><integer>3</integer>"
                   "<key>AppToken</key><string>deployment-token</string></dict></plist>");
        file.close();
        settings().readAppConfig();
        QCOMPARE(settings().appKey(), "deployment-key");
        QCOMPARE(settings().appToken(), "deployment-token");
        QCOMPARE(settings().appinfoDic().size(), 2);
    }
};

// Builds the application and runs each private slot as a test case.
QTEST_MAIN(ChatSettingsTest)
#include "tst_chatsettings.moc"
