/*
 * Drives a RefreshControl on a three-row table with simulated finger pulls. A pull must pass a
 * trigger distance before release to start refreshing. While pulled, the control shows only in the
 * gap above the content. A refresh in progress ignores further pulls until endRefreshing. The
 * count of valueChanged signals stands for the number of refreshes started, and beginRefreshing
 * from code does not add to it.
 */
#include <QSignalSpy>
#include <QTest>

#include "platform/widgets/RefreshControl.h"
#include "platform/widgets/TableView.h"
#include "tests/support/platform/Finger.h"

using platform::RefreshControl;
using platform::TableView;

namespace {
class FewRows : public QObject, public platform::TableViewDataSource {
public:
    int numberOfRowsInSection(TableView*, int) override { return 3; }
    platform::TableViewCell* cellForRowAtIndexPath(TableView*, const platform::IndexPath&) override {
        return new platform::TableViewCell;
    }
};

// A table of a few rows with a refresh control, in a shown 320 x 400 window.
struct PullFixture {
    FewRows rows;
    QWidget window;
    TableView* table;
    RefreshControl* refresh;

    PullFixture() {
        window.resize(320, 400);
        table = new TableView(&window);
        table->setGeometry(window.rect());
        table->setDataSource(&rows);
        // The control is a child of the table and starts hidden.
        refresh = new RefreshControl(table);
        window.show();
    }
};
} // namespace

class RefreshControlTest : public QObject {
    Q_OBJECT

private slots:
    void pullFarEnoughRefreshes_data();
    void pullFarEnoughRefreshes();
    void refreshesOnceUntilEnded();
};

void RefreshControlTest::pullFarEnoughRefreshes_data() {
    QTest::addColumn<int>("pull");
    QTest::addColumn<bool>("refreshes");
    // The content follows at half speed past the top.
    QTest::newRow("short pull") << 100 << false;
    QTest::newRow("pull past the trigger") << 140 << true;
}

void RefreshControlTest::pullFarEnoughRefreshes() {
    QFETCH(int, pull);
    QFETCH(bool, refreshes);
    PullFixture f;
    QWidget& window = f.window;
    TableView* table = f.table;
    RefreshControl* refresh = f.refresh;
    refresh->setTitle(QStringLiteral("下拉刷新"));
    QSignalSpy changed(refresh, &RefreshControl::valueChanged);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!refresh->isVisible());

    // The finger starts at y 50, inside the table.
    testsupport::Finger finger(&window, QPoint(160, 50));
    finger.moveBy(QPoint(0, pull));
    QVERIFY(refresh->isVisible()); // in the gap above the content
    // The control's bottom edge meets the content's top, e.g. an offset of -50 puts its bottom row
    // at 49.
    QCOMPARE(refresh->geometry().bottom() + 1, -table->contentOffset().y());
    finger.lift();
    QCOMPARE(changed.count(), refreshes ? 1 : 0);
    QCOMPARE(refresh->isRefreshing(), refreshes);
    // After release the content springs back to the top and the control hides, whether or not a
    // refresh started.
    QCOMPARE(table->contentOffset(), QPoint(0, 0));
    QVERIFY(!refresh->isVisible());
}

void RefreshControlTest::refreshesOnceUntilEnded() {
    PullFixture f;
    QWidget& window = f.window;
    RefreshControl* refresh = f.refresh;
    QSignalSpy changed(refresh, &RefreshControl::valueChanged);
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // A 200-pixel pull moves the content 100, well past the trigger.
    auto pull = [&] {
        testsupport::Finger finger(&window, QPoint(160, 50));
        finger.moveBy(QPoint(0, 200));
        finger.lift();
    };
    pull();
    // This second pull lands while the first refresh still runs, so it emits nothing.
    pull();
    QCOMPARE(changed.count(), 1);
    refresh->endRefreshing();
    QVERIFY(!refresh->isRefreshing());
    pull();
    QCOMPARE(changed.count(), 2);
    // Starting a refresh from code sets the state without emitting valueChanged.
    refresh->beginRefreshing();
    QVERIFY(refresh->isRefreshing());
    QCOMPARE(changed.count(), 2);
}

QTEST_MAIN(RefreshControlTest)
#include "tst_refreshcontrol.moc"
