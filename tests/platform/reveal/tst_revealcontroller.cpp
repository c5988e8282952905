/*
 * Checks a container that slides its front screen aside to show the rear one. A toggle first asks
 * the delegate whether to reveal or hide, then tells it will and did, with the front offset at
 * each moment. hideRear() skips the question but still tells. Replacing the front may toggle, as
 * the delegate answers. A drag on a pan handle moves the front with the finger and settles on the
 * nearer side without asking. TapHandler reports taps inside its widget except on buttons, on
 * children its filter refuses, on drags, and outside the widget.
 */
#include "platform/Button.h"
#include "platform/RevealController.h"
#include "platform/TapHandler.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "tests/support/platform/Finger.h"
#include "tests/support/platform/Ui.h"
#include "tests/support/platform/WindowFixture.h"

#include <QLabel>
#include <QPointer>
#include <QtTest>

using platform::RevealController;
using platform::ViewController;
using testsupport::Ui;

namespace {
// Records what the container asks and tells, and answers as told.
class RecordingDelegate : public platform::RevealControllerDelegate {
public:
    // Each entry records the order of calls, and each will or did entry records the offset at that
    // moment: willReveal sees the start (0) and didReveal the end (242).
    QStringList calls;
    bool allowReveal = true;
    bool allowHide = true;
    // Answer to shouldToggleAfterFrontSwap. That call is not logged, so it never appears in calls.
    bool toggleAfterSwap = true;

    bool shouldRevealRearViewController(RevealController*, ViewController*) override {
        calls << QStringLiteral("shouldReveal");
        return allowReveal;
    }
    bool shouldHideRearViewController(RevealController*, ViewController*) override {
        calls << QStringLiteral("shouldHide");
        return allowHide;
    }
    void willRevealRearViewController(RevealController* c, ViewController*) override {
        calls << QStringLiteral("willReveal:%1").arg(c->frontOffset());
    }
    void didRevealRearViewController(RevealController* c, ViewController*) override {
        calls << QStringLiteral("didReveal:%1").arg(c->frontOffset());
    }
    void willHideRearViewController(RevealController* c, ViewController*) override {
        calls << QStringLiteral("willHide:%1").arg(c->frontOffset());
    }
    void didHideRearViewController(RevealController* c, ViewController*) override {
        calls << QStringLiteral("didHide:%1").arg(c->frontOffset());
    }
    bool shouldToggleAfterFrontSwap(RevealController*) override { return toggleAfterSwap; }
};

// Builds a screen holding a label whose object name and text are the given word, so byName can
// find the screen in the window.
ViewController* named(const QString& text) {
    auto* screen = new ViewController;
    auto* label = new QLabel(text, screen->view());
    label->setObjectName(text);
    label->setGeometry(10, 30, 200, 30);
    return screen;
}
} // namespace

class RevealControllerTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void toggleAsksBeforeMoving_data();
    void toggleAsksBeforeMoving();
    void hidingWithoutAskingStillTells();
    void frontSwapReplacesAndToggles_data();
    void frontSwapReplacesAndToggles();
    void dragOnHandleSettlesOnTheNearerSide_data();
    void dragOnHandleSettlesOnTheNearerSide();
    void tapHandlerTakesTapsInsideButNotOnButtons();

private:
    testsupport::WindowFixture m_window;
    RecordingDelegate m_delegate;
    RevealController* m_container = nullptr;
    QPointer<ViewController> m_front;
    QPointer<ViewController> m_rear;
};

// Assigning a fresh delegate clears the log and flags between cases. Front and rear are held by
// QPointer so a test can see when one is deleted.
void RevealControllerTest::init() {
    m_delegate = RecordingDelegate();
    m_front = named(QStringLiteral("front"));
    m_rear = named(QStringLiteral("rear"));
    m_container = new RevealController(m_front, m_rear);
    m_container->setRearWidth(242);
    m_container->setDelegate(&m_delegate);
    QVERIFY(m_window.open(m_container));
}

void RevealControllerTest::cleanup() { m_window.close(); }

