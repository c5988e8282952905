// The day's reminders without any screen: a load asks for the current patient's day, replaces the scheduled
// dose notifications, tells its listeners, keeps everything on a failure and says so, and only the latest
// load counts.
#include "core/UserModel.h"
#include "core/YMNetLib.h"
#include "core/reminders/DoseReminders.h"
#include "core/reminders/ReminderItem.h"
#include "core/reminders/TodaysReminders.h"
#include "platform/LocalNotificationCenter.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "tests/support/ReminderReplies.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/Ui.h"
#include "testserver/TestServer.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Registering CannedReply lets it serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(testserver::CannedReply)

using testserver::CannedReply;
using testsupport::Ui;

namespace {

// The request path the server matches against, used both to queue replies and to count requests.
const QString kPath = QStringLiteral("drugs/patientDrugs/reminders?");

// Builds a successful reply holding one dose of the given drug at the given time. The other fields
// are fixed: id 1, amount 1, not yet taken.
CannedReply day(const QString& drug, const QString& time) {
    return CannedReply::json(QStringLiteral("{\"success\":1,\"drugReminderList\":[{\"patientDrugId\":\"1\","
                                            "\"drugName\":\"%1\",\"num\":1,\"time\":\"%2\",\"isTake\":0}]}")
                                 .arg(drug, time)
                                 .toUtf8());
}

// Reads the "name" from each notification scheduled with the shared centre, in the order the
// centre returns them. An empty list means nothing is scheduled.
QStringList scheduledDrugs() {
    QStringList names;
    for (const auto& n : platform::LocalNotificationCenter::shared().scheduledLocalNotifications())
        names << n.userInfo.value("name").toString();
    return names;
}

// Makes the given patient the current one; for example, "20001" gives userId "120001". The load
// sends patientId1 as the patientId query value.
void showPatient(const QString& patientId) {
    UserModel::getInstance().setUserDic(QVariantMap{{"userId", "1" + patientId}, {"patientId1", patientId}});
}

} // namespace

class TodaysRemindersTest : public QObject {
    Q_OBJECT

    testserver::TestServer server;
    // The instance is shared by every case, so init forgets the loaded day; otherwise a day loaded
    // in one case would count as already loaded in the next.
    TodaysReminders& reminders = TodaysReminders::shared();
    std::unique_ptr<platform::Window> window; // shows the progress and the toasts


private slots:
    void initTestCase() {
        testsupport::TestEnvironment::initSuite();
        QVERIFY(server.listen());
    }
    // Every case starts with exactly one scheduled dose, "旧的药" at 07:00, which a load must replace
    // and a failure must keep. The current patient is 20001, and a window is up.
    void init() {
        testsupport::TestEnvironment::resetCase();
        testsupport::TestEnvironment::pointAt(server);
        server.clearReplies();
        server.clearRequests();
        reminders.forgetLoadedDay();
        platform::LocalNotificationCenter::shared().cancelAllLocalNotifications();
        TakeRemindersModel earlier;
        earlier.drugName = QStringLiteral("旧的药");
        earlier.time = QStringLiteral("07:00:00");
        DoseReminders::setAlarm(earlier);
        showPatient("20001");
        window = std::make_unique<platform::Window>(QRect(0, 0, 320, 568));
        window->setRootViewController(new platform::ViewController);
        window->makeKeyAndVisible();
    }
    void cleanup() { window.reset(); }

    // A reply with success 0 counts as an empty day, the same as an empty list: it still emits
    // loaded and leaves nothing scheduled.
    void aLoadReplacesTheScheduledDoses_data() {
        QTest::addColumn<CannedReply>("reply");
        QTest::addColumn<QStringList>("drugs");
        QTest::newRow("doses") << day("硝苯地平控释片", "08:00:00") << QStringList{"硝苯地平控释片"};
        QTest::newRow("empty list") << CannedReply::json("{\"success\":1,\"drugReminderList\":[]}")
                                    << QStringList{};
        QTest::newRow("no data") << CannedReply::json("{\"success\":0,\"error\":4230}") << QStringList{};
    }
    void aLoadReplacesTheScheduledDoses() {
        QFETCH(CannedReply, reply);
        QFETCH(QStringList, drugs);
        QSignalSpy loaded(&reminders, &TodaysReminders::loaded);
        server.queueReply("GET", kPath, reply);
        reminders.reload();
        // QSignalSpy::wait fails if loaded has not come within its default five seconds.
        QVERIFY(loaded.wait());
        const auto request = server.lastRequest("GET", kPath);
        QCOMPARE(request.queryValue("patientId"), QStringLiteral("20001"));
        // The query asks for a one-day span: the end date is the day after the start date.
        QCOMPARE(request.queryValue("startDate"), QStringLiteral("20261212"));
        QCOMPARE(request.queryValue("endDate"), QStringLiteral("20261213"));
        // The old 07:00 dose is gone in every row, so a load replaces the scheduled doses rather
        // than adding to them.
        QCOMPARE(scheduledDrugs(), drugs);
        QCOMPARE(reminders.doses().size(), drugs.size());
        QVERIFY(reminders.holdsCurrentDay());
        // Loaded once for the patient's day: asked again only when told, or for another patient.
        reminders.loadIfStale();
        QCOMPARE(server.requestCount("GET", kPath), 1);
        showPatient("30001");
        QVERIFY(!reminders.holdsCurrentDay());
        reminders.loadIfStale();
        // The second request goes out asynchronously, so the test waits for the server's count to
        // reach 2.
        QVERIFY(Ui::waitFor([this] { return server.requestCount("GET", kPath) == 2; }));
        QVERIFY(testsupport::TestEnvironment::settle());
    }

