// The demo program's messaging service: the demo account signs in with the build's application key and
// token, at the address the client derives from the demo server's.
// Its doctor answers what the patient sends.
#include "chat/Chat.h"
#include "chat/road/DeviceChatHelper.h"
#include "chat/session/DeviceDBHelper.h"
#include "chat/store/IMMsgDBAccess.h"
#include "core/AppSettings.h"
#include "platform/messaging/ECDevice.h"
#include "tests/support/TestEnvironment.h"
#include "testserver/demo/DemoMessaging.h"
#include "testserver/demo/DemoState.h"

#include <QTcpServer>
#include <QtTest>

using namespace platform;

class DemoMessagingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::TestEnvironment::initSuite(); }

    void demoAccountSignsIn() {
        testsupport::TestEnvironment::resetCase();
        // Listening on port 0 makes the system pick a free local port. The probe is closed so that
        // the demo messaging service can bind that number.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        probe.close();
        testserver::demo::DemoState state;
        QVERIFY(testserver::demo::DemoMessaging::start(state, port));

        // The application finds the service next to its server, as with scripts/run.
        AppSettings::instance().setServerBase(QStringLiteral("http://127.0.0.1:%1").arg(port - 1));
        ECDevice& client = ECDevice::sharedInstance();
        client.reset();
        client.setDelegate(&DeviceDelegateHelper::sharedInstance());
        // This variable names a messaging address that replaces the derived one, so the address
        // check could not hold.
        if (!qEnvironmentVariableIsEmpty("MDV_IM_SERVER"))
            QSKIP("MDV_IM_SERVER names another service");
        QCOMPARE(client.serviceUrl(), QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port)));

        // The first demo account signs in with its own credentials and with the application key
        // and token from the settings. The errorCode 200 checked below marks a successful sign-in.
        const testserver::demo::DemoAccount& account = state.accounts().first();
        ECLoginInfo info;
        info.username = account.voipAccount;
        info.userPassword = account.voipPwd;
        info.appKey = AppSettings::instance().imAppKey();
        info.appToken = AppSettings::instance().imAppToken();
        std::optional<ECError> outcome;
        client.login(info, [&](const ECError& error) { outcome = error; });
        QTRY_VERIFY(outcome.has_value());
        QCOMPARE(outcome->errorCode, 200);

        // The demo's doctor answers.
        DeviceDBHelper::sharedInstance().openDataBasePath(QStringLiteral("demo"));
        const QString doctor = testserver::demo::DemoMessaging::doctorAccount();
        DeviceChatHelper::sharedInstance().sendTextMessage(QStringLiteral("医生您好"), doctor);
        // Two messages are expected: the one just sent and the doctor's reply. The wait is bounded
        // at 5 seconds, and the last message must be a received one.
        QTRY_COMPARE_WITH_TIMEOUT(IMMsgDBAccess::sharedInstance().getAllMessageOfSessionId(doctor).size(), 2, 5000);
        QCOMPARE(IMMsgDBAccess::sharedInstance().getAllMessageOfSessionId(doctor).last().messageState,
                 ECMessageState::Receive);
        DeviceDBHelper::sharedInstance().openDataBasePath(QString());

        // The same login info with a wrong password must end with a code other than 200. The final
        // reset leaves the client signed out.
        outcome.reset();
        info.userPassword = QStringLiteral("not the password");
        client.login(info, [&](const ECError& error) { outcome = error; });
        QTRY_VERIFY(outcome.has_value());
        QVERIFY(outcome->errorCode != 200);
        client.reset();
    }
};

QTEST_MAIN(DemoMessagingTest)
#include "tst_demomessaging.moc"