void RevealControllerTest::toggleAsksBeforeMoving_data() {
    QTest::addColumn<bool>("allowReveal");
    QTest::addColumn<bool>("allowHide");
    QTest::addColumn<int>("afterFirst");
    QTest::addColumn<int>("afterSecond");
    QTest::addColumn<QStringList>("calls");

    QTest::newRow("both allowed") << true << true << 242 << 0
                                  << QStringList{"shouldReveal", "willReveal:0", "didReveal:242", "shouldHide",
                                                 "willHide:242", "didHide:0"};
    // A refused reveal leaves the rear hidden, so the second toggle asks shouldReveal again
    // instead of shouldHide.
    QTest::newRow("reveal refused") << false << true << 0 << 0
                                    << QStringList{"shouldReveal", "shouldReveal"};
    QTest::newRow("hide refused") << true << false << 242 << 242
                                  << QStringList{"shouldReveal", "willReveal:0", "didReveal:242", "shouldHide"};
}

void RevealControllerTest::toggleAsksBeforeMoving() {
    QFETCH(bool, allowReveal);
    QFETCH(bool, allowHide);
    QFETCH(int, afterFirst);
    QFETCH(int, afterSecond);
    QFETCH(QStringList, calls);

    m_delegate.allowReveal = allowReveal;
    m_delegate.allowHide = allowHide;
    QCOMPARE(m_container->frontOffset(), 0);
    m_container->revealToggle();
    QCOMPARE(m_container->frontOffset(), afterFirst);
    QCOMPARE(m_front->view()->x(), afterFirst);
    m_container->revealToggle();
    QCOMPARE(m_container->frontOffset(), afterSecond);
    // The rear counts as shown exactly when the front stays offset.
    QCOMPARE(m_container->isRearShown(), afterSecond > 0);
    QCOMPARE(m_delegate.calls, calls);
    // The rear lies under the front, at its own width.
    QCOMPARE(m_rear->view()->geometry(), QRect(0, 0, 242, 568));
    // Both screens count as appeared whether or not the rear is uncovered.
    QVERIFY(m_front->isAppeared());
    QVERIFY(m_rear->isAppeared());
}

// The delegate would refuse a hide, yet hideRear() hides without asking: the log holds only
// willHide at 242 and didHide at 0.
void RevealControllerTest::hidingWithoutAskingStillTells() {
    m_container->revealToggle();
    m_delegate.calls.clear();
    m_delegate.allowHide = false;
    m_container->hideRear();
    QCOMPARE(m_container->frontOffset(), 0);
    QCOMPARE(m_delegate.calls, (QStringList{"willHide:242", "didHide:0"}));
}

// When the delegate allows it, a swap flips the rear's state; when it refuses, the state stays.
void RevealControllerTest::frontSwapReplacesAndToggles_data() {
    QTest::addColumn<bool>("shownBefore");
    QTest::addColumn<bool>("toggleAfterSwap");
    QTest::addColumn<bool>("shownAfter");

    QTest::newRow("choice in a shown rear closes it") << true << true << false;
    QTest::newRow("swap while hidden opens it") << false << true << true;
    QTest::newRow("delegate keeps it shown") << true << false << true;
    QTest::newRow("delegate keeps it hidden") << false << false << false;
}

void RevealControllerTest::frontSwapReplacesAndToggles() {
    QFETCH(bool, shownBefore);
    QFETCH(bool, toggleAfterSwap);
    QFETCH(bool, shownAfter);

    if (shownBefore)
        m_container->revealToggle();
    m_delegate.toggleAfterSwap = toggleAfterSwap;
    QPointer<ViewController> next = named(QStringLiteral("next"));
    m_container->setFrontViewController(next, false);
    QCOMPARE(m_container->frontViewController(), next.data());
    QCOMPARE(m_container->isRearShown(), shownAfter);
    // The new front appears and its label is found in the window straight away, because the swap
    // is made without animation.
    QVERIFY(next->isAppeared());
    QVERIFY(Ui::byName(m_window.get(), QStringLiteral("next")));
    QVERIFY(Ui::waitFor([&] { return m_front.isNull(); })); // the old front is released

    // The current front again only toggles.
    m_container->setFrontViewController(next, false);
    QCOMPARE(m_container->frontViewController(), next.data());
    // The same front again always toggles, even when the delegate refused toggling after a swap,
    // so the state flips from shownAfter.
    QCOMPARE(m_container->isRearShown(), !shownAfter);
}