    // A dose of nothing is not a dose of 0: the record holds 0 for the notification, the amount stays empty.
    void aDoseIsANumberOrNothing_data() {
        // An invalid num means the key is left out of the item altogether.
        QTest::addColumn<QVariant>("num");
        QTest::addColumn<QVariant>("amount"); // invalid: no amount
        // The value stored in the model for the notification: it is 0 whenever there is no amount.
        QTest::addColumn<float>("recorded");
        QTest::newRow("whole number") << QVariant(2) << QVariant(2.0f) << 2.0f;
        QTest::newRow("numeric text") << QVariant(" 1.5 ") << QVariant(1.5f) << 1.5f;
        QTest::newRow("zero is a dose") << QVariant(0.0) << QVariant(0.0f) << 0.0f;
        QTest::newRow("missing") << QVariant() << QVariant() << 0.0f;
        QTest::newRow("null") << QVariant::fromValue(nullptr) << QVariant() << 0.0f;
        QTest::newRow("words") << QVariant("lots") << QVariant() << 0.0f;
        QTest::newRow("negative") << QVariant(-1) << QVariant() << 0.0f;
        QTest::newRow("a list") << QVariant(QVariantList{1}) << QVariant() << 0.0f;
        for (const char* text : {"nan", "NaN", "inf", "-inf"}) // QString::toDouble takes them for numbers
            QTest::newRow(qPrintable(QStringLiteral("text %1").arg(QLatin1String(text))))
                << QVariant(QLatin1String(text)) << QVariant() << 0.0f;
    }
    // num is inserted only when it is valid. So the "missing" row tests a key that is absent,
    // while the "null" row tests a key that is present with a null value. read must return a dose
    // in every row, so a bad amount never drops the dose.
    void aDoseIsANumberOrNothing() {
        QFETCH(QVariant, num);
        QFETCH(QVariant, amount);
        QFETCH(float, recorded);
        QVariantMap item{{"time", "08:00:00"}, {"drugName", "阿司匹林肠溶片"}};
        if (num.isValid())
            item.insert("num", num);
        const std::optional<ReminderItem::Dose> dose = ReminderItem::read(item);
        QVERIFY(dose);
        QCOMPARE(dose->amount.has_value(), amount.isValid());
        if (amount.isValid())
            QCOMPARE(*dose->amount, amount.toFloat());
        QCOMPARE(dose->model.num, recorded);
    }

    // With no screen to show it, a failed load still tells the person, and changes nothing: a list that
    // cannot be read whole is a failure too.
    void aFailedLoadKeepsWhatIsScheduledAndSaysSo_data() {
        // Besides an HTTP 500 with a body that is not JSON, there is one row for each malformed
        // list from the support code.
        QTest::addColumn<CannedReply>("reply");
        QTest::newRow("server error") << CannedReply::json("oops", 500);
        for (const reminderstest::HostileList& list : reminderstest::hostileLists())
            QTest::newRow(list.name) << list.reply;
    }
    void aFailedLoadKeepsWhatIsScheduledAndSaysSo() {
        QFETCH(CannedReply, reply);
        QSignalSpy failed(&reminders, &TodaysReminders::failed);
        QSignalSpy loaded(&reminders, &TodaysReminders::loaded);
        server.queueReply("GET", kPath, reply);
        reminders.reload();
        QVERIFY(failed.wait());
        // A failure emits failed and never loaded.
        QCOMPARE(loaded.size(), 0);
        QCOMPARE(Ui::toastText(), QStringLiteral("提醒信息拉取失败"));
        // Both the scheduled notifications and the stored list still hold the old dose, and the
        // day does not count as loaded.
        QCOMPARE(scheduledDrugs(), QStringList{"旧的药"});
        QCOMPARE(reminderstest::storedDrugs(), QStringList{"旧的药"});
        QVERIFY(!reminders.holdsCurrentDay());
        QVERIFY(testsupport::TestEnvironment::settle());
    }

    // A load for another patient replaces one still on its way: the earlier patient's late answer is dropped.
    void onlyTheLatestLoadCounts() {
        CannedReply late = day("甲的药", "08:00:00");
        // The server holds a held reply back until releaseHeld is called.
        late.held = true;
        server.queueReply("GET", kPath, late);
        // answerHanded fires for each answer the network layer hands over, including one that will
        // be dropped. That lets the test wait for the late answer to arrive.
        QSignalSpy answered(&YMNetLib::getInstance(), &YMNetLib::answerHanded);
        reminders.reload();
        // Waiting until the first request has reached the server makes sure the two loads really
        // overlap.
        QVERIFY(server.waitForHeld("GET", kPath));
        showPatient("30001");
        server.queueReply("GET", kPath, day("乙的药", "20:00:00"));
        reminders.reload();
        // The first answer to arrive is the one for patient 30001.
        QVERIFY(Ui::waitFor([&] { return answered.size() == 1; }));
        QCOMPARE(scheduledDrugs(), QStringList{"乙的药"});
        // The earlier patient's answer comes only now.
        QVERIFY(server.releaseHeld("GET", kPath));
        QVERIFY(Ui::waitFor([&] { return answered.size() == 2; }));
        // processEvents lets any handling of the late answer run before the test checks that
        // nothing changed.
        Ui::processEvents();
        QCOMPARE(scheduledDrugs(), QStringList{"乙的药"});
        QCOMPARE(reminders.doses().value(0).model.drugName, QStringLiteral("乙的药"));
        QVERIFY(testsupport::TestEnvironment::settle());
    }
};

QTEST_MAIN(TodaysRemindersTest)
#include "tst_todaysreminders.moc"
