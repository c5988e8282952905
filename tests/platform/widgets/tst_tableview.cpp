/*
 * Checks a table view fed by a data source and a delegate. It builds cells only for rows in sight
 * and recycles them through dequeueReusableCellWithIdentifier, and it places rows, headers and
 * footers by their heights. It selects a row on a tap but not on a drag, pins section headers only
 * in plain style, and settles overscrolls back inside. It stops calling a data source, delegate or
 * owning screen once they are deleted or being destroyed. RowSource is both data source and
 * delegate, has hooks for heights, header views and extra cell content, and counts requests, cells
 * made, scroll reports and selections.
 */
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <functional>

#include "platform/widgets/TableView.h"
#include "tests/support/platform/Finger.h"

using platform::IndexPath;
using platform::TableView;
using platform::TableViewCell;
using platform::TableViewDataSource;
using platform::TableViewDelegate;

namespace {

// A screen's list: sections of numbered rows, recycled cells labelled "section/row".
class RowSource : public QObject, public TableViewDataSource, public TableViewDelegate {
public:
    // One section of 10000 rows by default; each entry is one section's row count.
    QList<int> rows{10000};
    QStringList titles;
    // Optional hooks. When a hook is empty the base delegate's answer is used (rows are 44 high in
    // these checks), and no header view is given.
    std::function<qreal(const IndexPath&)> rowHeight;
    std::function<QWidget*(int)> headerView;
    std::function<qreal(int)> headerHeight;
    std::function<void(TableViewCell*, const IndexPath&)> decorate;
    int cellRequests = 0;
    int cellsMade = 0;
    int scrolls = 0;
    QList<IndexPath> selected;
    QList<int> offsets; // content offset at each scroll report

    int numberOfSectionsInTableView(TableView*) override { return int(rows.size()); }
    // value() yields 0 for a section past the end of the list.
    int numberOfRowsInSection(TableView*, int section) override { return rows.value(section); }
    TableViewCell* cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override {
        ++cellRequests;
        // A cell is made only when the table has none pooled under "Row". cellsMade counts those,
        // and cellRequests counts every call.
        TableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(QStringLiteral("Row"));
        if (!cell) {
            cell = new TableViewCell(TableViewCell::CellStyle::Default, QStringLiteral("Row"));
            ++cellsMade;
        }
        // The text is set on every call, because a recycled cell still shows the row it served
        // before.
        cell->textLabel()->setText(label(indexPath));
        if (decorate)
            decorate(cell, indexPath);
        return cell;
    }
    // A missing or empty title gives an empty string, and such sections get no header height (see
    // the row rects below).
    QString titleForHeaderInSection(TableView*, int section) override { return titles.value(section); }
    qreal heightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override {
        return rowHeight ? rowHeight(indexPath)
                         : TableViewDelegate::heightForRowAtIndexPath(tableView, indexPath);
    }
    qreal heightForHeaderInSection(TableView* tableView, int section) override {
        return headerHeight ? headerHeight(section)
                            : TableViewDelegate::heightForHeaderInSection(tableView, section);
    }
    QWidget* viewForHeaderInSection(TableView*, int section) override {
        return headerView ? headerView(section) : nullptr;
    }
    void didSelectRowAtIndexPath(TableView*, const IndexPath& indexPath) override {
        selected.append(indexPath);
    }
    // Only the vertical offset is kept, one entry per scroll report.
    void scrollViewDidScroll(TableView* tableView) override {
        ++scrolls;
        offsets.append(tableView->contentOffset().y());
    }

    static QString label(const IndexPath& indexPath) {
        return QStringLiteral("%1/%2").arg(indexPath.section).arg(indexPath.row);
    }
};

// Counts every call that reaches it, also after it is gone.
int g_goneDelegateCalls = 0;

class CountingDelegate : public QObject, public TableViewDelegate {
public:
    // Rows 50 high instead of the 44 default, so the row rects show whether this delegate is still
    // asked.
    qreal heightForRowAtIndexPath(TableView*, const IndexPath&) override {
        ++g_goneDelegateCalls;
        return 50;
    }
    void willDisplayCell(TableView*, TableViewCell*, const IndexPath&) override { ++g_goneDelegateCalls; }
    void didSelectRowAtIndexPath(TableView*, const IndexPath&) override { ++g_goneDelegateCalls; }
    void scrollViewDidScroll(TableView*) override { ++g_goneDelegateCalls; }
};

// A screen that is its table's data source and delegate and owns the table as a child.
int g_callsWhileDying = 0;

// As the table's parent, the screen has the table deleted after its own destructor body has run.
// dying marks that span, and note counts any table callback that arrives during it.
class ListScreen : public QWidget, public TableViewDataSource, public TableViewDelegate {
public:
    ListScreen() : table(new TableView(this)) {
        table->setGeometry(0, 0, 320, 400);
        table->setDataSource(this);
        table->setDelegate(this);
        table->reloadData();
    }
    ~ListScreen() override { dying = true; }
    int numberOfRowsInSection(TableView*, int) override { return note(100); }
    TableViewCell* cellForRowAtIndexPath(TableView* tableView, const IndexPath&) override {
        note(0);
        TableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(QStringLiteral("c"));
        return cell ? cell : new TableViewCell(TableViewCell::CellStyle::Default, QStringLiteral("c"));
    }
    void willDisplayCell(TableView*, TableViewCell*, const IndexPath&) override { note(0); }
    void scrollViewDidScroll(TableView*) override { note(0); }

