// The server's reading times read by hand: the same moments, in the same order, as Qt's own reading of
// "yyyy-MM-dd HH:mm:ss", and nothing for any text Qt's reading refuses.
#include "measurements/charts/ServerTime.h"

#include <QTimeZone>
#include <QtTest>

class ServerTimeTest : public QObject {
    Q_OBJECT
private slots:
    // The rows mix valid moments, including a leap day and one before 1970, with texts Qt's parser
    // refuses: fields out of range, wrong separators, no seconds, a trailing space, and empty
    // text.
    void readsAsQtDoes_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("morning") << "2026-12-12 08:30:15";
        QTest::newRow("first moment") << "2026-01-01 00:00:00";
        QTest::newRow("last moment") << "2026-12-31 23:59:59";
        QTest::newRow("leap day") << "2024-02-29 12:00:00";
        QTest::newRow("before 1970") << "1969-07-20 20:17:40";
        QTest::newRow("no leap day") << "2026-02-29 12:00:00";
        QTest::newRow("month 13") << "2026-13-01 12:00:00";
        QTest::newRow("hour 24") << "2026-12-12 24:00:00";
        QTest::newRow("minute 60") << "2026-12-12 08:60:00";
        QTest::newRow("second 60") << "2026-12-12 08:30:60";
        QTest::newRow("no seconds") << "2026-12-12 08:30";
        QTest::newRow("T between") << "2026-12-12T08:30:15";
        QTest::newRow("slashes") << "2026/12/12 08:30:15";
        QTest::newRow("letters") << "2026-1a-12 08:30:15";
        QTest::newRow("trailing text") << "2026-12-12 08:30:15 ";
        QTest::newRow("empty") << "";
    }
    void readsAsQtDoes() {
        QFETCH(QString, text);
        // Qt's parse with this exact format is the reference. Whatever it refuses must come back
        // empty from wallClockMs.
        const QDateTime qt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const std::optional<qint64> ours = ServerTime::wallClockMs(text);
        QCOMPARE(ours.has_value(), qt.isValid());
        if (ours)
            QCOMPARE(*ours, QDateTime(qt.date(), qt.time(), QTimeZone::utc()).toMSecsSinceEpoch());
    }

    // A moment counts as its wall clock in its own zone, whatever the offset.
    void countsAMomentOnItsWallClock_data() {
        QTest::addColumn<QString>("zone");
        QTest::newRow("Shanghai") << "Asia/Shanghai";
        QTest::newRow("Berlin") << "Europe/Berlin";
        QTest::newRow("New York") << "America/New_York";
    }
    void countsAMomentOnItsWallClock() {
        QFETCH(QString, zone);
        // The same wall clock in three zones with different offsets, in summer.
        const QDateTime moment(QDate(2026, 7, 1), QTime(21, 5, 9), QTimeZone(zone.toLatin1()));
        // The text is valid, so the optional holds a value when it is dereferenced.
        QCOMPARE(ServerTime::wallClockMs(moment), *ServerTime::wallClockMs(u"2026-07-01 21:05:09"));
    }
};

QTEST_GUILESS_MAIN(ServerTimeTest)
#include "tst_server_time.moc"
