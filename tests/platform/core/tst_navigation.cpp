// The navigation stack as the person sees it: the bar shows the top screen's item, the content lies under the
// bar or fills the screen, a swipe from the left edge goes back, and the delegate hears of every screen
// shown.
#include "platform/GestureRecognizer.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/Window.h"
#include "tests/support/platform/PlatformEnvironment.h"
#include "tests/support/platform/Ui.h"
#include "tests/support/platform/WindowFixture.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <memory>

using platform::NavigationBar;
using platform::NavigationController;
using platform::ViewController;
using testsupport::Ui;

namespace {

// Object name and title are the same string: ShowListener logs the object name, while the bar
// label is compared against the title. The new screen is handed to a controller by the caller.
ViewController* screen(const QString& title) {
    auto* s = new ViewController;
    s->setObjectName(title);
    s->setTitle(title);
    return s;
}

// Answers every should-begin question with the fixed value and counts how many times it was asked,
// so a test can tell a refusal apart from never being consulted.
class SwipeVeto : public QObject, public platform::GestureRecognizerDelegate {
public:
    explicit SwipeVeto(bool allows) : allows(allows) {}
    bool gestureRecognizerShouldBegin(platform::GestureRecognizer*) override {
        ++asked;
        return allows;
    }
    bool allows;
    int asked = 0;
};

// Records what it is told, and what the shown screen was doing at that moment.
class ShowListener : public QObject, public platform::NavigationControllerDelegate {
public:
    // The log is not owned. Each entry records whether the screen had already appeared at the
    // moment of the callback, which shows how the callback is ordered relative to the appearance
    // transition.
    explicit ShowListener(QStringList* log) : log(log) {}
    void willShowViewController(NavigationController*, ViewController* c, bool) override {
        log->append("will " + c->objectName() + (c->isAppeared() ? " appeared" : " hidden"));
    }
    void didShowViewController(NavigationController*, ViewController* c, bool) override {
        log->append("did " + c->objectName() + (c->isAppeared() ? " appeared" : " hidden"));
    }
    QStringList* log;
};

} // namespace

class NavigationTest : public QObject {
    Q_OBJECT

    testsupport::WindowFixture window;
    // Replaced by init for every case, and reassigned by theContentLiesUnderTheBarUnlessItIsHidden
    // to a controller of its own, so bar() always reads the controller that is currently shown.
    NavigationController* nav = nullptr;

    NavigationBar* bar() { return nav->navigationBar(); }
    // Null-safe; an item only counts if it is visible and sits somewhere inside the bar, so an
    // item shown elsewhere in the window fails.
    bool shownInBar(QWidget* w) { return w && w->isVisible() && bar()->isAncestorOf(w); }

private slots:
    void initTestCase() { testsupport::PlatformEnvironment::initSuite(); }

    void init() {
        nav = new NavigationController(screen("根"));
        QVERIFY(window.open(nav));
    }

    void cleanup() { window.close(); }

    void theBarShowsTheTopScreensItem_data() {
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("hidesBack");
        QTest::addColumn<bool>("leftItem");
        QTest::addColumn<bool>("rightItem");
        QTest::addColumn<bool>("titleView");
        QTest::addColumn<bool>("backShown");

        // Depth counts screens including the root. A left item takes the back button's place, so
        // even three screens deep no back button shows; a right item does not affect it.
        QTest::newRow("root: nowhere to go back") << 1 << false << false << false << false << false;
        QTest::newRow("pushed: back button") << 2 << false << false << false << false << true;
        QTest::newRow("pushed, back hidden by the item") << 2 << true << false << false << false << false;
        QTest::newRow("pushed, own left item instead of back")
            << 3 << false << true << false << false << false;
        QTest::newRow("root with both items and a title view") << 1 << false << true << true << true << false;
        QTest::newRow("pushed with a right item keeps back") << 2 << false << false << true << false << true;
    }

