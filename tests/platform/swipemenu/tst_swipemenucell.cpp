/*
 * Tests swipe-to-delete rows. A horizontal pan slides a SwipeMenuCell's front view between 0 and
 * minus the 75-wide menu, and the pan's distance and speed decide where it settles.
 * SwipeMenuTable, the delegate of every cell, tracks the single open cell, stops the table
 * scrolling while one is open, and turns a tap elsewhere into a close only. Pans come either
 * straight through pan() phases or from a simulated Finger in a 320 by 400 window with rows 84
 * high, so row n's middle is at y = 84n + 40. The delete button reports its cell through
 * deleteChosenForCell, and an alert opened from that signal takes its first tap.
 */
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include "platform/Button.h"
#include "platform/widgets/SwipeMenuCell.h"
#include "platform/widgets/SwipeMenuTable.h"
#include "platform/widgets/TableView.h"
#include "tests/support/platform/Finger.h"
#include "tests/support/platform/Ui.h"

using platform::IndexPath;
using platform::SwipeMenuCell;
using platform::SwipeMenuTable;
using platform::TableView;
using Phase = platform::SwipeMenuCell::PanPhase;

namespace {

// Rows of swipe-menu cells in a 320 x 400 window, each 84 high.
class SwipeRows : public QObject, public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    // verticalDragScrollsAndOpensNothing raises this to 30 and reloads.
    int rows = 5;
    QList<IndexPath> selected;
    // Fixture sets this before installing the data source, so every cell made gets it as its
    // delegate.
    SwipeMenuTable* menus = nullptr;

    int numberOfRowsInSection(TableView*, int) override { return rows; }
    platform::TableViewCell* cellForRowAtIndexPath(TableView* table, const IndexPath&) override {
        // Only this method creates cells under identifier "S", so anything dequeued under it is a
        // SwipeMenuCell.
        auto* cell = static_cast<SwipeMenuCell*>(table->dequeueReusableCellWithIdentifier(QStringLiteral("S")));
        if (!cell)
            cell = new SwipeMenuCell(platform::TableViewCell::CellStyle::Default, QStringLiteral("S"));
        cell->setDelegate(menus);
        cell->deleteButton();
        return cell;
    }
    qreal heightForRowAtIndexPath(TableView*, const IndexPath&) override { return 84; }
    void didSelectRowAtIndexPath(TableView*, const IndexPath& indexPath) override { selected.append(indexPath); }
};

class Fixture {
public:
    QWidget window;
    TableView* table;
    SwipeRows rows;

    Fixture() {
        window.resize(320, 400);
        table = new TableView(&window);
        table->setGeometry(window.rect());
        // The SwipeMenuTable is parented to the table.
        rows.menus = new SwipeMenuTable(table);
        table->setDataSource(&rows);
        table->setDelegate(&rows);
        window.show();
    }
    SwipeMenuCell* cell(int row) {
        // Returns the table's cell for row `row` of section 0.
        return static_cast<SwipeMenuCell*>(table->cellForRowAtIndexPath(IndexPath{0, row}));
    }
};

} // namespace

class SwipeMenuCellTest : public QObject {
    Q_OBJECT

private slots:
    void panEndsOpenOrClosed_data();
    void panEndsOpenOrClosed();
    void frontStaysBetweenRestAndMenuWidth();
    void fingerSwipesOpenAndClosed();
    void oneMenuOpenAndATouchOutsideClosesIt();
    void deleteButtonReportsItsCell();
    void verticalDragScrollsAndOpensNothing();
    void theRowsAlertTakesItsFirstTap_data();
    void theRowsAlertTakesItsFirstTap();
};

void SwipeMenuCellTest::panEndsOpenOrClosed_data() {
    QTest::addColumn<bool>("startsOpen");
    QTest::addColumn<int>("travel");
    QTest::addColumn<qreal>("speed");
    QTest::addColumn<bool>("endsOpen");

    // At speed 50 the distance decides. From closed, 40 of the 75 opens and 30 springs back. From
    // open, moving right past 30 percent of 75, i.e. 22.5, closes. At speed 150 the direction
    // decides, even for 10 or 5.
    QTest::newRow("slow left to 30 springs back") << false << -30 << -50.0 << false;
    QTest::newRow("slow left to 40 opens") << false << -40 << -50.0 << true;
    QTest::newRow("fast left opens however short") << false << -10 << -150.0 << true;
    QTest::newRow("open: slow right by 10 stays open") << true << 10 << 50.0 << true;
    QTest::newRow("open: slow right past 30 percent closes") << true << 60 << 50.0 << false;
    QTest::newRow("open: fast right closes") << true << 5 << 150.0 << false;
}

