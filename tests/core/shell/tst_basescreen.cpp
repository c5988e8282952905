// The base screen: its bar, back button, swipe-back rule and keyboard toolbar; the rotating navigation.
#include "core/CDBaseVC.h"
#include "core/CustomNavigationController.h"
#include "core/ScreenRegistry.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationItem.h"
#include "platform/Window.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/Ui.h"

#include <QLabel>
#include <QtTest>
#include <memory>

using testsupport::Ui;

namespace {
// A base screen holding one text field. The screen itself is the field's delegate, so the base
// class's keyboard handling (the toolbar and Return) is what gets tested.
class FormScreen : public CDBaseVC {
public:
    platform::TextField* field = nullptr;
    int otherActions = 0;

protected:
    void viewDidLoad() override {
        CDBaseVC::viewDidLoad();
        field = new platform::TextField(view());
        field->setObjectName("field");
        field->setGeometry(10, 10, 200, 30);
        field->setDelegate(this);
    }
};

// Supports only landscape right, so the test can check that the rotating navigation reports its
// top screen's orientation values.
class LandscapeScreen : public platform::ViewController {
public:
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override {
        return platform::kOrientationMaskLandscapeRight;
    }
    platform::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
        return platform::InterfaceOrientation::LandscapeRight;
    }
};
} // namespace

class BaseScreenTest : public QObject {
    Q_OBJECT

    std::unique_ptr<platform::Window> window;
    platform::NavigationController* nav = nullptr;

    // Each screen's object name is its title, so a test can tell which screen is on top by its
    // objectName.
    CDBaseVC* screen(const QString& title) {
        auto* s = new FormScreen;
        s->setNavTitle(title);
        s->setObjectName(title);
        return s;
    }

private slots:
    void initTestCase() { testsupport::TestEnvironment::initSuite(); }
    // The window must be active before the tests rely on focus and taps.
    void init() {
        testsupport::TestEnvironment::resetCase();
        window = std::make_unique<platform::Window>(QRect(0, 0, 320, 568));
        nav = new platform::NavigationController(screen("根"));
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanup() { window.reset(); }

    // The title is a 100 by 40 label. The bar has a background image and no shadow line. A 22 by
    // 22 left item stands in for the system back button, which stays hidden. The view's background
    // is white.
    void theBarShowsTitleBackAndNoLine() {
        auto* title = qobject_cast<QLabel*>(nav->topViewController()->navigationItem()->titleView());
        QVERIFY(title);
        QCOMPARE(title->text(), QStringLiteral("根"));
        QCOMPARE(title->size(), QSize(100, 40));
        QVERIFY(!nav->navigationBar()->backgroundImage().isNull());
        QVERIFY(!nav->navigationBar()->showsShadowLine());
        QWidget* back = nav->topViewController()->navigationItem()->leftBarItem();
        QVERIFY(back);
        QCOMPARE(back->size(), QSize(22, 22));
        QVERIFY(!nav->navigationBar()->backButton()->isVisible());
        QCOMPARE(nav->topViewController()->view()->palette().color(QPalette::Window), QColor(Qt::white));
    }

    void backAndSwipeBackPopOnlyWhenThereIsSomewhereToGo() {
        // on the root neither the back button nor the edge swipe does anything
        QVERIFY(Ui::tap(Ui::byName(window.get(), "navBackButton")));
        QCOMPARE(nav->viewControllers().size(), 1);
        // performEdgeSwipe returns whether it popped a screen.
        QVERIFY(!nav->performEdgeSwipe());

        // With three screens, one swipe goes back to "二" and a tap on back goes back to the root,
        // where the swipe once again does nothing.
        nav->pushViewController(screen("二"), true);
        nav->pushViewController(screen("三"), true);
        QCOMPARE(nav->viewControllers().size(), 3);
        QVERIFY(nav->performEdgeSwipe());
        QCOMPARE(nav->topViewController()->objectName(), QStringLiteral("二"));
        QVERIFY(Ui::tap(Ui::byName(window.get(), "navBackButton")));
        QCOMPARE(nav->topViewController()->objectName(), QStringLiteral("根"));
        QVERIFY(!nav->performEdgeSwipe());
    }

    // The root's title changes while another screen is on top, and the new text shows once the
    // root is back on top. Pushing and popping without animation means there is nothing to wait
    // for.
    void aTitleSetWhileHiddenShowsOnReturn() {
        auto* root = static_cast<CDBaseVC*>(nav->topViewController());
        nav->pushViewController(screen("二"), false);
        root->setNavTitle("新标题");
        nav->popViewControllerAnimated(false);
        auto* title = qobject_cast<QLabel*>(root->navigationItem()->titleView());
        QCOMPARE(title->text(), QStringLiteral("新标题"));
    }

    // Editing shows a 320 by 35 toolbar above the keyboard. "完成" ends editing and hides the
    // toolbar. Return also ends editing and leaves the stack at one screen.
    void doneAndReturnCloseTheKeyboardOnly() {
        auto* form = static_cast<FormScreen*>(nav->topViewController());
        form->field->becomeFirstResponder();
        QVERIFY(form->field->isEditing());
        QWidget* toolbar = form->field->inputAccessoryView();
        QVERIFY(toolbar);
        QCOMPARE(toolbar->size(), QSize(320, 35));
        QVERIFY(toolbar->isVisible());
        QVERIFY(Ui::tapText(toolbar, "完成"));
        QVERIFY(!form->field->isEditing());
        QVERIFY(!toolbar->isVisible());

        form->field->becomeFirstResponder();
        QTest::keyClick(form->field, Qt::Key_Return);
        QVERIFY(!form->field->isEditing());
        QCOMPARE(nav->viewControllers().size(), 1);
    }

    // A screen created by name that is not yet built shows its own name and a back button. Tapping
    // that button dismisses the presentation.
    void aScreenNotYetBuiltCanBeLeftAgain() {
        platform::ViewController* later = ScreenRegistry::create("MDVRegisterViewController");
        nav->topViewController()->presentViewController(later, false);
        QVERIFY(Ui::byText(later->view(), "MDVRegisterViewController"));
        QVERIFY(Ui::tapText(later->view(), "‹ 返回"));
        QVERIFY(!nav->topViewController()->presentedViewController());
    }

    // The rotating navigation does not autorotate and reports its top screen's orientations.
    // Presenting it turns the window to 568 by 320, and dismissing it turns the window back.
    void rotatingNavigationFollowsItsTopScreen() {
        auto* landscapeNav = new CustomNavigationController(new LandscapeScreen);
        QVERIFY(!landscapeNav->shouldAutorotate());
        QCOMPARE(landscapeNav->supportedInterfaceOrientations(), platform::kOrientationMaskLandscapeRight);
        QCOMPARE(landscapeNav->preferredInterfaceOrientationForPresentation(),
                 platform::InterfaceOrientation::LandscapeRight);
        nav->presentViewController(landscapeNav, true);
        QCOMPARE(window->size(), QSize(568, 320));
        QCOMPARE(landscapeNav->view()->size(), QSize(568, 320));
        landscapeNav->dismissViewController(true);
        QCOMPARE(window->size(), QSize(320, 568));
    }
};

QTEST_MAIN(BaseScreenTest)
#include "tst_basescreen.moc"