    TableView* table;

private:
    // Returns its argument, so a callback can wrap its answer in it.
    int note(int value) {
        if (dying)
            ++g_callsWhileDying;
        return value;
    }
    bool dying = false;
};

// Counts the shown direct child cells; the first check expects 11 of these while allowing up to 13
// cells in all.
int liveCells(TableView& table) {
    int count = 0;
    for (TableViewCell* cell : table.findChildren<TableViewCell*>(Qt::FindDirectChildrenOnly)) {
        if (!cell->isHidden())
            ++count;
    }
    return count;
}

void dragTable(QWidget* pressOn, QPoint pressAt, TableView& table, QPoint travel) {
    // As in the scroll view checks: the press goes to the given widget, then ten equal moves and
    // the release go to the table.
    const QPoint start = table.mapFromGlobal(pressOn->mapToGlobal(pressAt));
    QTest::mousePress(pressOn, Qt::LeftButton, {}, pressAt);
    const int steps = 10;
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(&table, start + travel * i / steps);
    QTest::mouseRelease(&table, Qt::LeftButton, {}, start + travel);
}

} // namespace

class TableViewTest : public QObject {
    Q_OBJECT

private slots:
    void onlyRowsInSightExistAndAreRecycled();
    void tapsSelectTheRowTapped_data();
    void tapsSelectTheRowTapped();
    void rowRectsFollowHeights_data();
    void rowRectsFollowHeights();
    void headersStayOnTopOnlyInPlainStyle_data();
    void headersStayOnTopOnlyInPlainStyle();
    void dragScrollsWithoutSelecting();
    void windowDragOutlivesThePressedRow();
    void dragPastTheTopSpringsBack_data();
    void dragPastTheTopSpringsBack();
    void unsizedFooterTakesNoRoomAndOverScrollsComeBack_data();
    void unsizedFooterTakesNoRoomAndOverScrollsComeBack();
    void destroyedDelegateIsNotCalled();
    void dyingOwnerIsNotCalled();
    void reloadAsksAgainAndClearsSelection();
    void rightAlignedValuesFitTheirNewText_data();
    void rightAlignedValuesFitTheirNewText();
};

