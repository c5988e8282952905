/*
 * Checks the picker wheel: drags snap to whole rows and taps above or below the middle band select
 * by row distance, both clamped at the first and last row. Selecting from code neither signals nor
 * accepts a missing row. TimePicker reads its hours and minutes wheels together, and a picker set
 * as a TextField's input view appears at the window's foot only while the field is first
 * responder. Every case that opens the shared window fixture closes it again in cleanup().
 */
#include <QSignalSpy>
#include <QTest>
#include <QTime>

#include "platform/TextField.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "platform/widgets/PickerView.h"
#include "tests/support/platform/Finger.h"
#include "tests/support/platform/PlatformEnvironment.h"
#include "tests/support/platform/Ui.h"
#include "tests/support/platform/WindowFixture.h"

using platform::PickerView;
using platform::TimePicker;
using testsupport::Ui;

class PickerViewTest : public QObject {
    Q_OBJECT

    testsupport::WindowFixture m_window;

private slots:
    void initTestCase() { testsupport::PlatformEnvironment::initSuite(); }
    void cleanup() { m_window.close(); }
    void dragTurnsToWholeRows_data();
    void dragTurnsToWholeRows();
    void tapSelectsTheRowTapped_data();
    void tapSelectsTheRowTapped();
    void codeSelectsWithoutSignal();
    void timePickerReadsBothWheels();
    void inputViewShowsWhileEditing();
};

// With four titles, -10 is too short to leave row 0, -40 moves one row, -70 moves two, and -400
// stops at row 3. A downward drag at the top stays at 0. A signal is expected only when the row
// actually changes.
void PickerViewTest::dragTurnsToWholeRows_data() {
    QTest::addColumn<int>("drag");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("signals_");
    QTest::newRow("short drag stays") << -10 << 0 << 0;
    QTest::newRow("one row up") << -40 << 1 << 1;
    QTest::newRow("two rows up") << -70 << 2 << 1;
    QTest::newRow("past the end stops at the last") << -400 << 3 << 1;
    QTest::newRow("down at the top stays") << 80 << 0 << 0;
}

void PickerViewTest::dragTurnsToWholeRows() {
    QFETCH(int, drag);
    QFETCH(int, row);
    QFETCH(int, signals_);
    PickerView picker;
    picker.setTitles({"一天一次", "一天二次", "一天三次", "一天四次"});
    QSignalSpy selected(&picker, &PickerView::didSelectRow);
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    const QPoint middle(160, 108);
    QTest::mousePress(&picker, Qt::LeftButton, {}, middle);
    // The drag moves only vertically and in two halves, so the wheel sees movement before the
    // release.
    QTest::mouseMove(&picker, middle + QPoint(0, drag / 2));
    QTest::mouseMove(&picker, middle + QPoint(0, drag));
    QTest::mouseRelease(&picker, Qt::LeftButton, {}, middle + QPoint(0, drag));
    QCOMPARE(picker.selectedRow(), row);
    QCOMPARE(selected.count(), signals_);
}

void PickerViewTest::tapSelectsTheRowTapped_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("rows"); // where the tap lands, in rows below the middle band (above when negative)
    QTest::addColumn<int>("row");
    QTest::newRow("one row above") << 3 << -1 << 2;
    QTest::newRow("two rows above") << 3 << -2 << 1;
    QTest::newRow("one row below") << 3 << 1 << 4;
    QTest::newRow("two rows below") << 3 << 2 << 5;
    QTest::newRow("past the first row stops at it") << 1 << -2 << 0;
    QTest::newRow("past the last row stops at it") << 5 << 2 << 6;
}

