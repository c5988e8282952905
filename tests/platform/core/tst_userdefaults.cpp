// The user defaults: what is stored is what a later launch reads, in one owner-only file.
#include "platform/UserDefaults.h"
#include "tests/support/platform/PlatformEnvironment.h"

#include <QFile>
#include <QtTest>

using platform::UserDefaults;

// Every case works on the shared standard defaults, reset before each case by the environment.
class UserDefaultsTest : public QObject {
    Q_OBJECT

    UserDefaults& defaults() { return UserDefaults::standard(); }

private slots:
    void initTestCase() { testsupport::PlatformEnvironment::initSuite(); }
    void init() { testsupport::PlatformEnvironment::resetCase(); }

    void valuesSurviveARestart_data() {
        QTest::addColumn<QVariant>("value");

        // A digit string must come back as a string, not a number, since the comparison is made as
        // JSON.
        QTest::newRow("text") << QVariant(QStringLiteral("13800138000"));
        QTest::newRow("number") << QVariant(42);
        QTest::newRow("flag") << QVariant(true);
        // A null must survive the file as null, alone, in a list and inside a nested map.
        QTest::newRow("null") << QVariant::fromValue(nullptr);
        QTest::newRow("list with a null") << QVariant(QVariantList{"甲", 2, QVariant::fromValue(nullptr)});
        QTest::newRow("nested map") << QVariant(
            QVariantMap{{"name", "张三"},
                        {"ids", QVariantList{1, 2, 3}},
                        {"address", QVariantMap{{"city", "上海"}, {"zip", QVariant::fromValue(nullptr)}}}});
    }

    void valuesSurviveARestart() {
        QFETCH(QVariant, value);

        // A second key ensures the file holds more than the value under test, and that it survives
        // too.
        defaults().setObject(value, "key");
        defaults().setObject("其他", "other");
        // Read before reload from memory, after reload from the file.
        const QVariant before = defaults().objectForKey("key");
        defaults().reload();
        const QVariant after = defaults().objectForKey("key");
        QVERIFY(defaults().contains("key"));
        // Compared as JSON: that is all the file keeps, and both runs must read the same.
        QCOMPARE(QJsonValue::fromVariant(after), QJsonValue::fromVariant(value));
        QCOMPARE(QJsonValue::fromVariant(before), QJsonValue::fromVariant(value));
        // JSON comparison alone cannot tell the null row from others cleanly, so nullness is
        // checked directly.
        QCOMPARE(after.isNull(), value.isNull());
        QCOMPARE(defaults().stringForKey("other"), QStringLiteral("其他"));

        // The group and other read and write bits must all be clear: only the owner may read or
        // write the file.
        QFile file(defaults().filePath());
        QCOMPARE(file.permissions() &
                     (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
    }

    void removedValuesStayRemoved() {
        defaults().setObject("1", "a");
        defaults().setObject("2", "b");
        defaults().removeObjectForKey("a");
        defaults().setObject(QVariant(), "b"); // an empty value removes too
        QVERIFY(!defaults().contains("a"));
        defaults().reload();
        QVERIFY(!defaults().contains("a"));
        QVERIFY(!defaults().contains("b"));
        // A missing key reads as a null QVariant and as an empty string.
        QVERIFY(defaults().objectForKey("a").isNull());
        QCOMPARE(defaults().stringForKey("a"), QString());
    }

    void aDamagedFileIsSetAside() {
        defaults().setObject("1", "a");
        QFile file(defaults().filePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // A truncated JSON object, so the file can no longer be parsed.
        file.write("{\"a\":");
        file.close();
        // The expected warning is declared so the test framework does not treat it as a failure.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("damaged file set aside"));
        defaults().reload();
        QVERIFY(!defaults().contains("a"));
        // The damaged file is kept beside the original with ".damaged" appended, and the defaults
        // start empty.
        QVERIFY(QFile::exists(defaults().filePath() + ".damaged"));
        // Writing after the damage works, and the new value survives a reload.
        defaults().setObject("2", "b");
        defaults().reload();
        QCOMPARE(defaults().stringForKey("b"), QStringLiteral("2"));
    }
};

QTEST_GUILESS_MAIN(UserDefaultsTest)
#include "tst_userdefaults.moc"
