/*
 * Checks an on/off switch. A press and release inside an enabled switch flips it and emits
 * valueChanged with the new state. A release outside or a disabled switch changes nothing, and
 * setOn from code changes the state without a signal. The switch also keeps a fixed 51 by 31 size
 * whatever geometry it is given.
 */
#include <QSignalSpy>
#include <QTest>

#include "platform/widgets/Switch.h"

using platform::Switch;

class SwitchTest : public QObject {
    Q_OBJECT

private slots:
    void onlyTapsEmit_data();
    void onlyTapsEmit();
    void keepsThePhoneSize();
};

void SwitchTest::onlyTapsEmit_data() {
    QTest::addColumn<bool>("startsOn");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("releaseInside");
    QTest::addColumn<bool>("endsOn");
    QTest::addColumn<int>("emitted");

    QTest::newRow("tap turns on") << false << true << true << true << 1;
    QTest::newRow("tap turns off") << true << true << true << false << 1;
    QTest::newRow("released outside: no change") << false << true << false << false << 0;
    QTest::newRow("disabled ignores taps") << true << false << true << true << 0;
}

void SwitchTest::onlyTapsEmit() {
    QFETCH(bool, startsOn);
    QFETCH(bool, enabled);
    QFETCH(bool, releaseInside);
    QFETCH(bool, endsOn);
    QFETCH(int, emitted);

    Switch toggle;
    QSignalSpy changed(&toggle, &Switch::valueChanged);
    toggle.setOn(startsOn, true);
    QCOMPARE(toggle.isOn(), startsOn);
    QCOMPARE(changed.count(), 0); // set by code: no signal
    toggle.setEnabled(enabled);
    toggle.show();

    QTest::mousePress(&toggle, Qt::LeftButton, {}, QPoint(25, 15));
    // (90, 60) lies outside the 51 by 31 switch, so that press is dropped.
    QTest::mouseRelease(&toggle, Qt::LeftButton, {}, releaseInside ? QPoint(30, 15) : QPoint(90, 60));
    QCOMPARE(toggle.isOn(), endsOn);
    QCOMPARE(changed.count(), emitted);
    if (emitted)
        QCOMPARE(changed.first().first().toBool(), endsOn);

    // Flipping by code after the tap adds no emission.
    toggle.setOn(!toggle.isOn());
    QCOMPARE(changed.count(), emitted);
}

void SwitchTest::keepsThePhoneSize() {
    Switch toggle;
    toggle.setGeometry(245, 32, 60, 20);
    // The position is kept, but the size is forced back to 51 by 31.
    QCOMPARE(toggle.geometry(), QRect(245, 32, 51, 31));
    QCOMPARE(toggle.sizeHint(), QSize(51, 31));
    toggle.setOnTintColor(QColor(0x2A, 0xC4, 0xFB));
    QCOMPARE(toggle.onTintColor(), QColor(0x2A, 0xC4, 0xFB));
}

QTEST_MAIN(SwitchTest)
#include "tst_switch.moc"