// The tap lands at half the picker's height plus rows * kRowHeight. For example, start 3 with rows
// -1 selects 2, start 1 with rows -2 clamps to 0, and start 5 with rows 2 clamps to 6, the last of
// seven titles.
void PickerViewTest::tapSelectsTheRowTapped() {
    QFETCH(int, start);
    QFETCH(int, rows);
    QFETCH(int, row);
    // The wheel as a field's input view, shown at the foot of the window by a tap on the field.
    auto* screen = new platform::ViewController;
    QVERIFY(m_window.open(screen));
    auto* field = new platform::TextField(screen->view());
    field->setGeometry(10, 100, 200, 30);
    field->show();
    auto* picker = new PickerView(screen->view());
    picker->setTitles({"00", "01", "02", "03", "04", "05", "06"});
    picker->selectRow(start);
    field->setInputView(picker);
    QSignalSpy selected(picker, &PickerView::didSelectRow);
    // The picker is shown only because the field was tapped and became the editor, which is why
    // the test waits for it to become visible.
    QVERIFY(Ui::tap(field));
    QTRY_VERIFY(picker->isVisible());

    QWidget* window = m_window.get();
    const int y = picker->height() / 2 + rows * PickerView::kRowHeight;
    const QPoint at = picker->mapTo(window, QPoint(picker->width() / 2, y));
    // Makes sure the tap point reaches the picker itself rather than something laid over it.
    QCOMPARE(window->childAt(at), picker);
    testsupport::Finger finger(window, at);
    finger.lift();
    // The selection arrives after the finger lifts, possibly from a later event, so the test polls
    // with a five-second limit.
    QTRY_COMPARE_WITH_TIMEOUT(selected.count(), 1, 5000);
    QCOMPARE(selected.first().first().toInt(), row);
    QCOMPARE(picker->selectedRow(), row);
}

// selectRow(7) on three titles is ignored and keeps row 2. Replacing the titles with one entry
// resets the row to 0. turnToRow(0) signals even though the row is already 0.
void PickerViewTest::codeSelectsWithoutSignal() {
    PickerView picker;
    picker.setTitles({"a", "b", "c"});
    QSignalSpy selected(&picker, &PickerView::didSelectRow);
    picker.selectRow(2);
    picker.selectRow(7); // no such row
    QCOMPARE(picker.selectedRow(), 2);
    QCOMPARE(selected.count(), 0);
    picker.setTitles({"a"});
    QCOMPARE(picker.selectedRow(), 0);
    picker.turnToRow(0);
    QCOMPARE(selected.count(), 1);
}

void PickerViewTest::timePickerReadsBothWheels() {
    TimePicker picker(QTime(7, 45, 30));
    // Seconds are dropped: 7:45:30 reads as 7:45.
    QCOMPARE(picker.time(), QTime(7, 45));
    QSignalSpy changed(&picker, &TimePicker::timeChanged);
    picker.hours()->turnToRow(13);
    picker.minutes()->turnToRow(5);
    QCOMPARE(picker.time(), QTime(13, 5));
    QCOMPARE(changed.count(), 2);
    // An invalid QTime is ignored and the wheels keep 13:05.
    picker.setTime(QTime());
    QCOMPARE(picker.time(), QTime(13, 5));
}

// The picker stands 216 high at the bottom, from y = 568 - 216 = 352, and the 35-high accessory
// sits just above it at 317, both across the full 320 width.
void PickerViewTest::inputViewShowsWhileEditing() {
    QWidget window;
    window.resize(320, 568);
    auto* field = new platform::TextField(&window);
    field->setGeometry(10, 10, 200, 30);
    auto* accessory = new QWidget;
    accessory->resize(320, 35);
    auto* picker = new PickerView;
    field->setInputAccessoryView(accessory);
    field->setInputView(picker);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Starts from a known state where the field is not editing, so the picker must be hidden.
    field->resignFirstResponder(); // the shown window may have focused it
    QVERIFY(!picker->isVisible());
    field->becomeFirstResponder();
    QVERIFY(picker->isVisible());
    QCOMPARE(picker->geometry(), QRect(0, 568 - 216, 320, 216));
    QCOMPARE(accessory->geometry(), QRect(0, 568 - 216 - 35, 320, 35));
    field->resignFirstResponder();
    QVERIFY(!picker->isVisible());
    QVERIFY(!accessory->isVisible());
    delete picker; // the field does not own it
}

QTEST_MAIN(PickerViewTest)
#include "tst_pickerview.moc"
