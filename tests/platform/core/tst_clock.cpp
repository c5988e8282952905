// The clock tests move: fixed, advanced, in another time zone; every move is announced.
#include "platform/Clock.h"

#include <QSignalSpy>
#include <QTimeZone>
#include <QtTest>

using platform::Clock;

class ClockTest : public QObject {
    Q_OBJECT

private slots:
    // Clock is process-wide state shared by every case, so each case hands back the system time
    // and zone here; otherwise a fixed clock or a foreign zone from one row would leak into the
    // next row and the next test.
    void cleanup() {
        Clock::useSystemTime();
        Clock::useSystemTimeZone();
    }

    // Each row fixes one instant, optionally advances it, then reads it in the row's zone. For
    // example, "past midnight" fixes 23:59 in Shanghai and adds 120 s, giving 00:01 on the next
    // day, so today() moves on by one date as well.
    void aFixedClockMovesOnlyWhenTold_data() {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QDateTime>("fixed");
        QTest::addColumn<qint64>("advance");
        QTest::addColumn<QString>("wallClock"); // what the device shows afterwards
        QTest::addColumn<QDate>("today");

        const QTimeZone shanghai("Asia/Shanghai");
        QTest::newRow("fixed") << "Asia/Shanghai" << QDateTime(QDate(2026, 12, 12), QTime(9, 30), shanghai)
                               << qint64(0) << "2026-12-12 09:30" << QDate(2026, 12, 12);
        QTest::newRow("past midnight")
            << "Asia/Shanghai" << QDateTime(QDate(2026, 12, 12), QTime(23, 59), shanghai) << qint64(120)
            << "2026-12-13 00:01" << QDate(2026, 12, 13);
        QTest::newRow("the same moment elsewhere")
            << "Europe/London" << QDateTime(QDate(2026, 12, 12), QTime(9, 30), shanghai) << qint64(0)
            << "2026-12-12 01:30" << QDate(2026, 12, 12);
        QTest::newRow("yesterday elsewhere")
            << "America/New_York" << QDateTime(QDate(2026, 12, 12), QTime(9, 30), shanghai) << qint64(0)
            << "2026-12-11 20:30" << QDate(2026, 12, 11);
        // Here one hour of elapsed time shows as two on the wall clock, 01:30 to 03:30, because
        // the Berlin zone skips an hour of local time on this date; the epoch check below still
        // expects exactly 3600 s more.
        QTest::newRow("over a daylight-saving jump")
            << "Europe/Berlin" << QDateTime(QDate(2026, 3, 29), QTime(1, 30), QTimeZone("Europe/Berlin"))
            << qint64(3600) << "2026-03-29 03:30" << QDate(2026, 3, 29);
    }

    void aFixedClockMovesOnlyWhenTold() {
        QFETCH(QString, zone);
        QFETCH(QDateTime, fixed);
        QFETCH(qint64, advance);
        QFETCH(QString, wallClock);
        QFETCH(QDate, today);

        // The spy is created before any setter runs, so it counts setTimeZone and setFixed (two
        // signals) plus a third for advanceSeconds; a zero advance skips that call, which is why
        // the expected count depends on advance.
        QSignalSpy changed(&Clock::instance(), &Clock::changed);
        Clock::setTimeZone(QTimeZone(zone.toLatin1()));
        Clock::setFixed(fixed);
        QVERIFY(Clock::isFixed());
        // QDateTime equality compares instants, not zones, so this holds even when the clock
        // reports the fixed moment in a different zone than the one it was built in.
        QCOMPARE(Clock::now(), fixed);
        if (advance)
            Clock::advanceSeconds(advance);
        QCOMPARE(changed.count(), advance ? 3 : 2);
        QCOMPARE(Clock::now().toString("yyyy-MM-dd HH:mm"), wallClock);
        // Epoch seconds ignore the zone, which isolates the advance itself: "the same moment
        // elsewhere" fixes 09:30 in Shanghai, shown as 01:30 in London, and both are the same
        // second.
        QCOMPARE(Clock::now().toSecsSinceEpoch(), fixed.toSecsSinceEpoch() + advance);
        QCOMPARE(Clock::today(), today);
        QCOMPARE(Clock::timeZone(), QTimeZone(zone.toLatin1()));
        QCOMPARE(Clock::now().timeZone(), QTimeZone(zone.toLatin1()));
    }

    // Each of the four calls announces a change, including the two that return to system settings,
    // hence four.
    void theSystemClockComesBack() {
        QSignalSpy changed(&Clock::instance(), &Clock::changed);
        Clock::setFixed(QDateTime(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc()));
        Clock::setTimeZone(QTimeZone("Asia/Tokyo"));
        Clock::useSystemTime();
        Clock::useSystemTimeZone();
        QCOMPARE(changed.count(), 4);
        QVERIFY(!Clock::isFixed());
        QCOMPARE(Clock::timeZone(), QTimeZone::systemTimeZone());
        // The system clock keeps running, so only closeness is checked; the 60 s bound absorbs the
        // time the test itself takes.
        QVERIFY(qAbs(Clock::now().secsTo(QDateTime::currentDateTime())) < 60);
    }
};

QTEST_GUILESS_MAIN(ClockTest)
#include "tst_clock.moc"
