// The long press: a press held still reports once where it began and its release goes no further; a short
// press or one that moves is a tap or a drag for the views below.
#include "platform/LongPressGestureRecognizer.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

using platform::LongPressGestureRecognizer;

namespace {
// Counts the releases that reach it, as a table taking taps would.
class Below : public QWidget {
public:
    int releases = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        ++releases;
        event->accept();
    }
};
} // namespace

class LongPressTest : public QObject {
    Q_OBJECT

private slots:
    void heldPressFiresAndSwallowsTheRelease() {
        Below below;
        below.resize(200, 100);
        auto* row = new QWidget(&below);
        row->setGeometry(0, 50, 200, 50);
        auto* press = new LongPressGestureRecognizer(row);
        press->setMinimumPressDuration(50);
        QSignalSpy began(press, &LongPressGestureRecognizer::began);
        below.show();
        QVERIFY(QTest::qWaitForWindowExposed(&below));

        QTest::mousePress(row, Qt::LeftButton, {}, QPoint(30, 20));
        QVERIFY(began.wait(2000));
        QCOMPARE(began.first().first().toPoint(), QPoint(30, 20));
        QTest::mouseRelease(row, Qt::LeftButton, {}, QPoint(30, 20));
        QCOMPARE(below.releases, 0);
        QCOMPARE(began.count(), 1);
    }

    void shortOrMovingPressIsNoLongPress_data() {
        QTest::addColumn<QPoint>("moveTo");
        QTest::addColumn<bool>("releaseAtOnce");
        QTest::newRow("short tap") << QPoint(30, 20) << true;
        QTest::newRow("drag") << QPoint(30, 45) << false;
    }
    void shortOrMovingPressIsNoLongPress() {
        QFETCH(QPoint, moveTo);
        QFETCH(bool, releaseAtOnce);
        Below below;
        below.resize(200, 100);
        auto* row = new QWidget(&below);
        row->setGeometry(0, 0, 200, 100);
        auto* press = new LongPressGestureRecognizer(row);
        QSignalSpy began(press, &LongPressGestureRecognizer::began);
        below.show();
        QVERIFY(QTest::qWaitForWindowExposed(&below));

        QTest::mousePress(row, Qt::LeftButton, {}, QPoint(30, 20));
        QVERIFY(press->isTracking());
        if (!releaseAtOnce) {
            QTest::mouseMove(row, moveTo);
            QVERIFY(!press->isTracking());
        }
        QTest::mouseRelease(row, Qt::LeftButton, {}, moveTo);
        QVERIFY(!press->isTracking());
        QCOMPARE(below.releases, 1);
        QCOMPARE(began.count(), 0);
    }
};

QTEST_MAIN(LongPressTest)
#include "tst_longpress.moc"