void SwipeMenuCellTest::panEndsOpenOrClosed() {
    QFETCH(bool, startsOpen);
    QFETCH(int, travel);
    QFETCH(qreal, speed);
    QFETCH(bool, endsOpen);
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    SwipeMenuCell* cell = f.cell(0);
    QVERIFY(cell);
    // 75 is also the delete button's width, as deleteButtonReportsItsCell shows.
    QCOMPARE(cell->menuWidth(), 75.0);
    if (startsOpen)
        cell->setMenuHidden(false, false);
    QCOMPARE(cell->frontView()->x(), startsOpen ? -75 : 0);

    // Positions are the touch's absolute x. Starting at 200, one Changed per pixel gives the cell
    // a continuous track, and Ended reports 200 + travel.
    cell->pan(Phase::Began, 200, speed);
    for (int step = 1; step <= std::abs(travel); ++step)
        cell->pan(Phase::Changed, 200 + (travel < 0 ? -step : step), speed);
    cell->pan(Phase::Ended, 200 + travel, speed);

    QCOMPARE(cell->isMenuHidden(), !endsOpen);
    QCOMPARE(cell->frontView()->x(), endsOpen ? -75 : 0);
    // The table stops scrolling exactly while a menu is open.
    QCOMPARE(f.table->isScrollEnabled(), !endsOpen);
    QCOMPARE(f.rows.menus->openCell(), endsOpen ? cell : nullptr);
}

void SwipeMenuCellTest::frontStaysBetweenRestAndMenuWidth() {
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    SwipeMenuCell* cell = f.cell(0);
    // Moving 180 left is clamped to -75, and 100 right of the start is clamped to 0.
    cell->pan(Phase::Began, 200, -50);
    cell->pan(Phase::Changed, 20, -50);
    QCOMPARE(cell->frontView()->x(), -75);
    cell->pan(Phase::Changed, 300, 50);
    QCOMPARE(cell->frontView()->x(), 0);
    cell->pan(Phase::Ended, 300, 50);
    QVERIFY(cell->isMenuHidden());
}

void SwipeMenuCellTest::fingerSwipesOpenAndClosed() {
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    SwipeMenuCell* cell = f.cell(1);
    // y 124 is the middle of row 1, and x 250 starts on its front view.
    testsupport::Finger left(&f.window, QPoint(250, 84 + 40));
    left.moveBy(QPoint(-100, 0));
    left.lift();
    QVERIFY(!cell->isMenuHidden());
    QCOMPARE(cell->frontView()->x(), -75);
    QVERIFY(cell->menuView()->isVisible());
    QVERIFY(f.rows.selected.isEmpty()); // a swipe is no tap

    testsupport::Finger right(&f.window, QPoint(150, 84 + 40));
    right.moveBy(QPoint(100, 0));
    right.lift();
    QVERIFY(cell->isMenuHidden());
    QCOMPARE(cell->frontView()->x(), 0);
    QVERIFY(f.rows.selected.isEmpty());
}

void SwipeMenuCellTest::oneMenuOpenAndATouchOutsideClosesIt() {
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    SwipeMenuCell* first = f.cell(0);
    SwipeMenuCell* second = f.cell(1);
    // Opening the second menu closes the first, since only one may be open.
    first->setMenuHidden(false, false);
    second->setMenuHidden(false, false);
    QVERIFY(first->isMenuHidden());
    QCOMPARE(f.rows.menus->openCell(), second);
    QVERIFY(!f.rows.menus->mayShowMenu(first));

    // A tap on another row only closes the menu: the row is not selected.
    QTest::mouseClick(f.window.windowHandle(), Qt::LeftButton, {}, QPoint(100, 84 * 3 + 40));
    QVERIFY(second->isMenuHidden());
    QVERIFY(f.rows.selected.isEmpty());
    QVERIFY(f.table->isScrollEnabled());
    // With no menu open, the same tap now selects row 3.
    QTest::mouseClick(f.window.windowHandle(), Qt::LeftButton, {}, QPoint(100, 84 * 3 + 40));
    QCOMPARE(f.rows.selected, QList<IndexPath>{(IndexPath{0, 3})});
}

