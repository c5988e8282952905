// The five-tab shell: its own bar, selection by tap and by index, hiding and showing by notification.
#include "core/tabshell/HomeTabVC.h"
#include "core/Events.h"
#include "core/tabshell/TabBarItem.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Window.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/Ui.h"

#include <QtTest>
#include <memory>

using testsupport::Ui;

namespace {
// Counts viewDidAppear calls, so tests can tell which tab's screen was really shown and how often.
class CountingScreen : public platform::ViewController {
public:
    int appeared = 0;

protected:
    // The animated flag is ignored; every appearance adds one.
    void viewDidAppear(bool) override { ++appeared; }
};
} // namespace

// The Window owns the shell once it becomes the root, so cleanup's window.reset destroys the shell
// and its tabs too.
class TabShellTest : public QObject {
    Q_OBJECT

    std::unique_ptr<platform::Window> window;
    // Screens of the latest makeShell in tab order; index i is the content of tab i.
    QList<CountingScreen*> screens;

    // Builds a 320 x 568 window with a HomeTabVC of `tabs` CountingScreens; tab i uses picture i
    // and its "_pre" selected picture, so `tabs` may not exceed the six names in pics.
    HomeTabVC* makeShell(int tabs) {
        window = std::make_unique<platform::Window>(QRect(0, 0, 320, 568));
        auto* shell = new HomeTabVC;
        // Sizing the shell's view to the window gives the bar geometry below its 568-point
        // reference height.
        shell->view()->resize(320, 568);
        // Cleared so screens indexes line up with the new shell's tabs.
        screens.clear();
        QList<LSLTabPrivate> list;
        const QStringList pics{"tab_yinyang", "tab_jianyi", "tab_home", "tab_yongyao", "tab_geren", "tab_extra"};
        for (int i = 0; i < tabs; ++i) {
            auto* s = new CountingScreen;
            s->setObjectName(QStringLiteral("screen%1").arg(i));
            screens.append(s);
            list.append({pics.at(i), pics.at(i) + "_pre", s});
        }
        shell->setViewControllers(list);
        window->setRootViewController(shell);
        // Showing the window makes the selected tab appear, which gives it its first
        // viewDidAppear.
        window->makeKeyAndVisible();
        return shell;
    }
    // Bar buttons are found by tag, which is one-based (tag 3 is index 2); nullptr when no button
    // has the tag.
    CDButton* button(HomeTabVC* shell, int tag) {
        for (CDButton* b : shell->barButtons())
            if (b->tag() == tag)
                return b;
        return nullptr;
    }

private slots:
    void initTestCase() { testsupport::TestEnvironment::initSuite(); }
    void init() { testsupport::TestEnvironment::resetCase(); }
    void cleanup() { window.reset(); }

    void aNewShellStartsOnHome() {
        HomeTabVC* shell = makeShell(5);
        QCOMPARE(shell->selectedIndex(), 2);
        QVERIFY(button(shell, 3)->isSelected());
        QVERIFY(shell->bgView()->isVisible());
        // The bar is 58 points high and pinned to the bottom: y = 568 - 58 = 510.
        QCOMPARE(shell->bgView()->geometry(), QRect(0, 568 - 58, 320, 58));
        QCOMPARE(screens.at(2)->appeared, 1);
        QCOMPARE(screens.at(0)->appeared, 0);
        // The slots are 320 / 5 = 64 wide; the third starts at 2 * 64 = 128 and is offset (64 -
        // 44) / 2 = 10, giving x 138, y 8, size 42 x 42.
        QCOMPARE(button(shell, 3)->geometry(), QRect(2 * 64 + (64 - 44) / 2, 8, 42, 42));
        QCOMPARE(button(shell, 1)->currentTitle(), QStringLiteral("营养方案"));
        // Only the middle button has no title.
        QCOMPARE(button(shell, 3)->currentTitle(), QString());
        QCOMPARE(button(shell, 5)->currentTitle(), QStringLiteral("个人中心"));
    }

    void tappingATabSelectsItAndItsTitleColour() {
        HomeTabVC* shell = makeShell(5);
        // Tag 4 selects index 3; the old selection loses its selected state.
        QVERIFY(Ui::tap(button(shell, 4)));
        QCOMPARE(shell->selectedIndex(), 3);
        QVERIFY(button(shell, 4)->isSelected());
        QVERIFY(!button(shell, 3)->isSelected());
        QCOMPARE(button(shell, 4)->titleColorForState(platform::Button::Selected), QColor(0x2A, 0xC4, 0xFB));
        QCOMPARE(button(shell, 1)->titleColorForState(platform::Button::Normal), QColor(0x9B, 0x9B, 0x9B));
        QCOMPARE(screens.at(3)->appeared, 1);
        QVERIFY(screens.at(3)->view()->isVisible());
        // Only the selected tab's view is visible.
        QVERIFY(!screens.at(2)->view()->isVisible());
        // the bar stays above the tab's screen
        QVERIFY(Ui::tap(button(shell, 1)));
        QCOMPARE(shell->selectedIndex(), 0);
        // tapping the selected tab keeps it
        QVERIFY(Ui::tap(button(shell, 1)));
        QCOMPARE(shell->selectedIndex(), 0);
        QVERIFY(button(shell, 1)->isSelected());
    }

