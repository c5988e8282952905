/*
 * Checks a scroll view that moves its content widget under the viewport and reports to a delegate.
 * Paged drags and swipes rest on whole 320-wide pages, and the bounce settings decide how far a
 * drag may go past an end. A drag that starts on a button in the content scrolls without clicking
 * it, and offsets set by code or left by shrinking content are clamped and reported. Recorder
 * keeps the offset at each delegate callback and Pager builds the five-page setup most checks
 * share. drag sends real mouse events, while other checks use the view's dragBy and swipeToPage.
 */
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "platform/widgets/ScrollView.h"
#include "tests/support/platform/Finger.h"

using platform::ScrollView;
using platform::ScrollViewDelegate;

namespace {

// Records what a screen's scroll-view delegate sees.
class Recorder : public QObject, public ScrollViewDelegate {
public:
    QList<QPoint> offsets;  // at each scroll report
    QList<QPoint> restedAt; // at each end of deceleration
    QList<QPoint> releasedAt; // at each end of a drag, once at rest

    void scrollViewDidScroll(ScrollView* scrollView) override { offsets.append(scrollView->contentOffset()); }
    void scrollViewDidEndDecelerating(ScrollView* scrollView) override {
        restedAt.append(scrollView->contentOffset());
    }
    void scrollViewDidEndDragging(ScrollView* scrollView) override { releasedAt.append(scrollView->contentOffset()); }
};

// Five 320-wide pages, as the first-run guide has them.
struct Pager {
    // Bounces are off, so drags stop at the edges. With 1600 of content in a 320-wide view the
    // offset runs from 0 to 1280.
    Pager() {
        view.resize(320, 480);
        view.setContentSize(QSize(5 * 320, 480));
        view.setPagingEnabled(true);
        view.setBounces(false);
        view.setShowsHorizontalScrollIndicator(false);
        view.setDelegate(&recorder);
        view.show();
    }
    ScrollView view;
    Recorder recorder;
};

// The press goes to the given widget, which may be a child inside the content. The ten equal moves
// and the release go to the view, and start maps the press point into view coordinates so the path
// begins where the press was.
void drag(QWidget* pressOn, QPoint pressAt, ScrollView& view, QPoint travel) {
    const QPoint start = view.mapFromGlobal(pressOn->mapToGlobal(pressAt));
    QTest::mousePress(pressOn, Qt::LeftButton, {}, pressAt);
    for (int i = 1; i <= 10; ++i)
        QTest::mouseMove(&view, start + travel * i / 10);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, start + travel);
}

} // namespace

class ScrollViewTest : public QObject {
    Q_OBJECT

private slots:
    void pagingRestsOnWholePages_data();
    void pagingRestsOnWholePages();
    void swipesReachEveryPageAndStopAtTheEnd();
    void noBouncePastEitherEnd_data();
    void noBouncePastEitherEnd();
    void mouseDragOverAButtonPagesWithoutClicking();
    void freeScrollingAndSpringBack();
    void overScrollsComeBackInside();
    void offsetByCodeStaysInsideAndIsReported();
    void destroyedDelegateIsNotCalled();
};

void ScrollViewTest::pagingRestsOnWholePages_data() {
    QTest::addColumn<int>("startPage");
    QTest::addColumn<int>("travel"); // pointer movement; negative moves the content left
    QTest::addColumn<int>("page");

    // With 320-wide pages a 60 px pull springs back but 80, a quarter page, turns one. 500 is
    // about 1.56 pages and rests on page 2.
    QTest::newRow("short drag springs back") << 0 << -60 << 0;
    QTest::newRow("quarter page turns one") << 0 << -80 << 1;
    QTest::newRow("past half turns one") << 0 << -200 << 1;
    QTest::newRow("one and a half pages") << 0 << -500 << 2;
    QTest::newRow("back a page") << 2 << 100 << 1;
    QTest::newRow("short drag back springs") << 2 << 50 << 2;
    // Positive travel lowers the offset, and at page 0 with bounces off it cannot go below 0.
    QTest::newRow("right at the first page") << 0 << 150 << 0;
}

void ScrollViewTest::pagingRestsOnWholePages() {
    QFETCH(int, startPage);
    QFETCH(int, travel);
    QFETCH(int, page);
    Pager pager;
    // setContentOffset reports a scroll of its own, so the list is cleared and only the drag's
    // reports are checked.
    pager.view.setContentOffset(QPoint(startPage * 320, 0));
    pager.recorder.offsets.clear();

    pager.view.dragBy(QPoint(travel, 0));
    QCOMPARE(pager.view.contentOffset(), QPoint(page * 320, 0));
    // Every drag ends in exactly one rest, also one that springs back to its start page.
    QCOMPARE(pager.recorder.restedAt, QList<QPoint>{QPoint(page * 320, 0)});
    // A drag that cannot move the offset reports nothing, so the last report is checked only when
    // there is one.
    if (!pager.recorder.offsets.isEmpty())
        QCOMPARE(pager.recorder.offsets.last(), QPoint(page * 320, 0));
    QVERIFY(!pager.view.isDragging());
}