void TableViewTest::onlyRowsInSightExistAndAreRecycled() {
    RowSource source;
    TableView table;
    table.resize(320, 480);
    table.setDataSource(&source);
    table.setDelegate(&source);
    table.show();

    // 480 / 44: rows 0..10 are in sight.
    QCOMPARE(table.indexPathsForVisibleRows().size(), 11);
    QCOMPARE(table.indexPathsForVisibleRows().first(), (IndexPath{0, 0}));
    QCOMPARE(source.cellRequests, 11);
    QCOMPARE(liveCells(table), 11);
    // 10000 rows of 44 make 440000 of content.
    QCOMPARE(table.contentSize(), QSize(320, 440000));

    // Scroll 100 rows down in small steps: each row that comes into sight is asked for once and
    // recycled cells carry it.
    for (int y = 11; y <= 4400; y += 11)
        table.setContentOffset(QPoint(0, y));
    QCOMPARE(table.contentOffset(), QPoint(0, 4400));
    // 400 steps of 11 px reach 4400, which is 100 rows. Rows 11 to 110 each come into sight once,
    // giving 11 + 100 requests.
    QCOMPARE(source.cellRequests, 111);
    // Part-way between rows, 12 are in sight (at 11 px, rows 0 to 11), so up to 12 cells can be in
    // use at once.
    QVERIFY2(source.cellsMade <= 12, qPrintable(QString::number(source.cellsMade)));
    QCOMPARE(liveCells(table), 11);
    QVERIFY(table.findChildren<TableViewCell*>().size() <= 13);
    // One scroll report for each setContentOffset call.
    QCOMPARE(source.scrolls, 400);

    const QList<IndexPath> rows = table.indexPathsForVisibleRows();
    QCOMPARE(rows.first(), (IndexPath{0, 100}));
    QCOMPARE(rows.last(), (IndexPath{0, 110}));
    for (const IndexPath& indexPath : rows) {
        TableViewCell* cell = table.cellForRowAtIndexPath(indexPath);
        QVERIFY(cell);
        QCOMPARE(cell->textLabel()->text(), RowSource::label(indexPath));
        // Cells sit in the view's coordinates: each is its row rect moved up by the 4400 offset.
        QCOMPARE(cell->geometry(), table.rectForRowAtIndexPath(indexPath).translated(0, -4400));
        QCOMPARE(table.indexPathForCell(cell), indexPath);
    }
    // Row 99 ends at 4400, just above sight, so it has no cell.
    QCOMPARE(table.cellForRowAtIndexPath(IndexPath{0, 99}), nullptr);

    // A jump to the end builds only the last screenful.
    const int before = source.cellRequests;
    table.setContentOffset(QPoint(0, 10'000'000));
    // Clamped to 440000 - 480 = 439520, which leaves rows 9989 to 9999 in sight and needs 11
    // requests.
    QCOMPARE(table.contentOffset(), QPoint(0, 440000 - 480));
    QCOMPARE(table.indexPathsForVisibleRows().last(), (IndexPath{0, 9999}));
    QCOMPARE(source.cellRequests - before, 11);
    QVERIFY(table.findChildren<TableViewCell*>().size() <= 13);
    QCOMPARE(table.cellForRowAtIndexPath(IndexPath{0, 9999})->textLabel()->text(), QStringLiteral("0/9999"));
}

void TableViewTest::tapsSelectTheRowTapped_data() {
    QTest::addColumn<IndexPath>("row");
    QTest::addColumn<bool>("byMouse");
    // Each row is tried twice: through tapRowAtIndexPath and through a real click on its cell. The
    // test uses row counts {3, 0, 5, 2}, so section 1 is empty.
    const QList<std::pair<const char*, IndexPath>> rows{
        {"first row", {0, 0}},
        {"end of first section", {0, 2}},
        {"after an empty section", {2, 0}},
        {"middle of a section", {2, 3}},
        {"last row", {3, 1}},
    };
    for (const auto& [name, row] : rows) {
        QTest::addRow("%s, seam", name) << row << false;
        QTest::addRow("%s, mouse", name) << row << true;
    }
}

void TableViewTest::tapsSelectTheRowTapped() {
    QFETCH(IndexPath, row);
    QFETCH(bool, byMouse);
    RowSource source;
    source.rows = {3, 0, 5, 2};
    source.titles = {QStringLiteral("A"), QString(), QStringLiteral("C"), QStringLiteral("D")};
    TableView table;
    // Only 150 high, so most rows start out of sight.
    table.resize(320, 150);
    table.setDataSource(&source);
    table.setDelegate(&source);
    table.show();

    if (byMouse) {
        // The row is brought to the bottom edge first, so its cell exists to be clicked.
        table.scrollToRowAtIndexPath(row, TableView::ScrollPosition::Bottom);
        TableViewCell* cell = table.cellForRowAtIndexPath(row);
        QVERIFY(cell);
        QTest::mouseClick(cell->textLabel(), Qt::LeftButton);
    } else {
        QVERIFY(table.tapRowAtIndexPath(row));
        // tapRowAtIndexPath also brings the row into sight.
        QVERIFY(table.indexPathsForVisibleRows().contains(row));
    }
    QCOMPARE(source.selected, QList<IndexPath>{row});
    QCOMPARE(table.indexPathForSelectedRow(), row);
    QVERIFY(table.cellForRowAtIndexPath(row)->isSelected());

    table.deselectRowAtIndexPath(row, true);
    QCOMPARE(table.indexPathForSelectedRow(), std::nullopt);
    QVERIFY(!table.cellForRowAtIndexPath(row)->isSelected());
    QVERIFY(!table.tapRowAtIndexPath(IndexPath{1, 0})); // the empty section has no rows
    // The failed tap never reached the delegate.
    QCOMPARE(source.selected.size(), 1);
}

