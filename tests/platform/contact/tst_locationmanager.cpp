// The location: a given position reaches a started manager once, nothing reaches a stopped one or one
// whose services are off, distances are along the earth, and no position is ever logged.
#include "platform/LocationManager.h"

#include <QSignalSpy>
#include <QTest>

using platform::Coordinate;
using platform::LocationManager;

namespace {
// Collects every message printed while captureLog is installed, so the test can search the text
// for the coordinates.
QStringList g_log;
// Only the message text is kept; its type and context are ignored.
void captureLog(QtMsgType, const QMessageLogContext&, const QString& message) {
    g_log << message;
}
} // namespace

class LocationManagerTest : public QObject {
    Q_OBJECT

private slots:
    // The position and the disabled services are set through static calls shared by all managers,
    // so reset runs after every test function.
    void cleanup() { LocationManager::reset(); }

    void givenPositionReachesAStartedManager() {
        g_log.clear();
        // The handler goes in before the position is set, so anything logged while the position
        // passes through is captured.
        const QtMessageHandler previous = qInstallMessageHandler(captureLog);
        LocationManager::setSimulatedPosition({31.5, 121.25});
        QVERIFY(LocationManager::locationServicesEnabled());
        LocationManager manager;
        QSignalSpy updates(&manager, &LocationManager::didUpdateLocations);
        manager.startUpdatingLocation();
        // updates.wait spins the event loop for up to 2000 ms, and the one delivery must arrive
        // there.
        QCOMPARE(updates.count(), 0); // from the event loop, never inside the call
        QVERIFY(updates.wait(2000));
        // The first signal's first argument carries the list of coordinates inside a QVariant.
        const auto locations = updates.first().first().value<QList<Coordinate>>();
        QCOMPARE(locations.size(), 1);
        QCOMPARE(locations.first().latitude, 31.5);
        QCOMPARE(locations.first().longitude, 121.25);
        // The previous handler is restored before the checks, so g_log holds only what was logged
        // during delivery.
        qInstallMessageHandler(previous);
        // Each number is searched as it prints by default, so any logged message containing the
        // latitude or longitude fails the test.
        QVERIFY(!g_log.join('\n').contains("31.5"));
        QVERIFY(!g_log.join('\n').contains("121.25"));
    }

    void stoppedOrDisabledGetsNothing() {
        LocationManager::setSimulatedPosition({31.5, 121.25});
        LocationManager stopped;
        QSignalSpy stoppedUpdates(&stopped, &LocationManager::didUpdateLocations);
        // Start and stop come back to back with no event loop in between. Anything start queued
        // must therefore be dropped by stop.
        stopped.startUpdatingLocation();
        stopped.stopUpdatingLocation();

        LocationManager::setServicesDisabled();
        QVERIFY(!LocationManager::locationServicesEnabled());
        LocationManager disabled;
        QSignalSpy disabledUpdates(&disabled, &LocationManager::didUpdateLocations);
        disabled.startUpdatingLocation();
        // With services off, the manager must not even enter the updating state.
        QVERIFY(!disabled.isUpdating());
        // qWait(0) and processEvents give any queued delivery its chance to arrive; without them,
        // zero counts would prove nothing.
        QTest::qWait(0);
        QCoreApplication::processEvents();
        QCOMPARE(stoppedUpdates.count(), 0);
        QCOMPARE(disabledUpdates.count(), 0);
    }

    void distanceAlongTheEarth_data() {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<int>("metres");
        // A hundredth of a degree of latitude is about 1112 metres; of longitude at 31 degrees north, 953.
        QTest::newRow("north") << 31.037283 << 121.313217 << 1111;
        // The start point is the same in every row. Worked: 1112 × cos 31° ≈ 1112 × 0.857 ≈ 953
        // metres for a hundredth of a degree east.
        QTest::newRow("east") << 31.027283 << 121.323217 << 953;
        QTest::newRow("same place") << 31.027283 << 121.313217 << 0;
    }
    void distanceAlongTheEarth() {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(int, metres);
        const double d = LocationManager::distanceInMeters({31.027283, 121.313217}, {latitude, longitude});
        // The result must lie within 2 metres of the row's figure, which covers the 1111 against
        // 1112 of the north row. On failure, the distance is printed.
        QVERIFY2(std::abs(d - metres) < 2, qPrintable(QString::number(d)));
    }
};

QTEST_MAIN(LocationManagerTest)
#include "tst_locationmanager.moc"