    void notificationsHideAndShowTheBar() {
        HomeTabVC* shell = makeShell(5);
        auto& center = platform::NotificationCenter::defaultCenter();
        // The posts act synchronously: the bar is hidden or shown before post returns.
        center.post(events::hiddenTabBar());
        QVERIFY(!shell->bgView()->isVisible());
        center.post(events::notHiddenTabBar());
        QVERIFY(shell->bgView()->isVisible());
        center.post(events::hiddenTabBar());
        // clickTabWithIndex takes a one-based index (2 selects index 1), and it shows a hidden bar
        // again.
        shell->clickTabWithIndex(2);
        QVERIFY(shell->bgView()->isVisible());
        QCOMPARE(shell->selectedIndex(), 1);
    }

    // 0 and 6 fall outside the one-based range 1 to 5.
    void unknownIndexOnlyShowsTheBar_data() {
        QTest::addColumn<int>("index");
        QTest::newRow("0") << 0;
        QTest::newRow("6") << 6;
    }
    void unknownIndexOnlyShowsTheBar() {
        QFETCH(int, index);
        HomeTabVC* shell = makeShell(5);
        platform::NotificationCenter::defaultCenter().post(events::hiddenTabBar());
        shell->clickTabWithIndex(index);
        QVERIFY(shell->bgView()->isVisible());
        // An out-of-range index only shows the bar; the selection stays at index 2.
        QCOMPARE(shell->selectedIndex(), 2);
    }

    void buttonsFollowTheNumberOfTabs_data() {
        QTest::addColumn<int>("tabs");
        QTest::addColumn<int>("buttons");
        QTest::newRow("three") << 3 << 3;
        // Six controllers still give five buttons, and three give three; in both cases index 2
        // starts selected.
        QTest::newRow("six") << 6 << 5;
    }
    void buttonsFollowTheNumberOfTabs() {
        QFETCH(int, tabs);
        QFETCH(int, buttons);
        HomeTabVC* shell = makeShell(tabs);
        QCOMPARE(shell->barButtons().size(), buttons);
        QCOMPARE(shell->selectedIndex(), 2);
    }

    // Back at a tab's root the bar shows, however the screen above was left; not while a pushed screen is
    // still on top, nor for a tab that is not the one shown.
    void theBarComesBackAtATabsRoot_data() {
        // Columns: how many screens are pushed, how the stack is unwound, whether it is the shown
        // tab's stack, and whether the bar must come back.
        QTest::addColumn<int>("pushed");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("inShownTab");
        QTest::addColumn<bool>("barShown");
        QTest::newRow("edge swipe") << 1 << "edge swipe" << true << true;
        QTest::newRow("pop") << 1 << "pop" << true << true;
        QTest::newRow("pop to root") << 2 << "pop to root" << true << true;
        QTest::newRow("new stack") << 2 << "new stack" << true << true;
        // Popping one of two pushed screens leaves one still on top, so the bar stays hidden.
        QTest::newRow("one of two popped") << 2 << "pop" << true << false;
        QTest::newRow("another tab popped") << 1 << "pop" << false << false;
    }
    void theBarComesBackAtATabsRoot() {
        QFETCH(int, pushed);
        QFETCH(QString, how);
        QFETCH(bool, inShownTab);
        QFETCH(bool, barShown);
        window = std::make_unique<platform::Window>(QRect(0, 0, 320, 568));
        auto* shell = new HomeTabVC;
        shell->view()->resize(320, 568);
        QList<LSLTabPrivate> list;
        QList<platform::NavigationController*> navs;
        const QStringList pictures{"tab_yinyang", "tab_jianyi", "tab_home", "tab_yongyao", "tab_geren"};
        for (const QString& picture : pictures) {
            // Each tab is a navigation controller whose root is a CountingScreen.
            navs.append(new platform::NavigationController(new CountingScreen));
            list.append({picture, picture + "_pre", navs.last()});
        }
        shell->setViewControllers(list);
        window->setRootViewController(shell);
        window->makeKeyAndVisible();
        // Index 2 is the selected tab; index 0 is a tab that is not shown.
        platform::NavigationController* nav = navs.at(inShownTab ? 2 : 0);
        for (int i = 0; i < pushed; ++i) {
            // Each push is preceded by the hide notification, as a pushing screen posts it.
            platform::NotificationCenter::defaultCenter().post(events::hiddenTabBar());
            nav->pushViewController(new CountingScreen, true);
        }
        QVERIFY(!shell->bgView()->isVisible());
        if (how == "edge swipe")
            QVERIFY(nav->performEdgeSwipe());
        else if (how == "pop")
            QVERIFY(nav->popViewControllerAnimated(true));
        else if (how == "pop to root")
            QCOMPARE(nav->popToRootViewControllerAnimated(true).size(), pushed);
        else
            nav->setViewControllers({new CountingScreen});
        // Lets the animated transitions finish before the bar is checked.
        Ui::processEvents();
        QCOMPARE(shell->bgView()->isVisible(), barShown);
        if (barShown) {
            // With the bar back, its buttons still work: tag 5 selects index 4.
            QVERIFY(Ui::tap(button(shell, 5)));
            QCOMPARE(shell->selectedIndex(), 4);
        }
    }

    // The image gets a 30 x 30 square centred at the top, and the title a 15-point strip at y 33
    // across the whole width.
    void tabItemLayout() {
        TabBarItem item;
        item.resize(64, 44);
        item.setNormalImage(QPixmap(10, 10));
        // (64 - 30) / 2 = 17 is the image's left edge.
        QCOMPARE(item.imageRectForContentRect(QRect(0, 0, 64, 48)), QRect((64 - 30) / 2, 0, 30, 30));
        QCOMPARE(item.titleRectForContentRect(QRect(0, 0, 64, 48)), QRect(0, 33, 64, 15));
    }
};

QTEST_MAIN(TabShellTest)
#include "tst_tabshell.moc"