void SwipeMenuCellTest::deleteButtonReportsItsCell() {
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QSignalSpy chosen(f.rows.menus, &SwipeMenuTable::deleteChosenForCell);
    SwipeMenuCell* cell = f.cell(2);
    cell->setMenuHidden(false, false);
    // The button fills the row's right 75 pixels, from x 245, at full row height.
    QCOMPARE(cell->deleteButton()->geometry(), QRect(320 - 75, 0, 75, 84));
    // x 300 falls inside the button, and y 208 is the middle of row 2.
    QTest::mouseClick(f.window.windowHandle(), Qt::LeftButton, {}, QPoint(300, 84 * 2 + 40));
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.first().first().value<SwipeMenuCell*>(), cell);

    // A cell outside any table that is not editable has no delete button.
    SwipeMenuCell fresh(platform::TableViewCell::CellStyle::Default, QStringLiteral("S"));
    fresh.setEditable(false);
    QVERIFY(!fresh.deleteButton());
}

void SwipeMenuCellTest::verticalDragScrollsAndOpensNothing() {
    Fixture f;
    // 30 rows of 84 make 2520 pixels of content, enough to scroll 200.
    f.rows.rows = 30;
    f.table->reloadData();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    testsupport::Finger finger(&f.window, QPoint(200, 300));
    // A mostly vertical drag with 8 pixels sideways must scroll the full 200 and move no front
    // view.
    finger.moveBy(QPoint(-8, -200));
    finger.lift();
    QCOMPARE(f.table->contentOffset(), QPoint(0, 200));
    QCOMPARE(f.rows.menus->openCell(), nullptr);
    for (platform::TableViewCell* cell : f.table->visibleCells())
        QCOMPARE(cell->contentView()->findChild<QWidget*>(QStringLiteral("swipeFrontView"))->x(), 0);
}

void SwipeMenuCellTest::theRowsAlertTakesItsFirstTap_data() {
    QTest::addColumn<QString>("answer");
    QTest::newRow("confirmed") << "确定";
    QTest::newRow("cancelled") << "取消";
}

// The delete button asks first, in an alert over the whole window: one tap, one alert, and the alert's
// buttons answer at the first tap while the menu is still open below.
void SwipeMenuCellTest::theRowsAlertTakesItsFirstTap() {
    QFETCH(QString, answer);
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    SwipeMenuCell* cell = f.cell(1);
    QCOMPARE(cell->deleteButton()->titleForState(platform::Button::Normal), QStringLiteral("删除"));
    testsupport::Finger finger(&f.window, QPoint(250, 84 + 40));
    finger.moveBy(QPoint(-100, 0));
    finger.lift();
    QVERIFY(!cell->isMenuHidden());

    QList<QWidget*> alerts;
    QStringList answers;
    // The window is the context, so this connection ends with the window. Each emission builds an
    // alert covering the window, with one button at x 40 and one at x 170.
    connect(f.rows.menus, &SwipeMenuTable::deleteChosenForCell, &f.window, [&](SwipeMenuCell*) {
        auto* alert = new QWidget(&f.window);
        alert->setGeometry(f.window.rect());
        for (const QString& title : {QStringLiteral("取消"), QStringLiteral("确定")}) {
            auto* button = new platform::Button(alert);
            button->setTitle(title);
            button->setGeometry(title == QStringLiteral("取消") ? 40 : 170, 180, 110, 44);
            // alert and title are captured by value because the loop variable and the pointer go
            // out of scope, while answers is captured by reference.
            connect(button, &platform::Button::clicked, alert, [&, alert, title] {
                answers.append(title);
                alert->hide();
            });
        }
        alert->show();
        // Raising keeps the alert above the table and its open menu.
        alert->raise();
        alerts.append(alert);
    });
    QVERIFY(testsupport::Ui::tap(cell->deleteButton()));
    QCOMPARE(alerts.size(), 1);

    QVERIFY(testsupport::Ui::tapText(alerts.first(), answer));
    QCOMPARE(answers, QStringList{answer});
    // Still one alert: the tap on the alert's button did not reach the delete button below and
    // open another.
    QCOMPARE(alerts.size(), 1);
}

QTEST_MAIN(SwipeMenuCellTest)
#include "tst_swipemenucell.moc"