// Half of 242 is 121: a travel of 150 opens and 80 falls back closed, -150 closes and -60 stays
// open, and 270 stops at 242.
void RevealControllerTest::dragOnHandleSettlesOnTheNearerSide_data() {
    QTest::addColumn<bool>("startShown");
    QTest::addColumn<int>("travel");
    QTest::addColumn<int>("settled");

    QTest::newRow("open past half") << false << 150 << 242;
    QTest::newRow("open short of half") << false << 80 << 0;
    QTest::newRow("close past half") << true << -150 << 0;
    QTest::newRow("close short of half") << true << -60 << 242;
    QTest::newRow("never beyond the rear") << false << 270 << 242;
}

void RevealControllerTest::dragOnHandleSettlesOnTheNearerSide() {
    QFETCH(bool, startShown);
    QFETCH(int, travel);
    QFETCH(int, settled);

    auto* handle = new QWidget(m_front->view());
    handle->setGeometry(0, 0, 320, 64);
    handle->show();
    m_container->addPanHandle(handle);
    m_container->addPanHandle(handle); // once is enough
    if (startShown)
        m_container->revealToggle();
    m_delegate.calls.clear();

    // The start is mapped through the handle, so when the rear is shown it already follows the
    // front's 242 offset.
    const QPoint start = handle->mapTo(m_window.get(), QPoint(startShown ? 20 : 40, 30));
    testsupport::Finger finger(m_window.get(), start);
    finger.moveBy(QPoint(travel / 2, 0));
    // Halfway through the drag the front has left its starting offset, so it follows the finger
    // before the lift.
    QVERIFY(m_container->frontOffset() != (startShown ? 242 : 0)); // follows the finger
    finger.moveBy(QPoint(travel - travel / 2, 0));
    finger.lift();
    QCOMPARE(m_container->frontOffset(), settled);
    QVERIFY(m_delegate.calls.isEmpty()); // a drag asks nothing
}

// The handler reports points in the card's coordinates. The label at (10, 10, 100, 30) has its
// geometry centre at (59, 24), which is what the first tap is expected to deliver.
void RevealControllerTest::tapHandlerTakesTapsInsideButNotOnButtons() {
    QWidget* card = new QWidget(m_front->view());
    card->setGeometry(20, 100, 280, 140);
    auto* label = new QLabel(QStringLiteral("inside"), card);
    label->setGeometry(10, 10, 100, 30);
    auto* button = new platform::Button(card);
    button->setTitle(QStringLiteral("add"));
    button->setGeometry(200, 90, 60, 40);
    auto* refused = new QLabel(QStringLiteral("refused"), card);
    refused->setGeometry(10, 90, 100, 30);
    card->show();
    label->show();
    button->show();
    refused->show();
    QList<QPoint> taps;
    int buttonTaps = 0;
    connect(button, &platform::Button::clicked, this, [&] { ++buttonTaps; });
    auto* handler = new platform::TapHandler(card, [&](QPoint at) { taps << at; });
    // The filter rejects touches on refused, so taps there are dropped while the rest of the card
    // still counts.
    handler->setTouchFilter([refused](QWidget* touched) { return touched != refused; });

    QVERIFY(Ui::tap(label));
    QCOMPARE(taps, (QList<QPoint>{label->geometry().center()}));
    QVERIFY(Ui::tap(button));
    // A tap on the button goes to the button, and the handler records nothing.
    QCOMPARE(buttonTaps, 1);
    QVERIFY(Ui::tap(refused));
    QCOMPARE(taps.size(), 1);
    // A finger that moves away is a drag, not a tap.
    testsupport::Finger finger(m_window.get(), label->mapTo(m_window.get(), QPoint(5, 5)));
    finger.moveBy(QPoint(0, 40));
    finger.lift();
    QCOMPARE(taps.size(), 1);
    // Outside the card nothing is taken.
    QVERIFY(Ui::tap(Ui::byName(m_window.get(), QStringLiteral("front"))));
    QCOMPARE(taps.size(), 1);
}

QTEST_MAIN(RevealControllerTest)
#include "tst_revealcontroller.moc"