void TableViewTest::rowRectsFollowHeights_data() {
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("tableHeader");
    QTest::addColumn<bool>("halfPoints");
    QTest::addColumn<IndexPath>("row");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("contentHeight");

    // Row r is 20 + 10 r high; titled sections get 22-high headers; a 30-high table header on top.
    const QList<int> rows{3, 2};
    const QStringList titles{QStringLiteral("A"), QStringLiteral("B")};
    // A 30-high table header plus a 22-high title puts row 0 at 52. The content is 30 + 22 + 90 +
    // 22 + 50 = 214.
    QTest::newRow("first row below header and title")
        << rows << titles << 30 << false << IndexPath{0, 0} << QRect(0, 52, 320, 20) << 214;
    // Row 2 starts at 52 + 20 + 30 = 102 and is 20 + 10 × 2 = 40 high.
    QTest::newRow("third row") << rows << titles << 30 << false << IndexPath{0, 2} << QRect(0, 102, 320, 40)
                               << 214;
    // Section 0's rows end at 142, and section 1's 22-high title follows.
    QTest::newRow("second section after its title")
        << rows << titles << 30 << false << IndexPath{1, 0} << QRect(0, 164, 320, 20) << 214;
    // With no titles and no table header, section 0 is 20 + 30 + 40 = 90 high, section 1's row 1
    // starts at 90 + 20 = 110, and the content is 140.
    QTest::newRow("untitled sections, no header")
        << rows << QStringList() << 0 << false << IndexPath{1, 1} << QRect(0, 110, 320, 30) << 140;
    // 107.5 each: edges are rounded so rows tile without gaps.
    QTest::newRow("half points, first")
        << QList<int>{4} << QStringList() << 0 << true << IndexPath{0, 0} << QRect(0, 0, 320, 108) << 430;
    // 107.5 to 215 rounds to 108 to 215, so 107 high; four rows make 430.
    QTest::newRow("half points, second")
        << QList<int>{4} << QStringList() << 0 << true << IndexPath{0, 1} << QRect(0, 108, 320, 107) << 430;
}

void TableViewTest::rowRectsFollowHeights() {
    QFETCH(QList<int>, rows);
    QFETCH(QStringList, titles);
    QFETCH(int, tableHeader);
    QFETCH(bool, halfPoints);
    QFETCH(IndexPath, row);
    QFETCH(QRect, rect);
    QFETCH(int, contentHeight);

    RowSource source;
    source.rows = rows;
    source.titles = titles;
    source.rowHeight = [halfPoints](const IndexPath& indexPath) {
        return halfPoints ? 107.5 : 20.0 + 10 * indexPath.row;
    };
    TableView table;
    table.resize(320, 100);
    if (tableHeader > 0) {
        auto* header = new QLabel(QStringLiteral("header"));
        header->resize(100, tableHeader);
        table.setTableHeaderView(header);
    }
    table.setDataSource(&source);
    table.setDelegate(&source);
    table.show();

    QCOMPARE(table.rectForRowAtIndexPath(row), rect);
    QCOMPARE(table.contentSize().height(), contentHeight);
    // rect.bottom() is the row's last pixel line and still belongs to that row.
    QCOMPARE(table.indexPathForRowAtPoint(rect.center()), row);
    QCOMPARE(table.indexPathForRowAtPoint(QPoint(5, rect.bottom())), row);
    // A row past its section's end has an empty rect.
    QCOMPARE(table.rectForRowAtIndexPath(IndexPath{row.section, row.row + 100}), QRect());

    table.scrollToRowAtIndexPath(row, TableView::ScrollPosition::Bottom);
    // Bottom puts the row's lower edge on the view's. For example the third row ends at 142, so
    // the offset is 142 - 100 = 42; rows that already fit give 0.
    const int offset = std::max(0, rect.bottom() + 1 - table.height());
    QCOMPARE(table.contentOffset(), QPoint(0, offset));
    QCOMPARE(table.cellForRowAtIndexPath(row)->geometry(), rect.translated(0, -offset));
}

void TableViewTest::headersStayOnTopOnlyInPlainStyle_data() {
    QTest::addColumn<TableView::Style>("style");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("headerTop"); // of section 1's header in the view; -1: not in sight
    QTest::addColumn<int>("firstHeaderTop");

    // Sections of 10 rows of 44 under 30-high headers: section 1's header starts at 470.
    QTest::newRow("plain, inside section 1") << TableView::Style::Plain << 600 << 0 << -1;
    // At offset 930, section 2's header is at 940 - 930 = 10, so section 1's pinned header is
    // pushed up to 10 - 30 = -20.
    QTest::newRow("plain, header pushed by the next") << TableView::Style::Plain << 930 << -20 << -1;
    // Before section 1, its header sits at 470 - 200 = 270 and section 0's header is pinned at 0.
    QTest::newRow("plain, before section 1") << TableView::Style::Plain << 200 << 270 << 0;
    // Grouped headers scroll with their rows. At 600, section 1's header spans -130 to -100 and is
    // out of sight; section 0's is at -600 or -200 and never shows.
    QTest::newRow("grouped, inside section 1") << TableView::Style::Grouped << 600 << -1 << -1;
    QTest::newRow("grouped, before section 1") << TableView::Style::Grouped << 200 << 270 << -1;
}