void ScrollViewTest::swipesReachEveryPageAndStopAtTheEnd() {
    Pager pager;
    // The list includes a jump from 4 back to 2, not only single steps.
    for (int page : {1, 2, 3, 4, 2, 0}) {
        pager.view.swipeToPage(page);
        QCOMPARE(pager.view.contentOffset(), QPoint(page * 320, 0));
        QCOMPARE(pager.recorder.restedAt.last(), QPoint(page * 320, 0));
    }
    QCOMPARE(pager.recorder.restedAt.size(), 6);

    // Pages out of range clamp to the last and to the first.
    pager.view.swipeToPage(9);
    QCOMPARE(pager.view.contentOffset(), QPoint(4 * 320, 0));
    pager.view.swipeToPage(-3);
    QCOMPARE(pager.view.contentOffset(), QPoint(0, 0));
    // No report during any swipe left the range 0 to 1280 or the x axis.
    for (const QPoint& offset : std::as_const(pager.recorder.offsets))
        QVERIFY(offset.x() >= 0 && offset.x() <= 4 * 320 && offset.y() == 0);
}

void ScrollViewTest::noBouncePastEitherEnd_data() {
    QTest::addColumn<bool>("bounces");
    QTest::addColumn<int>("startPage");
    QTest::addColumn<int>("travel");
    QTest::addColumn<int>("farthest"); // the offset farthest out seen while dragging

    // With bounces, a 200 px pull past an edge shows as 100 (1280 + 100, 0 - 100). Without bounces
    // the offset stops at the edge.
    QTest::newRow("no bounce at the end") << false << 4 << -200 << 1280;
    QTest::newRow("no bounce at the start") << false << 0 << 200 << 0;
    QTest::newRow("bounce at the end") << true << 4 << -200 << 1380;
    QTest::newRow("bounce at the start") << true << 0 << 200 << -100;
}

void ScrollViewTest::noBouncePastEitherEnd() {
    QFETCH(bool, bounces);
    QFETCH(int, startPage);
    QFETCH(int, travel);
    QFETCH(int, farthest);
    Pager pager;
    pager.view.setBounces(bounces);
    pager.view.setContentOffset(QPoint(startPage * 320, 0));
    pager.recorder.offsets.clear();

    pager.view.dragBy(QPoint(travel, 0));
    // Begins at the start offset. Negative travel pushes offsets up, so the farthest one is the
    // largest; otherwise it is the smallest.
    int seen = startPage * 320;
    for (const QPoint& offset : std::as_const(pager.recorder.offsets))
        seen = travel < 0 ? std::max(seen, offset.x()) : std::min(seen, offset.x());
    QCOMPARE(seen, farthest);
    // With or without bouncing, the drag ends back on its start page with a single rest.
    QCOMPARE(pager.view.contentOffset(), QPoint(startPage * 320, 0));
    QCOMPARE(pager.recorder.restedAt, QList<QPoint>{QPoint(startPage * 320, 0)});
}

void ScrollViewTest::mouseDragOverAButtonPagesWithoutClicking() {
    Pager pager;
    auto* button = new QPushButton(QStringLiteral("进入"), pager.view.contentView());
    button->setGeometry(100, 200, 120, 40);
    auto* label = new QLabel(QStringLiteral("page two"), pager.view.contentView());
    label->setGeometry(400, 10, 100, 20);
    button->show();
    label->show();
    QSignalSpy clicked(button, &QPushButton::clicked);

    // The press lands inside the button, at (160, 220) of the content. 150 px to the left is past
    // the turning distance, so the view rests on page 1 at offset 320.
    drag(button, QPoint(60, 20), pager.view, QPoint(-150, 10));
    QCOMPARE(pager.view.contentOffset(), QPoint(320, 0));
    QCOMPARE(clicked.count(), 0);
    QVERIFY(!button->isDown());
    QCOMPARE(pager.recorder.restedAt.size(), 1);
    // Content moved under the view: the second page's label is now on screen.
    QCOMPARE(label->mapTo(&pager.view, QPoint(0, 0)), QPoint(80, 10));

    // A vertical drag does nothing to a horizontal pager.
    drag(&pager.view, QPoint(100, 100), pager.view, QPoint(5, -150));
    // The content is 480 high like the view, so there is no vertical room to move.
    QCOMPARE(pager.view.contentOffset(), QPoint(320, 0));

    // A plain click still reaches the button.
    pager.view.swipeToPage(0);
    // Back on page 0 the button is in its place again, and a click without movement is not taken
    // for a drag.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
}

