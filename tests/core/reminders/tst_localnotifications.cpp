// Daily dose notifications as the patient meets them: scheduled through setAlarm, each dose must come once,
// within a minute of its wall-clock time, on ordinary days, across daylight-saving switches, time-zone
// changes, restarts of the application and a sleeping machine.
#include "core/reminders/DoseReminders.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/LocalNotificationCenter.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <optional>

using platform::Clock;
using platform::LocalNotification;
using platform::LocalNotificationCenter;

namespace {

// Stands in for the application delegate and notes when each notification arrived.
class Recorder : public platform::ApplicationDelegate {
public:
    bool didFinishLaunching() override { return true; }
    void didReceiveLocalNotification(const LocalNotification& n) override {
        fired.append(n.userInfo.value("name").toString() + "@" +
                     Clock::now().toUTC().toString("yyyy-MM-ddTHH:mm:ss"));
        at.append(Clock::now());
    }
    QStringList fired;
    QList<QDateTime> at;
};

QDateTime utc(const QString& text) {
    QDateTime t = QDateTime::fromString(text, Qt::ISODate);
    t.setTimeZone(QTimeZone::utc());
    return t;
}

} // namespace

class LocalNotificationsTest : public QObject {
    Q_OBJECT

    Recorder recorder;
    std::optional<QByteArray> m_systemZone; // the machine's TZ while a case plays another

    LocalNotificationCenter& center() { return LocalNotificationCenter::shared(); }

    // One reminder per time, named after its time and of a plan of its own, as the medication tab hands
    // them over; an edited one has another picture and amount.
    void schedule(const QStringList& times, bool edited = false) {
        for (const QString& time : times) {
            TakeRemindersModel r;
            r.drugName = time;
            r.time = time;
            r.num = edited ? 2 : 1;
            r.patientDrugId = QStringLiteral("plan ") + time;
            if (edited)
                r.drugUrl = QStringLiteral("http://127.0.0.1/new.png");
            DoseReminders::setAlarm(r);
        }
    }
    // Lets the clock run to the moment in steps shorter than a minute, each step an event of its own as
    // the timer's ticks are.
    void runUntil(const QDateTime& end) {
        for (;;) {
            QCoreApplication::sendPostedEvents();
            if (Clock::now() >= end)
                return;
            Clock::advanceSeconds(qMin<qint64>(50, Clock::now().secsTo(end)));
        }
    }
    // Every expected "name@utc" arrived once, within a minute after that moment, and nothing else did.
    void verifyFired(const QStringList& expected) {
        QCOMPARE(recorder.fired.size(), expected.size());
        for (const QString& e : expected) {
            const QString name = e.section('@', 0, 0);
            const QDateTime due = utc(e.section('@', 1));
            int matches = 0;
            for (int i = 0; i < recorder.fired.size(); ++i) {
                if (recorder.fired.at(i).section('@', 0, 0) != name)
                    continue;
                const qint64 late = due.secsTo(recorder.at.at(i));
                if (late >= 0 && late < 60)
                    ++matches;
            }
            if (matches != 1)
                qWarning() << "expected" << e << "got" << recorder.fired;
            QCOMPARE(matches, 1);
        }
    }

private slots:
    void initTestCase() { testsupport::TestEnvironment::initSuite(); }
    void init() {
        testsupport::TestEnvironment::resetCase();
        center().reload();
        recorder = Recorder();
        platform::Application::shared().setDelegate(&recorder);
    }
    void cleanup() {
        center().cancelAllLocalNotifications();
        platform::Application::shared().setDelegate(nullptr);
        if (m_systemZone) {
            qputenv("TZ", *m_systemZone);
            m_systemZone.reset();
        }
    }

    void eachDoseFiresOnceNearItsTime_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QStringList>("times");
        QTest::addColumn<QStringList>("expected"); // "time@UTC moment"