void TableViewTest::headersStayOnTopOnlyInPlainStyle() {
    QFETCH(TableView::Style, style);
    QFETCH(int, offset);
    QFETCH(int, headerTop);
    QFETCH(int, firstHeaderTop);

    RowSource source;
    source.rows = QList<int>(50, 10);
    source.headerHeight = [](int) { return 30; };
    // A QPointer turns null when its header is deleted, so survivors can be counted afterwards.
    QList<QPointer<QWidget>> made;
    source.headerView = [&made](int section) {
        auto* header = new QLabel(QStringLiteral("H%1").arg(section));
        header->setObjectName(QStringLiteral("H%1").arg(section));
        made.append(header);
        return header;
    };
    TableView table(style);
    table.resize(320, 300);
    table.setDataSource(&source);
    table.setDelegate(&source);
    table.show();
    table.setContentOffset(QPoint(0, offset));

    auto header = [&table](int section) {
        auto* view = table.findChild<QWidget*>(QStringLiteral("H%1").arg(section));
        // A hidden header counts as not in sight.
        return view && !view->isHidden() ? view : nullptr;
    };
    QWidget* second = header(1);
    QCOMPARE(second ? second->y() : -1, headerTop);
    QWidget* first = header(0);
    QCOMPARE(first ? first->y() : -1, firstHeaderTop);

    // A tap on a header that covers a row selects nothing.
    if (second && second->y() >= 0) {
        QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(source.selected.isEmpty());
    }

    // Scrolling through every section keeps only the headers in sight; the others are deleted.
    for (int y = 0; y < 50 * 470; y += 40)
        table.setContentOffset(QPoint(0, y));
    // Deletions posted with deleteLater run only when DeferredDelete events are delivered. They
    // are flushed before and after processEvents, so any posted in between go as well.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int alive = 0;
    for (const QPointer<QWidget>& view : made)
        alive += view ? 1 : 0;
    // 50 sections of 470 make 23500 of content, and 40 px steps bring every header into sight at
    // some point. So at least 50 were made, and at most 3 may outlive the scroll.
    QVERIFY2(alive <= 3, qPrintable(QString::number(alive)));
    QVERIFY(made.size() >= 50);
}