    void theBarShowsTheTopScreensItem() {
        QFETCH(int, depth);
        QFETCH(bool, hidesBack);
        QFETCH(bool, leftItem);
        QFETCH(bool, rightItem);
        QFETCH(bool, titleView);
        QFETCH(bool, backShown);

        // Pushes without animation, so the stack has its final depth before the item is changed.
        for (int i = 1; i < depth; ++i)
            nav->pushViewController(screen(QString::number(i)), false);
        ViewController* top = nav->topViewController();
        platform::NavigationItem* item = top->navigationItem();
        item->setHidesBackButton(hidesBack);
        auto* left = leftItem ? new QPushButton("左") : nullptr;
        // Only the right item is held by a QPointer, because it is the one checked after the back
        // tap, when it must have been destroyed along with the popped screen.
        QPointer<QPushButton> right = rightItem ? new QPushButton("右") : nullptr;
        auto* custom = titleView ? new QLabel("自定标题") : nullptr; // never sized: takes its size hint
        item->setLeftBarItem(left);
        item->setRightBarItem(right);
        item->setTitleView(custom);
        // Lets the bar lay out its new items before any geometry is read.
        Ui::processEvents();

        QCOMPARE(bar()->backButton()->isVisible(), backShown);
        if (left) {
            QVERIFY(shownInBar(left));
            // Positions are in the bar's coordinates, so a left item must start within 40 px of
            // its left edge.
            QVERIFY(left->geometry().left() < 40);
        }
        if (right) {
            QVERIFY(shownInBar(right));
            // QRect::right() is left + width - 1, so 320 - 16 - 1 means the item ends 16 px short
            // of the right edge of the 320 px bar.
            QCOMPARE(right->geometry().right(), 320 - 16 - 1);
        }
        // The band 44 px high starting at y 20; every custom item must fit inside it, ending no
        // lower than y 64.
        const QRect barContent(0, 20, 320, 44);
        for (QWidget* w : {static_cast<QWidget*>(left), static_cast<QWidget*>(right.data()),
                           static_cast<QWidget*>(custom)})
            if (w)
                QVERIFY2(barContent.contains(w->geometry()), qPrintable(QDebug::toString(w->geometry())));
        auto* label = bar()->findChild<QLabel*>("navigationTitle");
        if (custom) {
            QVERIFY(shownInBar(custom));
            QCOMPARE(custom->size(), custom->sizeHint());
            // Centred on x 160, half of 320, with one pixel of slack for widths that do not split
            // evenly.
            QVERIFY(qAbs(custom->geometry().center().x() - 160) <= 1);
            QVERIFY(!label->isVisible());
        } else {
            QVERIFY(label->isVisible());
            QCOMPARE(label->text(), top->title());
        }
        if (backShown) {
            // Back goes one screen back, and the screen below shows its own item again.
            QVERIFY(Ui::tap(bar()->backButton()));
            QCOMPARE(nav->viewControllers().size(), depth - 1);
            QCOMPARE(label->text(), nav->topViewController()->title());
            QVERIFY(!right); // the screen gone, its items went with it
        }
    }

    void theContentLiesUnderTheBarUnlessItIsHidden_data() {
        QTest::addColumn<bool>("hiddenBeforeShown");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<QRect>("content");

        // Content starts at y 64 (20 + 44) when the bar shows, leaving 568 - 64 = 504 px; with the
        // bar hidden it fills the whole 320 x 568 window.
        QTest::newRow("bar shown") << false << false << QRect(0, 64, 320, 504);
        QTest::newRow("bar hidden") << false << true << QRect(0, 0, 320, 568);
        QTest::newRow("hidden before the stack is shown") << true << true << QRect(0, 0, 320, 568);
        QTest::newRow("hidden then shown again") << true << false << QRect(0, 64, 320, 504);
    }

    void theContentLiesUnderTheBarUnlessItIsHidden() {
        QFETCH(bool, hiddenBeforeShown);
        QFETCH(bool, hidden);
        QFETCH(QRect, content);

        // A separate controller is built so the bar can be hidden before it is ever shown, which
        // init's controller cannot offer. It replaces that controller as the window's root, and
        // nav is repointed so bar() follows it.
        auto* second = new NavigationController(screen("一"));
        if (hiddenBeforeShown)
            second->setNavigationBarHidden(true);
        second->pushViewController(screen("二"), false);
        window->setRootViewController(second);
        nav = second;
        Ui::processEvents();
        // Applied after the controller is on screen, so the "hidden then shown again" row checks
        // that showing the bar pushes existing content back down.
        nav->setNavigationBarHidden(hidden);
        QCOMPARE(nav->isNavigationBarHidden(), hidden);
        QCOMPARE(bar()->isVisible(), !hidden);
        QCOMPARE(nav->topViewController()->view()->geometry(), content);
        // The screen below, shown again, gets the same place.
        nav->popViewControllerAnimated(false);
        QCOMPARE(nav->topViewController()->view()->geometry(), content);
    }

    void anEdgeSwipeGoesBack_data() {
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("veto"); // -1 no gesture delegate, 0 refuses, 1 agrees
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("pops");

        QTest::newRow("somewhere to go") << 2 << -1 << true << true;
        QTest::newRow("nowhere to go") << 1 << -1 << true << false;
        QTest::newRow("the delegate agrees") << 3 << 1 << true << true;
        QTest::newRow("the delegate refuses") << 2 << 0 << true << false;
        QTest::newRow("gesture disabled") << 2 << -1 << false << false;
    }