        QTest::newRow("ordinary day, Shanghai")
            << QByteArray("Asia/Shanghai") << QDate(2026, 12, 12)
            << QStringList{"00:00:00", "08:00:00", "12:30:00", "20:00:00", "23:59:59"}
            << QStringList{"23:59:59@2026-12-11T15:59:59", "00:00:00@2026-12-11T16:00:00",
                           "08:00:00@2026-12-12T00:00:00", "12:30:00@2026-12-12T04:30:00",
                           "20:00:00@2026-12-12T12:00:00", "23:59:59@2026-12-12T15:59:59",
                           "00:00:00@2026-12-12T16:00:00"};
        // 02:00 CET jumps to 03:00 CEST: 02:30 never shows and comes at the jump.
        QTest::newRow("Berlin spring forward")
            << QByteArray("Europe/Berlin") << QDate(2027, 3, 28)
            << QStringList{"01:30:00", "02:30:00", "03:00:00", "08:00:00"}
            << QStringList{"01:30:00@2027-03-28T00:30:00", "02:30:00@2027-03-28T01:00:00",
                           "03:00:00@2027-03-28T01:00:00", "08:00:00@2027-03-28T06:00:00"};
        // 03:00 CEST falls back to 02:00 CET: 02:30 shows twice and comes the first time.
        QTest::newRow("Berlin fall back")
            << QByteArray("Europe/Berlin") << QDate(2027, 10, 31)
            << QStringList{"01:30:00", "02:30:00", "03:00:00", "08:00:00"}
            << QStringList{"01:30:00@2027-10-30T23:30:00", "02:30:00@2027-10-31T00:30:00",
                           "03:00:00@2027-10-31T02:00:00", "08:00:00@2027-10-31T07:00:00"};
        QTest::newRow("New York spring forward")
            << QByteArray("America/New_York") << QDate(2027, 3, 14)
            << QStringList{"01:30:00", "02:30:00", "03:00:00", "08:00:00"}
            << QStringList{"01:30:00@2027-03-14T06:30:00", "02:30:00@2027-03-14T07:00:00",
                           "03:00:00@2027-03-14T07:00:00", "08:00:00@2027-03-14T12:00:00"};
        // 02:00 EDT falls back to 01:00 EST: 01:30 shows twice, 02:30 once.
        QTest::newRow("New York fall back")
            << QByteArray("America/New_York") << QDate(2027, 11, 7)
            << QStringList{"01:30:00", "02:30:00", "08:00:00"}
            << QStringList{"01:30:00@2027-11-07T05:30:00", "02:30:00@2027-11-07T07:30:00",
                           "08:00:00@2027-11-07T13:00:00"};
    }
    void eachDoseFiresOnceNearItsTime() {
        QFETCH(QByteArray, zone);
        QFETCH(QDate, day);
        QFETCH(QStringList, times);
        QFETCH(QStringList, expected);
        const QTimeZone tz(zone);
        QVERIFY(tz.isValid());
        Clock::setTimeZone(tz);
        Clock::setFixed(QDateTime(day.addDays(-1), QTime(22, 0), tz));
        schedule(times);
        QCOMPARE(center().scheduledLocalNotifications().size(), times.size());
        runUntil(QDateTime(day.addDays(1), QTime(0, 30), tz));
        verifyFired(expected);
    }

    void timeZoneChangeBetweenDoses_data() {
        QTest::addColumn<QByteArray>("fromZone");
        QTest::addColumn<QByteArray>("toZone");
        QTest::addColumn<QDateTime>("start");    // UTC
        QTest::addColumn<QDateTime>("switchAt"); // UTC
        QTest::addColumn<QString>("then");       // what happens right after the switch
        QTest::addColumn<QDateTime>("end");      // UTC
        QTest::addColumn<QStringList>("times");
        QTest::addColumn<QStringList>("expected");
        const QDateTime december = utc("2026-12-11T23:00:00");
        const QDateTime decemberEnd = utc("2026-12-13T08:00:00");
        // West: the 12th's 08:00 was served in Shanghai, so Berlin's 08:00 of the 12th does not come again.
        QTest::newRow("Shanghai to Berlin")
            << QByteArray("Asia/Shanghai") << QByteArray("Europe/Berlin") << december
            << utc("2026-12-12T02:00:00") << "" << decemberEnd << QStringList{"08:00:00", "20:00:00"}
            << QStringList{"08:00:00@2026-12-12T00:00:00", "20:00:00@2026-12-12T19:00:00",
                           "08:00:00@2026-12-13T07:00:00"};
        QTest::newRow("Berlin to Shanghai")
            << QByteArray("Europe/Berlin") << QByteArray("Asia/Shanghai") << december
            << utc("2026-12-12T09:00:00") << "" << decemberEnd << QStringList{"08:00:00", "20:00:00"}
            << QStringList{"08:00:00@2026-12-12T07:00:00", "20:00:00@2026-12-12T12:00:00",
                           "08:00:00@2026-12-13T00:00:00"};
        // East across 08:00: the wall clock jumps from 06:00 to 13:00, the skipped dose comes at once.
        QTest::newRow("Berlin to Shanghai across a dose")
            << QByteArray("Europe/Berlin") << QByteArray("Asia/Shanghai") << december
            << utc("2026-12-12T05:00:00") << "" << decemberEnd << QStringList{"08:00:00", "20:00:00"}
            << QStringList{"08:00:00@2026-12-12T05:00:00", "20:00:00@2026-12-12T12:00:00",
                           "08:00:00@2026-12-13T00:00:00"};
        // At 10:00 in Shanghai on the 15th the device moves to New York (22:00 on the 14th there) and a time
        // correction sets the clock back a second: that moved no day back, so the 15th's 08:00 and 09:00,
        // served in Shanghai, do not come again in New York; 20:00, not reached in Shanghai, does.
        const QStringList threeDoses{"08:00:00", "09:00:00", "20:00:00"};
        QTest::newRow("Shanghai to New York, then the clock back a second")
            << QByteArray("Asia/Shanghai") << QByteArray("America/New_York") << utc("2027-06-14T23:00:00")
            << utc("2027-06-15T02:00:00") << "clock back 1 s" << utc("2027-06-16T14:00:00") << threeDoses
            << QStringList{"08:00:00@2027-06-15T00:00:00", "09:00:00@2027-06-15T01:00:00",
                           "20:00:00@2027-06-16T00:00:00", "08:00:00@2027-06-16T12:00:00",
                           "09:00:00@2027-06-16T13:00:00"};
        // At 12:00 in Shanghai the device moves to Berlin (06:00 there); the reminders are scheduled again,
        // or the application starts again: the 15th's 08:00 stays served, its 20:00 comes in Berlin.
        const QStringList berlinExpected{"08:00:00@2027-06-15T00:00:00", "20:00:00@2027-06-15T18:00:00",
                                         "08:00:00@2027-06-16T06:00:00"};
        // An edited dose (another picture, another amount) is still the same dose of the same plan.
        for (const char* then : {"reload", "restart", "reload with edited doses"})
            QTest::addRow("Shanghai to Berlin, then a %s", then)
                << QByteArray("Asia/Shanghai") << QByteArray("Europe/Berlin") << utc("2027-06-14T23:00:00")
                << utc("2027-06-15T04:00:00") << then << utc("2027-06-16T07:00:00")
                << QStringList{"08:00:00", "20:00:00"} << berlinExpected;
        // The system's zone changes and nobody says so: the next tick goes by the new zone.
        QTest::newRow("Shanghai to Berlin unannounced, then a reload with edited doses")
            << QByteArray("Asia/Shanghai") << QByteArray("Europe/Berlin") << utc("2027-06-14T23:00:00")
            << utc("2027-06-15T04:00:00") << "unannounced, reload with edited doses" << utc("2027-06-16T07:00:00")
            << QStringList{"08:00:00", "20:00:00"} << berlinExpected;
        QTest::newRow("Berlin to Shanghai across a dose, unannounced")
            << QByteArray("Europe/Berlin") << QByteArray("Asia/Shanghai") << december
            << utc("2026-12-12T05:00:00") << "unannounced" << decemberEnd << QStringList{"08:00:00", "20:00:00"}
            << QStringList{"08:00:00@2026-12-12T05:00:00", "20:00:00@2026-12-12T12:00:00",
                           "08:00:00@2026-12-13T00:00:00"};
    }
    void timeZoneChangeBetweenDoses() {
        QFETCH(QByteArray, fromZone);
        QFETCH(QByteArray, toZone);
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, switchAt);
        QFETCH(QString, then);
        QFETCH(QDateTime, end);
        QFETCH(QStringList, times);
        QFETCH(QStringList, expected);
        const bool unannounced = then.startsWith("unannounced");
        if (unannounced) { // the system's zone, read from TZ
            m_systemZone = qgetenv("TZ");
            qputenv("TZ", fromZone);
            Clock::useSystemTimeZone();
            QCOMPARE(Clock::timeZone().id(), fromZone);
        } else {
            Clock::setTimeZone(QTimeZone(fromZone));
        }
        Clock::setFixed(start);
        schedule(times);
        runUntil(switchAt);
        if (unannounced)
            qputenv("TZ", toZone);
        else
            Clock::setTimeZone(QTimeZone(toZone));
        if (then == "clock back 1 s") {
            Clock::advanceSeconds(-1);
        } else if (then == "reload") { // as the medication tab does on every load
            center().cancelAllLocalNotifications();
            schedule(times);
        } else if (then.endsWith("reload with edited doses")) {
            QCoreApplication::sendPostedEvents(); // a later event, the list's answer
            center().cancelAllLocalNotifications();
            schedule(times, true);
        } else if (then == "restart") {
            center().suspend();
            center().reload();
        }
        QCOMPARE(center().scheduledLocalNotifications().size(), times.size());
        runUntil(end);
        verifyFired(expected);
    }

    void clockSetBackOrForward_data() {
        QTest::addColumn<QDateTime>("jumpFrom");
        QTest::addColumn<QDateTime>("jumpTo");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<QStringList>("expected");
        // Shanghai; doses at 08:00 and 20:00 local (00:00 and 12:00 UTC), scheduled on the 12th at 07:00.
        QTest::newRow("back an hour after a dose")
            << utc("2026-12-12T00:30:00") << utc("2026-12-11T23:30:00") << utc("2026-12-13T01:00:00")
            << QStringList{"08:00:00@2026-12-12T00:00:00", "20:00:00@2026-12-12T12:00:00",
                           "08:00:00@2026-12-13T00:00:00"};
        // A clock that ran two days ahead is put right: the real days' doses come.
        QTest::newRow("back two days")
            << utc("2026-12-12T00:30:00") << utc("2026-12-09T23:30:00") << utc("2026-12-11T01:00:00")
            << QStringList{"08:00:00@2026-12-12T00:00:00", "08:00:00@2026-12-10T00:00:00",
                           "20:00:00@2026-12-10T12:00:00", "08:00:00@2026-12-11T00:00:00"};
        QTest::newRow("forward across a dose")
            << utc("2026-12-11T23:30:00") << utc("2026-12-12T01:00:00") << utc("2026-12-12T13:00:00")
            << QStringList{"08:00:00@2026-12-12T01:00:00", "20:00:00@2026-12-12T12:00:00"};
    }
    void clockSetBackOrForward() {
        QFETCH(QDateTime, jumpFrom);
        QFETCH(QDateTime, jumpTo);
        QFETCH(QDateTime, end);
        QFETCH(QStringList, expected);
        Clock::setFixed(utc("2026-12-11T23:00:00"));
        schedule({"08:00:00", "20:00:00"});
        runUntil(jumpFrom);
        Clock::setFixed(jumpTo);
        runUntil(end);
        verifyFired(expected);
    }

    void restartKeepsTheDoses_data() {
        QTest::addColumn<QDateTime>("quitAt");
        QTest::addColumn<QDateTime>("startAt");
        QTest::addColumn<QStringList>("expected");
        // Shanghai; doses at 08:00 and 20:00 local (00:00 and 12:00 UTC), scheduled on the 12th at 07:00.
        QTest::newRow("between two doses")
            << utc("2026-12-12T03:00:00") << utc("2026-12-12T04:00:00")
            << QStringList{"08:00:00@2026-12-12T00:00:00", "20:00:00@2026-12-12T12:00:00",
                           "08:00:00@2026-12-13T00:00:00"};
        // What came while the application was not running is not shown after its start.
        QTest::newRow("not running at a dose")
            << utc("2026-12-12T11:00:00") << utc("2026-12-12T13:00:00")
            << QStringList{"08:00:00@2026-12-12T00:00:00", "08:00:00@2026-12-13T00:00:00"};
    }
    void restartKeepsTheDoses() {
        QFETCH(QDateTime, quitAt);
        QFETCH(QDateTime, startAt);
        QFETCH(QStringList, expected);
        Clock::setFixed(utc("2026-12-11T23:00:00"));
        schedule({"08:00:00", "20:00:00"});
        runUntil(quitAt);
        QCoreApplication::processEvents(); // changes are written once the current event is done

        // The stored list: owner-only, one entry per dose, with its payload.
        QFile file(center().filePath());
        QVERIFY(file.exists());
        QCOMPARE(file.permissions() &
                     (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
        {
            LocalNotificationCenter fresh;
            const QList<LocalNotification> list = fresh.scheduledLocalNotifications();
            QCOMPARE(list.size(), 2);
            QCOMPARE(list.at(1).userInfo.value("name").toString(), QStringLiteral("20:00:00"));
            QCOMPARE(list.at(1).userInfo.value("dose").toString(), QStringLiteral("1.0单位"));
            QVERIFY(list.at(1).repeatsDaily);
            QVERIFY(list.at(1).followsDeviceTimeZone);
            QCOMPARE(list.at(1).fireDate.time(), QTime(20, 0));
            QCOMPARE(list.at(1).alertTitle, QStringLiteral("服药提醒"));
            QCOMPARE(list.at(1).identifier, center().scheduledLocalNotifications().at(1).identifier);
        }

        center().suspend(); // the application has ended
        runUntil(startAt);
        center().reload(); // and starts again
        QCOMPARE(center().scheduledLocalNotifications().size(), 2);
        runUntil(utc("2026-12-13T02:00:00"));
        verifyFired(expected);
    }

    void damagedFileIsSetAside() {
        QFile file(center().filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{not json");
        file.close();
        center().reload();
        QVERIFY(center().scheduledLocalNotifications().isEmpty());
        QVERIFY(QFile::exists(center().filePath() + ".damaged"));
        schedule({"08:00:00"});
        QCoreApplication::processEvents();
        QCOMPARE(LocalNotificationCenter().scheduledLocalNotifications().size(), 1);
    }

    void missedDoseFiresOnceOnResume_data() {
        QTest::addColumn<QDateTime>("resumeAt");
        QTest::addColumn<QStringList>("expected");
        // Asleep from 07:30 Shanghai on the 12th; doses at 08:00 and 20:00.
        QTest::newRow("across one dose")
            << utc("2026-12-12T01:15:00")
            << QStringList{"08:00:00@2026-12-12T01:15:00", "20:00:00@2026-12-12T12:00:00"};
        QTest::newRow("across three days")
            << utc("2026-12-15T01:15:00")
            << QStringList{"08:00:00@2026-12-15T01:15:00", "20:00:00@2026-12-15T01:15:00",
                           "20:00:00@2026-12-15T12:00:00"};
    }
    void missedDoseFiresOnceOnResume() {
        QFETCH(QDateTime, resumeAt);
        QFETCH(QStringList, expected);
        Clock::setFixed(utc("2026-12-11T23:00:00"));
        schedule({"08:00:00", "20:00:00"});
        runUntil(utc("2026-12-11T23:30:00"));
        center().suspend();
        QCOMPARE(center().nextCheckInMs(), -1);
        runUntil(resumeAt);
        QVERIFY(recorder.fired.isEmpty());
        center().resume();
        runUntil(resumeAt.addSecs(3600 * 12));
        verifyFired(expected);
    }

    void rescheduledRemindersComeOnceEach() {
        // The medication tab cancels everything and schedules the day's reminders on every reload.
        for (int load = 0; load < 2; ++load) {
            center().cancelAllLocalNotifications();
            schedule({"08:00:00", "08:00:00", "20:00:00"});
        }
        QCOMPARE(center().scheduledLocalNotifications().size(), 3);
        // 09:30 Shanghai: today's 08:00 has passed, both 08:00 reminders come tomorrow.
        runUntil(QDateTime(QDate(2026, 12, 13), QTime(9, 0), Clock::timeZone()));
        QCOMPARE(recorder.fired, (QStringList{"20:00:00@2026-12-12T12:00:00", "08:00:00@2026-12-13T00:00:00",
                                              "08:00:00@2026-12-13T00:00:00"}));
    }

    void timerWakesForTheNextDose() {
        // 09:30 Shanghai: a dose at 09:30:20 is 20 s away; one far ahead lets the timer sleep its longest.
        schedule({"09:30:20"});
        QVERIFY(center().nextCheckInMs() > 0);
        QVERIFY(center().nextCheckInMs() <= 20000);
        center().cancelAllLocalNotifications();
        QCOMPARE(center().nextCheckInMs(), -1);
        schedule({"18:00:00"});
        QVERIFY(center().nextCheckInMs() > 20000);
        QVERIFY(center().nextCheckInMs() <= 30000);
    }

    void unparsableTimeSchedulesNothing_data() {
        QTest::addColumn<QString>("time");
        QTest::newRow("empty") << QString();
        QTest::newRow("hours and minutes") << "08:30";
        QTest::newRow("text") << "morning";
        QTest::newRow("past midnight") << "24:00:00";
        QTest::newRow("negative") << "-1:00:00";
    }
    void unparsableTimeSchedulesNothing() {
        QFETCH(QString, time);
        TakeRemindersModel r;
        r.time = time;
        DoseReminders::setAlarm(r);
        QVERIFY(center().scheduledLocalNotifications().isEmpty());
        QCOMPARE(r.drugName, QStringLiteral(""));
        QVERIFY(!r.drugName.isNull());
        runUntil(Clock::now().addDays(1));
        QVERIFY(recorder.fired.isEmpty());
    }
};

QTEST_MAIN(LocalNotificationsTest)
#include "tst_localnotifications.moc"