void TableViewTest::dragScrollsWithoutSelecting() {
    RowSource source;
    source.rows = {100};
    QList<QPointer<QPushButton>> buttons;
    source.decorate = [&buttons](TableViewCell* cell, const IndexPath&) {
        // A recycled cell keeps its button, so one is added only to a cell that has none.
        if (!cell->contentView()->findChild<QPushButton*>()) {
            auto* button = new QPushButton(QStringLiteral("go"), cell->contentView());
            button->setGeometry(200, 5, 80, 34);
            button->show();
            buttons.append(button);
        }
    };
    TableView table;
    table.resize(320, 400);
    table.setDataSource(&source);
    table.setDelegate(&source);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));

    // A drag that starts on a row's label scrolls by the distance moved and selects nothing.
    TableViewCell* cell = table.cellForRowAtIndexPath(IndexPath{0, 2});
    dragTable(cell->textLabel(), QPoint(20, 20), table, QPoint(0, -100));
    // Row 2 sits at 88 to 132. Pulling 100 up moves the offset by exactly 100.
    QCOMPARE(table.contentOffset(), QPoint(0, 100));
    QVERIFY(source.selected.isEmpty());
    QVERIFY(!table.isDragging());

    // A drag that starts on a button in a row scrolls too, and the button does not click.
    QPushButton* button =
        table.cellForRowAtIndexPath(IndexPath{0, 5})->contentView()->findChild<QPushButton*>();
    QVERIFY(button);
    QSignalSpy clicked(button, &QPushButton::clicked);
    // Row 5's button starts at 220 + 5 - 100 = 125 in the view; 60 more up gives an offset of 160.
    dragTable(button, QPoint(10, 10), table, QPoint(0, -60));
    QCOMPARE(table.contentOffset(), QPoint(0, 160));
    QCOMPARE(clicked.count(), 0);
    QVERIFY(!button->isDown());
    QVERIFY(source.selected.isEmpty());

    // A sideways drag is left to the row (a swipe), and the table stays.
    dragTable(table.cellForRowAtIndexPath(IndexPath{0, 6})->textLabel(), QPoint(20, 20), table,
              QPoint(-80, 5));
    QCOMPARE(table.contentOffset(), QPoint(0, 160));

    // A click on the button is the button's, a click beside it selects the row.
    QPushButton* visibleButton =
        table.cellForRowAtIndexPath(IndexPath{0, 6})->contentView()->findChild<QPushButton*>();
    QSignalSpy clickedAgain(visibleButton, &QPushButton::clicked);
    // Row 6 is fully in sight, at 264 - 160 = 104.
    QTest::mouseClick(visibleButton, Qt::LeftButton);
    QCOMPARE(clickedAgain.count(), 1);
    QVERIFY(source.selected.isEmpty());
    QTest::mouseClick(table.cellForRowAtIndexPath(IndexPath{0, 6})->textLabel(), Qt::LeftButton);
    QCOMPARE(source.selected, QList<IndexPath>{(IndexPath{0, 6})});

    // The wheel scrolls as well.
    QWheelEvent wheel(QPointF(100, 100), table.mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&table, &wheel);
    // One notch, -120, scrolls by 60.
    QCOMPARE(table.contentOffset(), QPoint(0, 220));

    // Without scrolling, drags do nothing and taps still select.
    table.setScrollEnabled(false);
    dragTable(table.cellForRowAtIndexPath(IndexPath{0, 8})->textLabel(), QPoint(20, 20), table,
              QPoint(0, -100));
    // With scrolling disabled the drag leaves the offset at 220.
    QCOMPARE(table.contentOffset(), QPoint(0, 220));
    QVERIFY(table.tapRowAtIndexPath(IndexPath{0, 9}));
    QCOMPARE(source.selected.last(), (IndexPath{0, 9}));
}

void TableViewTest::windowDragOutlivesThePressedRow() {
    // Through the window, as the platform delivers it: the row under the press scrolls away and is
    // recycled while the drag goes on.
    RowSource source;
    source.rows = {200};
    QWidget window;
    window.resize(320, 400);
    auto* table = new TableView(&window);
    table->setGeometry(window.rect());
    table->setDataSource(&source);
    table->setDelegate(&source);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    testsupport::Finger finger(&window, QPoint(60, 20));
    // Row 0 was under the press. At offset 300 it is out of sight and its cell may serve another
    // row, yet the drag goes on.
    finger.moveBy(QPoint(0, -300));
    QVERIFY(table->isDragging());
    QCOMPARE(table->contentOffset(), QPoint(0, 300));
    QVERIFY(!table->indexPathsForVisibleRows().contains(IndexPath{0, 0}));
    finger.lift();
    QVERIFY(!table->isDragging());
    // The drag is over and the offset stays where the finger left it.
    QCOMPARE(table->contentOffset(), QPoint(0, 300));
    QVERIFY(source.selected.isEmpty());

    // A tap through the window selects the row under it.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(60, 20));
    QCOMPARE(source.selected, QList<IndexPath>{(IndexPath{0, 7})}); // (300 + 20) / 44
}

void TableViewTest::dragPastTheTopSpringsBack_data() {
    QTest::addColumn<bool>("bounces");
    QTest::addColumn<int>("lowest");
    // From offset 40, a 140 pull down goes 100 past the top. With bounces it shows as -50, half of
    // that.
    QTest::newRow("bounces") << true << -50;
    QTest::newRow("no bounce") << false << 0;
}

void TableViewTest::dragPastTheTopSpringsBack() {
    QFETCH(bool, bounces);
    QFETCH(int, lowest);
    RowSource source;
    source.rows = {30};
    TableView table;
    table.resize(320, 400);
    table.setBounces(bounces);
    table.setDataSource(&source);
    table.setDelegate(&source);
    table.show();
    table.setContentOffset(QPoint(0, 40));
    source.offsets.clear();

    dragTable(&table, QPoint(100, 100), table, QPoint(0, 140));
    // The lowest offset reported during the drag.
    QCOMPARE(*std::min_element(source.offsets.begin(), source.offsets.end()), lowest);
    // Either way the drag ends at the top, and the last report is 0.
    QCOMPARE(table.contentOffset(), QPoint(0, 0));
    QCOMPARE(source.offsets.last(), 0);
    QVERIFY(source.selected.isEmpty());
}