    void anEdgeSwipeGoesBack() {
        QFETCH(int, depth);
        QFETCH(int, veto);
        QFETCH(bool, enabled);
        QFETCH(bool, pops);

        for (int i = 1; i < depth; ++i)
            nav->pushViewController(screen(QString::number(i)), false);
        // Owned here rather than by the recognizer, so its lifetime can be ended on purpose
        // further down; -1 rows install no delegate, and then the swipe is decided by depth and
        // the enabled flag alone.
        std::unique_ptr<SwipeVeto> delegate;
        if (veto >= 0) {
            delegate = std::make_unique<SwipeVeto>(veto == 1);
            nav->interactivePopGestureRecognizer()->setDelegate(delegate.get());
        }
        nav->interactivePopGestureRecognizer()->setEnabled(enabled);
        // performEdgeSwipe reports whether it popped, and the stack size confirms it: a pop leaves
        // one screen fewer.
        QCOMPARE(nav->performEdgeSwipe(), pops);
        QCOMPARE(nav->viewControllers().size(), pops ? depth - 1 : depth);
        // A disabled recognizer is not checked for asking; when enabled, the delegate is asked
        // exactly once per swipe.
        if (delegate && enabled)
            QCOMPARE(delegate->asked, 1);
        // A gone delegate is not asked.
        if (delegate) {
            // After the delegate is destroyed, even a refusing one no longer blocks: the swipe
            // below pops, because the new push guarantees at least two screens.
            delegate.reset();
            nav->pushViewController(screen("又"), false);
            QVERIFY(nav->performEdgeSwipe());
        }
    }

    void aMouseDragFromTheEdgeGoesBack_data() {
        QTest::addColumn<int>("startX");
        QTest::addColumn<int>("endX");
        QTest::addColumn<bool>("overAButton");
        QTest::addColumn<bool>("pops");

        // A start at x 5 counts as the edge and one at x 40 does not; a drag to x 90 is too short,
        // while one to x 200 is long enough. The last row starts the drag over a button.
        QTest::newRow("from the edge, far enough") << 5 << 200 << false << true;
        QTest::newRow("from the edge, too short") << 5 << 90 << false << false;
        QTest::newRow("not from the edge") << 40 << 300 << false << false;
        QTest::newRow("from the edge over a button") << 5 << 200 << true << true;
    }

    void aMouseDragFromTheEdgeGoesBack() {
        QFETCH(int, startX);
        QFETCH(int, endX);
        QFETCH(bool, overAButton);
        QFETCH(bool, pops);

        ViewController* second = screen("二");
        nav->pushViewController(second, false);
        int buttonTaps = 0;
        QWidget* target = second->view();
        // The button covers y 100 to 160 of the pushed view, and the drag then runs in the
        // button's own coordinates, so the press lands on it; buttonTaps must stay 0, so a back
        // drag never clicks what it started on.
        if (overAButton) {
            auto* button = new QPushButton("按钮", second->view());
            button->setGeometry(0, 100, 320, 60);
            button->show();
            connect(button, &QPushButton::clicked, this, [&] { ++buttonTaps; });
            target = button;
        }
        // The y value is in target coordinates: 30 falls inside the 60 px tall button, and 200
        // falls in the open view.
        const int y = overAButton ? 30 : 200;
        QTest::mousePress(target, Qt::LeftButton, {}, QPoint(startX, y));
        QTest::mouseMove(target, QPoint((startX + endX) / 2, y));
        QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(endX, y));
        Ui::processEvents();
        // One screen left means the drag popped back to the root.
        QCOMPARE(nav->viewControllers().size(), pops ? 1 : 2);
        QCOMPARE(buttonTaps, 0);
    }

    // All moves are animated, and each entry pair shows "will" arriving while the incoming screen
    // is still hidden and "did" once it has appeared. popToRoot from the stack root and 二 shows
    // the root.
    void theDelegateHearsOfEveryScreenShown() {
        QStringList log;
        auto listener = std::make_unique<ShowListener>(&log);
        nav->setDelegate(listener.get());
        QCOMPARE(nav->delegate(), listener.get());
        nav->pushViewController(screen("二"), true);
        nav->pushViewController(screen("三"), true);
        nav->popViewControllerAnimated(true);
        nav->popToRootViewControllerAnimated(true);
        QCOMPARE(log,
                 QStringList({"will 二 hidden", "did 二 appeared", "will 三 hidden", "did 三 appeared",
                              "will 二 hidden", "did 二 appeared", "will 根 hidden", "did 根 appeared"}));

        // Once the delegate is gone it is never called again.
        listener.reset();
        // delegate() returns null once the listener object is destroyed, so the controller does
        // not keep calling a dead object.
        QVERIFY(!nav->delegate());
        nav->pushViewController(screen("四"), true);
        nav->popViewControllerAnimated(true);
        // Still the eight entries from before: neither the push nor the pop reached the destroyed
        // listener.
        QCOMPARE(log.size(), 8);
    }
};

QTEST_MAIN(NavigationTest)
#include "tst_navigation.moc"
