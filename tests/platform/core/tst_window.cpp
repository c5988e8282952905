// The window's layers, its turning for landscape screens and its first frame.
#include "platform/Window.h"
#include "platform/NavigationController.h"
#include "platform/ViewController.h"
#include "tests/support/platform/PlatformEnvironment.h"
#include "tests/support/platform/Ui.h"
#include "tests/support/platform/WindowFixture.h"

#include <QMap>
#include <QPointer>
#include <QtTest>

using platform::NavigationController;
using platform::ViewController;
using testsupport::Ui;

namespace {

// Supports only landscape-right and prefers it when presented; make() builds one for any name
// starting with 'L'.
class LandscapeScreen : public ViewController {
public:
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override {
        return platform::kOrientationMaskLandscapeRight;
    }
    platform::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
        return platform::InterfaceOrientation::LandscapeRight;
    }
};

} // namespace

class WindowTest : public QObject {
    Q_OBJECT

    testsupport::WindowFixture window;
    NavigationController* nav = nullptr;
    // QPointers, so a screen destroyed by a dismissal or a new root reads as null, and make() then
    // builds a fresh one.
    QMap<QString, QPointer<ViewController>> screens;

    // Returns the live screen of that name or builds a new one; its view gets the same name so
    // layers() can list screens by it.
    ViewController* make(const QString& name) {
        if (screens.value(name))
            return screens.value(name);
        ViewController* s = name.startsWith('L') ? new LandscapeScreen : new ViewController;
        s->setObjectName(name);
        s->view()->setObjectName(name);
        screens.insert(name, s);
        return s;
    }

    // The layer order of the window's direct children, bottom first, by object name.
    QStringList layers() {
        // Hidden children are skipped, so only what shows counts as a layer.
        QStringList names;
        for (QObject* c : window->children())
            if (c->isWidgetType() && !static_cast<QWidget*>(c)->isHidden())
                names.append(c->objectName());
        return names;
    }

private slots:
    void initTestCase() { testsupport::PlatformEnvironment::initSuite(); }

    void init() {
        screens.clear();
        // The root screen "R" sits inside the navigation controller, whose view is named "nav".
        nav = new NavigationController(make("R"));
        nav->view()->setObjectName("nav");
        QVERIFY(window.open(nav));
    }

    void cleanup() { window.close(); }

    void overlaysStayAboveWhateverComesLater() {
        auto* overlay = new QWidget;
        overlay->setObjectName("overlay");
        window->addOverlay(overlay);
        overlay->setGeometry(window->rect());
        make("R")->presentViewController(make("P"), false);
        make("P")->presentViewController(make("Q"), false);
        // Presented screens become window children above the navigation view, with the status
        // strip and then the overlay on top; the overlay also answers a point in the middle.
        QCOMPARE(layers(), QStringList({"nav", "P", "Q", "statusStrip", "overlay"}));
        QCOMPARE(window->childAt(160, 300), overlay);

        // A new root goes to the bottom, under the overlay; what the old root presented leaves with it.
        window->setRootViewController(make("X"));
        Ui::processEvents();
        // What the old root presented, P and Q, is destroyed once events are processed.
        QVERIFY(!screens.value("P") && !screens.value("Q"));
        QCOMPARE(layers(), QStringList({"X", "statusStrip", "overlay"}));
        // The window still lists the one overlay.
        QCOMPARE(window->overlays(), QList<QWidget*>{overlay});
    }

    void landscapeScreensTurnTheWindow_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("sizes"); // the window's size after each step

        // Each step is a verb and its screen names; 568x320 is the window turned for landscape,
        // 320x568 upright.
        QTest::newRow("presented and dismissed")
            << QStringList{"present R L", "dismiss L"} << QStringList{"568x320", "320x568"};
        QTest::newRow("dismissed by its presenter")
            << QStringList{"present R L", "dismiss R"} << QStringList{"568x320", "320x568"};
        // An upright P over L turns the window back; dismissing P turns it to landscape again.
        QTest::newRow("an upright screen over it turns back, and returns")
            << QStringList{"present R L", "present L P", "dismiss P", "dismiss L"}
            << QStringList{"568x320", "320x568", "568x320", "320x568"};
        // Dismissing from R takes both L and P, ending upright.
        QTest::newRow("both dismissed at once") << QStringList{"present R L", "present L P", "dismiss R"}
                                                << QStringList{"568x320", "320x568", "320x568"};
        // Popping B takes the L it presented, so the window turns back upright.
        QTest::newRow("its presenter popped")
            << QStringList{"push B", "present B L", "pop"} << QStringList{"320x568", "568x320", "320x568"};
        QTest::newRow("the root replaced")
            << QStringList{"present R L", "root X"} << QStringList{"568x320", "320x568"};
    }

    void landscapeScreensTurnTheWindow() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, sizes);

        for (int i = 0; i < steps.size(); ++i) {
            // w[0] is the verb, w[1] and w[2] the screen names it acts on.
            const QStringList w = steps[i].split(' ');
            if (w[0] == "present")
                make(w[1])->presentViewController(make(w[2]), false);
            else if (w[0] == "dismiss")
                make(w[1])->dismissViewController(false);
            else if (w[0] == "push")
                nav->pushViewController(make(w[1]), false);
            else if (w[0] == "pop")
                nav->popViewControllerAnimated(false);
            else if (w[0] == "root")
                window->setRootViewController(make(w[1]));
            Ui::processEvents();
            const QString size = QString("%1x%2").arg(window->width()).arg(window->height());
            // On failure the message names the step and the size it gave.
            QVERIFY2(size == sizes[i], qPrintable(steps[i] + " gave " + size));
            // Everything on the window takes its new size.
            ViewController* root = window->rootViewController();
            QCOMPARE(root->view()->size(), window->size());
            // Every screen still presented must match the window's size too.
            for (const auto& s : screens)
                if (s && s->presentingViewController())
                    QCOMPARE(s->view()->size(), window->size());
        }
    }

    void theFirstFrameCallbackRunsOnceAfterIt() {
        // A window never shown: its callback must not run, however many events are processed.
        platform::Window fresh(QRect(0, 0, 320, 568));
        int early = 0;
        fresh.afterFirstFrame([&] { ++early; });
        Ui::processEvents();
        QVERIFY(!fresh.hasPaintedFirstFrame());
        QCOMPARE(early, 0);

        fresh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fresh));
        // Waits until the first frame has run the callback.
        QVERIFY(Ui::waitFor([&] { return early > 0; }));
        QVERIFY(fresh.hasPaintedFirstFrame());
        // Later frames must not run it again.
        fresh.update();
        Ui::processEvents();
        QCOMPARE(early, 1);

        // Once the frame is there, a callback still waits for the event loop, then runs once.
        int late = 0;
        // Added after the first frame, the callback does not run at once but from the event loop,
        // and only once even after a repaint.
        fresh.afterFirstFrame([&] { ++late; });
        QCOMPARE(late, 0);
        Ui::processEvents();
        fresh.repaint();
        Ui::processEvents();
        QCOMPARE(late, 1);
        QCOMPARE(early, 1);
    }
};

QTEST_MAIN(WindowTest)
#include "tst_window.moc"