void TableViewTest::unsizedFooterTakesNoRoomAndOverScrollsComeBack_data() {
    QTest::addColumn<int>("rows");
    QTest::newRow("rows that fit") << 5;
    QTest::newRow("rows that scroll") << 30;
}

void TableViewTest::unsizedFooterTakesNoRoomAndOverScrollsComeBack() {
    // A screen's list ends with a footer nobody sized, to hide the empty rows' separators.
    QFETCH(int, rows);
    RowSource source;
    source.rows = {rows};
    QWidget window;
    window.resize(320, 400);
    auto* table = new TableView(&window);
    table->setGeometry(window.rect());
    // A plain QWidget with no size given.
    table->setTableFooterView(new QWidget);
    table->setDataSource(&source);
    table->setDelegate(&source);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(table->tableFooterView()->height(), 0);
    QCOMPARE(table->contentSize(), QSize(320, rows * 44));
    // 5 rows are 220 high and fit, so max is 0; 30 rows are 1320 high, so max is 920.
    const int max = std::max(0, rows * 44 - 400);

    // The rows fill the view from its top edge down to the view's bottom or the last row.
    auto rowsInView = [&] {
        int top = 400;
        int bottom = 0;
        for (TableViewCell* cell : table->visibleCells()) {
            top = std::min(top, cell->geometry().top());
            bottom = std::max(bottom, cell->geometry().bottom() + 1);
        }
        // Cells must cover from the top edge down to the view's bottom or the content's end,
        // whichever comes first.
        return top <= 0 && bottom >= std::min(400, rows * 44);
    };
    QVERIFY(rowsInView());

    // A finger drags far down, then far up past the other end, and lets go.
    testsupport::Finger finger(&window, QPoint(160, 200));
    finger.moveBy(QPoint(0, 600));
    QVERIFY(table->contentOffset().y() < 0);
    // This is 1000 up from where the finger began, far past the bottom limit.
    finger.moveBy(QPoint(0, -1600));
    QVERIFY(table->contentOffset().y() > max);
    finger.lift();
    // Letting go settles on the bottom limit.
    QCOMPARE(table->contentOffset(), QPoint(0, max));
    QVERIFY(rowsInView());

    // The wheel stops at either end.
    auto wheel = [&](int angle) {
        QWheelEvent event(QPointF(160, 200), table->mapToGlobal(QPointF(160, 200)), QPoint(), QPoint(0, angle),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(table, &event);
    };
    // Twenty notches up reach the top from any offset here.
    wheel(120 * 20);
    QCOMPARE(table->contentOffset(), QPoint(0, 0));
    QVERIFY(rowsInView());
    // Fifty notches down reach the bottom limit.
    wheel(-120 * 50);
    QCOMPARE(table->contentOffset(), QPoint(0, max));
    QVERIFY(rowsInView());
    QVERIFY(source.selected.isEmpty());
}

void TableViewTest::destroyedDelegateIsNotCalled() {
    RowSource source;
    source.rows = {100};
    auto* delegate = new CountingDelegate;
    TableView table;
    table.resize(320, 400);
    table.setDataSource(&source);
    table.setDelegate(delegate);
    table.show();
    // Row 1 starts at 50, so the delegate's height is in use.
    QCOMPARE(table.rectForRowAtIndexPath(IndexPath{0, 1}), QRect(0, 50, 320, 50));
    QVERIFY(g_goneDelegateCalls > 0);

    delete delegate;
    // Reset after the deletion, so only calls into the deleted delegate could raise it.
    g_goneDelegateCalls = 0;
    table.setContentOffset(QPoint(0, 300));
    // The tap still succeeds with no delegate left to tell.
    QVERIFY(table.tapRowAtIndexPath(IndexPath{0, 20}));
    table.reloadData();
    QCOMPARE(table.rectForRowAtIndexPath(IndexPath{0, 1}), QRect(0, 44, 320, 44)); // default height again
    dragTable(&table, QPoint(100, 200), table, QPoint(0, -50));
    QCOMPARE(g_goneDelegateCalls, 0);
    QCOMPARE(table.delegate(), nullptr);

    // Without its data source the table is empty.
    auto* gone = new RowSource;
    table.setDataSource(gone);
    table.reloadData();
    // 10000 is RowSource's default single section.
    QCOMPARE(table.numberOfRowsInSection(0), 10000);
    delete gone;
    table.reloadData();
    // With the data source deleted, reload finds no sections and builds no cells.
    QCOMPARE(table.numberOfSections(), 0);
    QVERIFY(table.visibleCells().isEmpty());
}

void TableViewTest::dyingOwnerIsNotCalled() {
    g_callsWhileDying = 0;
    auto* screen = new ListScreen;
    screen->resize(320, 400);
    screen->show();
    // Scrolled so that cells exist and are in use when the screen goes.
    screen->table->setContentOffset(QPoint(0, 200));
    QVERIFY(!screen->table->visibleCells().isEmpty());
    delete screen;
    // No table callback reached the screen after its destructor began.
    QCOMPARE(g_callsWhileDying, 0);
}

void TableViewTest::reloadAsksAgainAndClearsSelection() {
    RowSource source;
    source.rows = {5};
    TableView table;
    table.resize(320, 400);
    table.setDataSource(&source);
    table.setDelegate(&source);
    table.show();
    // After the first layout all five cells are in use, so the pool is empty.
    QCOMPARE(table.dequeueReusableCellWithIdentifier(QStringLiteral("Row")), nullptr);
    table.selectRowAtIndexPath(IndexPath{0, 3});
    QVERIFY(source.selected.isEmpty()); // selecting by code does not tell the delegate
    QVERIFY(table.cellForRowAtIndexPath(IndexPath{0, 3})->isSelected());

    source.rows = {2, 1};
    const int before = source.cellRequests;
    table.reloadData();
    QCOMPARE(table.indexPathForSelectedRow(), std::nullopt);
    // Two sections of 2 and 1 rows, all of them in sight.
    QCOMPARE(table.indexPathsForVisibleRows(), (QList<IndexPath>{{0, 0}, {0, 1}, {1, 0}}));
    QCOMPARE(source.cellRequests - before, 3);
    QCOMPARE(source.cellsMade, 5); // the earlier cells came back from the pool
    for (TableViewCell* cell : table.visibleCells())
        QVERIFY(!cell->isSelected());
    QCOMPARE(table.cellForRowAtIndexPath(IndexPath{1, 0})->textLabel()->text(), QStringLiteral("1/0"));
}

namespace {
// Rows of a title and a right-aligned value (a points history: "签到" "+20").
class ValueRows : public QObject, public TableViewDataSource, public TableViewDelegate {
public:
    QStringList values;
    int numberOfRowsInSection(TableView*, int) override { return int(values.size()); }
    // Value1 cells carry a detail label for the right-aligned value.
    TableViewCell* cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override {
        TableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(QStringLiteral("Value"));
        if (!cell)
            cell = new TableViewCell(TableViewCell::CellStyle::Value1, QStringLiteral("Value"));
        cell->textLabel()->setText(QStringLiteral("签到"));
        cell->detailTextLabel()->setText(values.value(indexPath.row));
        return cell;
    }
};
} // namespace

void TableViewTest::rightAlignedValuesFitTheirNewText_data() {
    QTest::addColumn<QStringList>("before"); // empty: the table is filled before it first shows
    QTest::addColumn<QStringList>("after");
    QTest::newRow("recycled, longer") << QStringList{"75", "1"} << QStringList{"+20", "+1000"};
    QTest::newRow("recycled, shorter") << QStringList{"+1000"} << QStringList{"5"};
    QTest::newRow("filled before shown") << QStringList{} << QStringList{"+20", "75"};
}

void TableViewTest::rightAlignedValuesFitTheirNewText() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    ValueRows rows;
    TableView table;
    table.resize(320, 400);
    // With no before list, the after values are the first and only load.
    rows.values = before.isEmpty() ? after : before;
    table.setDataSource(&rows);
    table.setDelegate(&rows);
    // Shown and settled first so the cells exist, then reloaded with new values so those cells are
    // recycled.
    if (!before.isEmpty()) {
        table.show();
        QCoreApplication::processEvents();
        rows.values = after;
        table.reloadData();
    }
    table.show();
    QCoreApplication::processEvents();
    for (int row = 0; row < after.size(); ++row) {
        QLabel* value = table.cellForRowAtIndexPath(IndexPath{0, row})->detailTextLabel();
        QCOMPARE(value->text(), after.at(row));
        // The value label fits its current text within 8 px: it is neither left at its old width
        // nor cut short.
        const int needed = value->fontMetrics().horizontalAdvance(value->text());
        QVERIFY2(value->width() >= needed && value->width() <= needed + 8,
                 qPrintable(QStringLiteral("%1 wide for %2").arg(value->width()).arg(needed)));
        // 320 - 15 - 1 = 304 puts the right edge 15 px from the right of the 320-wide table, since
        // right() is the last pixel column.
        QCOMPARE(value->geometry().right(), 320 - 15 - 1);
    }
}

QTEST_MAIN(TableViewTest)
#include "tst_tableview.moc"
