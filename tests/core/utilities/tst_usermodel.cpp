// The current-user record and the user-defaults store beneath it.
#include "core/UserModel.h"
#include "platform/UserDefaults.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QJsonDocument>
#include <QtTest>

namespace {
// A login reply carrying two patient ids, a null nickname and a nested null, so tests can see both
// the scrubbing and the per-patient copies.
QVariantMap loginReply() {
    return QJsonDocument::fromJson(
               "{\"success\":1,\"userId\":\"10001\",\"patientId1\":\"20001\",\"patientId2\":\"20002\","
               "\"patientName\":\"王建国\",\"headImgUrl\":\"http://img/a.png\",\"voipAccount\":\"8001\","
               "\"voipPwd\":\"chat-secret\",\"nickName\":null,\"extra\":{\"x\":null}}")
        .toVariant()
        .toMap();
}
// All tests share one store, and resetCase before each case keeps one case's writes from reaching
// the next.
platform::UserDefaults& defaults() { return platform::UserDefaults::standard(); }
} // namespace

class UserModelTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::TestEnvironment::initSuite(); }
    void init() { testsupport::TestEnvironment::resetCase(); }

    // The record is stored scrubbed, nested nulls included, and keeps the chat password in memory.
    // Both patient ids and the name are also copied into the defaults.
    void loginStoresTheScrubbedRecordAndCopies() {
        UserModel& user = UserModel::getInstance();
        user.setUserDic(loginReply());
        const QVariantMap record = user.getUserInfo();
        QCOMPARE(record.value("userId").toString(), QStringLiteral("10001"));
        QCOMPARE(record.value("nickName").typeId(), QMetaType::QString);
        QCOMPARE(record.value("extra").toMap().value("x").typeId(), QMetaType::QString);
        QCOMPARE(record.value("voipPwd").toString(), QStringLiteral("chat-secret"));
        QCOMPARE(defaults().stringForKey("patientId1"), QStringLiteral("20001"));
        QCOMPARE(defaults().stringForKey("patientId2"), QStringLiteral("20002"));
        QCOMPARE(defaults().stringForKey("patientName"), QStringLiteral("王建国"));
        // The chat password stays in memory: it never reaches the file.
        QFile file(defaults().filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("chat-secret"));
    }

    // A later login without patientId2 must delete the stored copy rather than leave the old value
    // behind.
    void aMissingKeyRemovesItsCopy() {
        UserModel::getInstance().setUserDic(loginReply());
        QVariantMap reply = loginReply();
        reply.remove("patientId2");
        UserModel::getInstance().setUserDic(reply);
        QVERIFY(!defaults().contains("patientId2"));
    }

    void switchingPeople() {
        UserModel& user = UserModel::getInstance();
        user.setUserDic(loginReply());
        // patientId lands in patientId1, and a null nickName clears the name to an empty QString,
        // not a null.
        user.updateUserDic(QVariantMap{{"patientId", "20003"}, {"nickName", QVariant::fromValue(nullptr)},
                                       {"headImgUrl", "http://img/r.png"}});
        QVariantMap record = user.getUserInfo();
        QCOMPARE(record.value("patientId1").toString(), QStringLiteral("20003"));
        QCOMPARE(record.value("patientName").toString(), QString());
        QCOMPARE(record.value("patientName").typeId(), QMetaType::QString);
        QCOMPARE(record.value("userId").toString(), QStringLiteral("10001"));

        // An explicit patientName wins over an empty nickName.
        user.updateUserDic(QVariantMap{{"patientId", "20004"}, {"nickName", ""}, {"patientName", "李秀英"}});
        QCOMPARE(user.value("patientName"), QStringLiteral("李秀英"));

        // Each of the account's users keeps its own name: the login names user one only.
        user.modifUserDic(2);
        record = user.getUserInfo();
        QCOMPARE(record.value("patientId1").toString(), QStringLiteral("20002"));
        QCOMPARE(record.value("patientName").toString(), QStringLiteral("用户二"));
        // After the switch the picture is the login's again, not the one the earlier update set,
        // and the chat account is kept.
        QCOMPARE(record.value("headImgUrl").toString(), QStringLiteral("http://img/a.png"));
        QCOMPARE(record.value("voipAccount").toString(), QStringLiteral("8001"));

        // Switching back restores user one's login id and name, and accountPatientId gives each
        // user's id whichever user is current.
        user.modifUserDic(1);
        QCOMPARE(user.value("patientId1"), QStringLiteral("20001"));
        QCOMPARE(user.value("patientName"), QStringLiteral("王建国"));
        QCOMPARE(user.accountPatientId(1), QStringLiteral("20001"));
        QCOMPARE(user.accountPatientId(2), QStringLiteral("20002"));
    }

    void theRecordSurvivesARestartAsLastSwitched() {
        UserModel::getInstance().setUserDic(loginReply());
        UserModel::getInstance().modifUserDic(2);
        // reload rereads the file, so only what was written survives: the user switched to and the
        // account's userId.
        defaults().reload();
        QCOMPARE(UserModel::getInstance().value("patientId1"), QStringLiteral("20002"));
        QCOMPARE(UserModel::getInstance().value("userId"), QStringLiteral("10001"));
    }

    void beforeTheFirstLoginThereIsNoRecord() {
        QVERIFY(!UserModel::getInstance().hasUser());
        QVERIFY(UserModel::getInstance().getUserInfo().isEmpty());
        // With no record present, switching must do nothing harmful.
        UserModel::getInstance().modifUserDic(1); // must not crash
    }

    void defaultsFileIsOwnerOnlyAndAtomic() {
        defaults().setObject("1", "is_first");
        QFile file(defaults().filePath());
        QVERIFY(file.exists());
        // No group or other read or write bit may be set.
        QCOMPARE(file.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
        // No temporary file is left beside it.
        const QFileInfo info(file);
        // Only one file whose name holds user-defaults may remain, so no temporary file from the
        // write is left behind.
        QCOMPARE(info.dir().entryList(QDir::Files).filter("user-defaults").size(), 1);
    }

    void aDamagedFileIsSetAsideAndTheAppStartsFresh() {
        defaults().setObject("1", "is_first");
        {
            QFile file(defaults().filePath());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // Truncated JSON written over the real file stands in for a damaged save.
            file.write("{\"is_first\": \"1\", trunc");
        }
        // reload must drop the unreadable contents and keep a copy beside the file with a .damaged
        // suffix. Later writes must then survive another reload.
        defaults().reload();
        QVERIFY(!defaults().contains("is_first"));
        QVERIFY(QFile::exists(defaults().filePath() + ".damaged"));
        defaults().setObject("1", "is_first");
        defaults().reload();
        QCOMPARE(defaults().stringForKey("is_first"), QStringLiteral("1"));
    }
};

QTEST_MAIN(UserModelTest)
#include "tst_usermodel.moc"