void ScrollViewTest::freeScrollingAndSpringBack() {
    ScrollView view;
    Recorder recorder;
    view.resize(320, 400);
    view.setDelegate(&recorder);
    view.setContentSize(QSize(320, 1000));
    view.show();

    drag(&view, QPoint(100, 300), view, QPoint(0, -250));
    // Content of 1000 in a 400-high view allows offsets up to 600, and 250 up stays within that.
    QCOMPARE(view.contentOffset(), QPoint(0, 250));
    QVERIFY(recorder.restedAt.isEmpty()); // came to rest where released: nothing to decelerate
    QCOMPARE(recorder.releasedAt, QList<QPoint>{QPoint(0, 250)});

    // Content that fits only moves when told to always bounce, and springs back.
    view.setContentSize(QSize(320, 300));
    // Content shorter than the view pulls the offset back to 0.
    QCOMPARE(view.contentOffset(), QPoint(0, 0));
    recorder.offsets.clear();
    view.dragBy(QPoint(0, -100));
    // Without always-bounce, content that fits does not move and nothing is reported.
    QVERIFY(recorder.offsets.isEmpty());
    view.setAlwaysBounceVertical(true);
    view.dragBy(QPoint(0, 100));
    QVERIFY(!recorder.offsets.isEmpty());
    // Pulling down past the top shows as a negative offset before it springs back to 0.
    QCOMPARE(recorder.offsets.first().y() < 0, true);
    QCOMPARE(view.contentOffset(), QPoint(0, 0));
    QCOMPARE(recorder.restedAt, QList<QPoint>{QPoint(0, 0)});
    QCOMPARE(recorder.releasedAt.size(), 3); // every drag, also one that could not move
    QCOMPARE(recorder.releasedAt.last(), QPoint(0, 0));
}

void ScrollViewTest::overScrollsComeBackInside() {
    QWidget window;
    window.resize(320, 400);
    auto* view = new ScrollView(&window);
    view->setGeometry(window.rect());
    view->setContentSize(QSize(320, 1000));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // A finger drags far down, then far up past the other end, and lets go.
    testsupport::Finger finger(&window, QPoint(160, 200));
    finger.moveBy(QPoint(0, 600));
    QVERIFY(view->contentOffset().y() < 0);
    finger.moveBy(QPoint(0, -2000));
    QVERIFY(view->contentOffset().y() > 600);
    finger.lift();
    // After overscrolling both ways, letting go settles on the bottom limit, 1000 - 400 = 600.
    QCOMPARE(view->contentOffset(), QPoint(0, 600));

    // The wheel stops at either end.
    for (int angle : {120 * 50, -120 * 50}) {
        // Fifty notches either way. A positive angle scrolls toward the top and stops at 0; a
        // negative one scrolls toward the bottom and stops at 600.
        QWheelEvent wheel(QPointF(160, 200), view->mapToGlobal(QPointF(160, 200)), QPoint(), QPoint(0, angle),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &wheel);
        QCOMPARE(view->contentOffset(), QPoint(0, angle > 0 ? 0 : 600));
    }
}

void ScrollViewTest::offsetByCodeStaysInsideAndIsReported() {
    Pager pager;
    // With the second argument true, the offset is already in place when the call returns and is
    // reported exactly once.
    pager.view.setContentOffset(QPoint(640, 0), true);
    QCOMPARE(pager.view.contentOffset(), QPoint(640, 0));
    QCOMPARE(pager.recorder.offsets, QList<QPoint>{QPoint(640, 0)});
    // Clamped on both axes: 5000 to the last page's 1280 and -20 to 0. An offset set by code does
    // not count as a deceleration.
    pager.view.setContentOffset(QPoint(5000, -20));
    QCOMPARE(pager.view.contentOffset(), QPoint(1280, 0));
    QVERIFY(pager.recorder.restedAt.isEmpty());

    // A narrower content pulls the offset back inside.
    pager.view.setContentSize(QSize(3 * 320, 480));
    // Three pages allow 640 at most, and the content view sits at minus the offset.
    QCOMPARE(pager.view.contentOffset(), QPoint(640, 0));
    QCOMPARE(pager.view.contentView()->pos(), QPoint(-640, 0));
}

void ScrollViewTest::destroyedDelegateIsNotCalled() {
    Pager pager;
    auto* recorder = new Recorder;
    pager.view.setDelegate(recorder);
    pager.view.swipeToPage(1);
    QCOMPARE(recorder->restedAt.size(), 1);
    // Recorder is a QObject. Once it is deleted the view stops calling it, and delegate() reads
    // nullptr.
    delete recorder;
    pager.view.swipeToPage(2);
    pager.view.setContentOffset(QPoint(0, 0));
    QCOMPARE(pager.view.contentOffset(), QPoint(0, 0));
    QCOMPARE(pager.view.delegate(), nullptr);
}

QTEST_MAIN(ScrollViewTest)
#include "tst_scrollview.moc"
