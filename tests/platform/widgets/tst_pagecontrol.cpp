/*
 * Checks a five-page indicator. With user interaction on, a tap right of its centre moves one page
 * on and a tap left moves one back, held at the first and last page, and valueChanged fires only
 * when the page really changes. With interaction off, the tap reaches the widget underneath and
 * nothing changes. A second case sets the page count and current page by code and expects silent
 * clamping into range, plus the two tint colour accessors.
 */
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include "platform/widgets/PageControl.h"

using platform::PageControl;

namespace {

// Whatever lies beneath the page control (the guide's scroll view); counts the presses it gets.
class Beneath : public QWidget {
public:
    using QWidget::QWidget;
    // Presses that reached this widget; only the non-interactive rows expect one here.
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        ++presses;
        // Accepting keeps the press here, so it is counted once and goes no further up to the
        // window.
        event->accept();
    }
};

} // namespace

class PageControlTest : public QObject {
    Q_OBJECT

private slots:
    void tapsMoveOnePageOnlyWhenInteractive_data();
    void tapsMoveOnePageOnlyWhenInteractive();
    void pageStaysInRangeWithoutSignals();
};

void PageControlTest::tapsMoveOnePageOnlyWhenInteractive_data() {
    QTest::addColumn<bool>("interactive");
    QTest::addColumn<int>("startPage");
    QTest::addColumn<bool>("rightHalf");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("emitted");
    QTest::addColumn<int>("pressesBeneath");

    // Five pages are indexes 0 to 4, so a right tap on page 4 or a left tap on page 0 leaves the
    // page alone and emits nothing.
    QTest::newRow("right tap moves on") << true << 1 << true << 2 << 1 << 0;
    QTest::newRow("left tap moves back") << true << 1 << false << 0 << 1 << 0;
    QTest::newRow("right tap on the last page") << true << 4 << true << 4 << 0 << 0;
    QTest::newRow("left tap on the first page") << true << 0 << false << 0 << 0 << 0;
    QTest::newRow("not interactive: right tap passes through") << false << 1 << true << 1 << 0 << 1;
    QTest::newRow("not interactive: left tap passes through") << false << 1 << false << 1 << 0 << 1;
}

void PageControlTest::tapsMoveOnePageOnlyWhenInteractive() {
    QFETCH(bool, interactive);
    QFETCH(int, startPage);
    QFETCH(bool, rightHalf);
    QFETCH(int, page);
    QFETCH(int, emitted);
    QFETCH(int, pressesBeneath);

    QWidget window;
    window.resize(320, 480);
    auto* beneath = new Beneath(&window);
    beneath->setGeometry(window.rect());
    auto* control = new PageControl(&window);
    // At 148 wide from x 86 the control's centre is near x 160 of the 320-wide window, and a tap
    // 40 px to either side still lands on the control.
    control->setGeometry(86, 420, 148, 25);
    control->setNumberOfPages(5);
    control->setCurrentPage(startPage);
    control->setUserInteractionEnabled(interactive);
    QCOMPARE(control->isUserInteractionEnabled(), interactive);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Created after the setup calls, so setting startPage is not counted as an emission.
    QSignalSpy changed(control, &PageControl::valueChanged);

    // Tapped through the window, so the tap lands on whatever takes it there.
    const QPoint at = control->geometry().center() + QPoint(rightHalf ? 40 : -40, 0);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
    QCOMPARE(control->currentPage(), page);
    QCOMPARE(changed.count(), emitted);
    if (emitted)
        QCOMPARE(changed.first().first().toInt(), page);
    // The control lies over Beneath, so a press gets there only when the control does not take it.
    QCOMPARE(beneath->presses, pressesBeneath);
}

void PageControlTest::pageStaysInRangeWithoutSignals() {
    PageControl control;
    QSignalSpy changed(&control, &PageControl::valueChanged);
    QCOMPARE(control.currentPage(), 0);
    control.setCurrentPage(3);
    QCOMPARE(control.currentPage(), 0); // no pages yet
    control.setNumberOfPages(5);
    control.setCurrentPage(7);
    // 7 lies past the last index 4 and is clamped to it; -1 below it clamps to 0.
    QCOMPARE(control.currentPage(), 4);
    control.setCurrentPage(-1);
    QCOMPARE(control.currentPage(), 0);
    control.setCurrentPage(4);
    control.setNumberOfPages(2);
    // Dropping to two pages pulls the current page 4 down to the new last index 1.
    QCOMPARE(control.currentPage(), 1);
    control.setNumberOfPages(-3);
    QCOMPARE(control.numberOfPages(), 0);
    QCOMPARE(control.currentPage(), 0);
    // None of these changes by code emitted valueChanged, even those that moved the page.
    QCOMPARE(changed.count(), 0);

    control.setPageIndicatorTintColor(Qt::gray);
    control.setCurrentPageIndicatorTintColor(QColor(0x15, 0xBE, 0xEE));
    QCOMPARE(control.pageIndicatorTintColor(), QColor(Qt::gray));
    QCOMPARE(control.currentPageIndicatorTintColor(), QColor(0x15, 0xBE, 0xEE));
}

QTEST_MAIN(PageControlTest)
#include "tst_pagecontrol.moc"
