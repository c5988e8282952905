// Tabs: the person's choice of tab, the bar hidden or shown, and only the selected tab appearing.
#include "platform/TabBarController.h"
#include "platform/Window.h"
#include "tests/support/platform/PlatformEnvironment.h"
#include "tests/support/platform/Ui.h"
#include "tests/support/platform/WindowFixture.h"

#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using platform::TabBarController;
using platform::ViewController;
using testsupport::Ui;

namespace {
// Counts its own appear and disappear callbacks; appearances minus disappearances is 1 while the
// tab is on screen and 0 otherwise.
class Tab : public ViewController {
public:
    explicit Tab(const QString& title) {
        setTitle(title);
        setObjectName(title);
    }
    int appearances = 0;
    int disappearances = 0;

protected:
    void viewWillAppear(bool) override { ++appearances; }
    void viewWillDisappear(bool) override { ++disappearances; }
};
} // namespace

class TabBarTest : public QObject {
    Q_OBJECT

    testsupport::WindowFixture window;
    TabBarController* tabs = nullptr;
    // QPointers, so a tab deleted by the controller becomes null instead of dangling.
    QList<QPointer<Tab>> pages;

    // Lists the appeared tabs in pages order, skipping deleted ones and separated by spaces; with
    // nothing appeared it returns an empty string.
    QString shown() {
        QStringList names;
        for (const auto& p : pages)
            if (p && p->isAppeared())
                names.append(p->objectName());
        return names.join(' ');
    }

private slots:
    void initTestCase() { testsupport::PlatformEnvironment::initSuite(); }

    void init() {
        tabs = new TabBarController;
        pages = {new Tab("营养"), new Tab("建议"), new Tab("首页")};
        // Tab 0 starts selected, which the rows below take as their starting point.
        tabs->setViewControllers({pages[0], pages[1], pages[2]}, 0);
        QVERIFY(window.open(tabs));
    }

    void cleanup() { window.close(); }

    void thePersonPicksATab_data() {
        QTest::addColumn<int>("picked"); // by tapping its button; -1 none
        QTest::addColumn<int>("setByCode");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("announced");

        // Picking the tab that is already selected, or an index out of range such as 7, changes
        // nothing and announces nothing.
        QTest::newRow("tap another tab") << 2 << -1 << 2 << 1;
        QTest::newRow("tap the selected tab") << 0 << -1 << 0 << 0;
        QTest::newRow("set by code") << -1 << 1 << 1 << 1;
        QTest::newRow("out of range ignored") << -1 << 7 << 0 << 0;
    }

    void thePersonPicksATab() {
        QFETCH(int, picked);
        QFETCH(int, setByCode);
        QFETCH(int, selected);
        QFETCH(int, announced);

        QSignalSpy changed(tabs, &TabBarController::selectionChanged);
        if (picked >= 0)
            QVERIFY(Ui::tapText(tabs->tabBar(), pages[picked]->title()));
        if (setByCode >= 0)
            tabs->setSelectedIndex(setByCode);
        QCOMPARE(tabs->selectedIndex(), selected);
        QCOMPARE(tabs->selectedViewController(), pages[selected].data());
        QCOMPARE(changed.count(), announced);
        // Exactly one tab has appeared, and it is the selected one.
        QCOMPARE(shown(), pages[selected]->objectName());
        QVERIFY(pages[selected]->view()->isVisible());
        for (int i = 0; i < pages.size(); ++i) {
            // A tab that was selected before and then left counts 1 - 1 = 0, as does one never
            // shown.
            QCOMPARE(pages[i]->appearances - pages[i]->disappearances, i == selected ? 1 : 0);
            // Only tabs whose view is already loaded are checked, so calling view() here does not
            // load views that were never needed.
            if (i != selected && pages[i]->isViewLoaded())
                QVERIFY(!pages[i]->view()->isVisible());
        }
    }

    void theContentFillsWhatTheBarLeaves_data() {
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<QRect>("content");

        // The bar is 49 px high at the bottom of the 568 px window, so shown content ends at y
        // 519.
        QTest::newRow("bar shown") << false << QRect(0, 0, 320, 568 - 49);
        QTest::newRow("bar hidden") << true << QRect(0, 0, 320, 568);
    }

    void theContentFillsWhatTheBarLeaves() {
        QFETCH(bool, hidden);
        QFETCH(QRect, content);

        tabs->setTabBarHidden(hidden);
        QCOMPARE(tabs->isTabBarHidden(), hidden);
        QCOMPARE(tabs->tabBar()->isVisible(), !hidden);
        // The bar keeps its frame even while hidden; only the content grows into its space.
        QCOMPARE(tabs->tabBar()->geometry(), QRect(0, 568 - 49, 320, 49));
        QCOMPARE(pages[0]->view()->geometry(), content);
        // A tab shown later gets the same room.
        tabs->setSelectedIndex(1);
        QCOMPARE(pages[1]->view()->geometry(), content);
    }

    void replacedTabsLeaveAndGo_data() {
        QTest::addColumn<QList<int>>("kept"); // pages kept, in their new order
        QTest::addColumn<int>("initial");
        QTest::addColumn<QString>("appeared");

        // kept indexes into pages, and initial indexes into the new list. For example, {2, 0} with
        // 1 selects pages[0]; {1, 2} with 0 selects pages[1] after the selected pages[0] was
        // dropped; -1 shows no tab.
        QTest::newRow("the selected tab kept and selected") << QList<int>{2, 0} << 1 << "营养";
        QTest::newRow("the selected tab kept, another selected") << QList<int>{0, 1} << 1 << "建议";
        QTest::newRow("the selected tab dropped") << QList<int>{1, 2} << 0 << "建议";
        QTest::newRow("nothing selected") << QList<int>{0, 1, 2} << -1 << "";
    }

    void replacedTabsLeaveAndGo() {
        QFETCH(QList<int>, kept);
        QFETCH(int, initial);
        QFETCH(QString, appeared);

        QList<ViewController*> list;
        for (int i : kept)
            list.append(pages[i]);
        // Replacing the list must make the old selection disappear and the new one appear, and it
        // must delete the dropped tabs, which the checks below read.
        tabs->setViewControllers(list, initial);
        Ui::processEvents();
        QCOMPARE(shown(), appeared);
        for (int i = 0; i < 3; ++i) {
            if (!kept.contains(i)) {
                // Null through its QPointer, meaning the controller deleted the tab it no longer
                // holds.
                QVERIFY2(!pages[i], "a dropped tab is released");
                continue;
            }
            // Every kept tab is balanced: 1 if shown, 0 if not, whatever it did before the
            // replacement.
            QCOMPARE(pages[i]->appearances - pages[i]->disappearances, pages[i]->isAppeared() ? 1 : 0);
            if (pages[i]->isViewLoaded())
                QCOMPARE(pages[i]->view()->isVisible(), pages[i]->isAppeared());
        }
        // The bar holds one button per kept tab, so buttons from dropped tabs are removed.
        QCOMPARE(tabs->tabBar()->findChildren<QPushButton*>().size(), kept.size());
    }
};

QTEST_MAIN(TabBarTest)
#include "tst_tabbar.moc"
