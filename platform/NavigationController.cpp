/*
 * Keeps a stack of screens as guarded pointers, so a screen destroyed elsewhere becomes a null
 * entry that lookups skip and the pop operations remove. Every change to the stack (push, pop, pop
 * to a screen, a new list) ends in showTop. showTop hides the old top, parents and lays out the
 * new top's view below the bar, updates the bar's item and passes appearance on, telling the
 * delegate before and after. The view is built in loadView, which also installs an
 * application-wide event filter. That filter relays out on resize and turns a left-edge swipe into
 * a pop.
 */
#include "platform/NavigationController.h"

#include "platform/GestureRecognizer.h"
#include "platform/LivePointers.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationItem.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QResizeEvent>

namespace platform {

namespace {
// A swipe counts only if the press lands within 20 pixels of the view's left edge.
constexpr int kEdgeWidth = 20;
}

NavigationController::NavigationController(ViewController* root, QObject* parent) : ViewController(parent) {
    m_popGesture = new GestureRecognizer(this);
    if (root) {
        root->setParentViewController(this);
        m_stack.append(root);
    }
}

void NavigationController::loadView() {
    auto* v = new QWidget;
    v->setAutoFillBackground(true);
    setView(v);
    // The edge swipe starts over whatever lies at the edge (a table, a button), so presses are watched
    // before any widget takes them; the view's resizes come through here too.
    qApp->installEventFilter(this);
    m_bar = new NavigationBar(v);
    connect(m_bar, &NavigationBar::backRequested, this, [this] { popViewControllerAnimated(true); });
    m_bar->setGeometry(0, 0, v->width(), NavigationBar::kHeight);
    if (ViewController* top = topViewController()) {
        top->view()->setParent(v);
        layoutContent();
        // The back button is asked for only when more than one screen is on the stack.
        m_bar->showItem(top->navigationItem(), viewControllers().size() > 1);
    }
}

NavigationBar* NavigationController::navigationBar() {
    // view() is called only for its effect: the bar is made in loadView, so it is loaded before
    // m_bar is returned.
    view();
    return m_bar;
}

QList<ViewController*> NavigationController::viewControllers() const {
    return livePointers(m_stack);
}

ViewController* NavigationController::topViewController() const {
    // Searches from the end, so a destroyed top screen gives way to the live one beneath it.
    for (auto it = m_stack.crbegin(); it != m_stack.crend(); ++it)
        if (*it)
            return *it;
    return nullptr;
}

void NavigationController::setDelegate(NavigationControllerDelegate* delegate) { m_delegate.reset(delegate); }

NavigationControllerDelegate* NavigationController::delegate() const { return m_delegate.get(); }

// The animation flag is ignored; the change is instant.
void NavigationController::setNavigationBarHidden(bool hidden, bool) {
    m_barHidden = hidden;
    if (isViewLoaded()) {
        m_bar->setVisible(!hidden);
        layoutContent();
    }
}

void NavigationController::layoutContent() {
    if (!isViewLoaded())
        return;
    QWidget* v = view();
    m_bar->setGeometry(0, 0, v->width(), NavigationBar::kHeight);
    m_bar->setVisible(!m_barHidden);
    // For example, a 375×667 view puts the top screen at (0, 64) sized 375×603, or the full 667
    // high when the bar is hidden.
    const int top = m_barHidden ? 0 : NavigationBar::kHeight;
    if (ViewController* c = topViewController()) {
        c->view()->setGeometry(0, top, v->width(), v->height() - top);
        // Raised last, so the content view never covers the bar.
        m_bar->raise();
    }
}

void NavigationController::showTop(ViewController* previous, bool animated) {
    ViewController* top = topViewController();
    // Before the view is loaded nothing is shown; loadView places the top screen later.
    if (!isViewLoaded() || !top)
        return;
    QWidget* v = view();
    if (NavigationControllerDelegate* d = delegate())
        d->willShowViewController(this, top, animated);
    // When the top has not changed (for example, a new list with the same last screen), it is
    // neither told to disappear nor hidden.
    if (previous && previous != top) {
        if (previous->isAppeared())
            previous->setAppeared(false, animated);
        if (previous->isViewLoaded())
            previous->view()->hide();
    }
    QWidget* tv = top->view();
    if (tv->parentWidget() != v)
        tv->setParent(v);
    layoutContent();
    m_bar->showItem(top->navigationItem(), viewControllers().size() > 1);
    tv->show();
    // The new top appears only if the stack itself has appeared; otherwise setAppeared(true)
    // passes it on later.
    if (isAppeared())
        top->setAppeared(true, animated);
    m_bar->showItem(top->navigationItem(), viewControllers().size() > 1);
    if (NavigationControllerDelegate* d = delegate())
        d->didShowViewController(this, top, animated);
    emit didShowViewController(top);
}

void NavigationController::pushViewController(ViewController* controller, bool animated) {
    // Null, the controller itself and a screen already on the stack are refused, so no screen is
    // ever on the stack twice.
    if (!controller || controller == this || m_stack.contains(controller))
        return;
    ViewController* previous = topViewController();
    controller->setParentViewController(this);
    m_stack.append(controller);
    showTop(previous, animated);
}

ViewController* NavigationController::popViewControllerAnimated(bool animated) {
    // Destroyed entries are dropped first, so a size of 1 really means only the root is left.
    m_stack.removeAll(nullptr);
    if (m_stack.size() <= 1)
        return nullptr;
    // The popped screen disappears before showTop, which then only hides its view.
    ViewController* popped = m_stack.takeLast();
    if (popped->isAppeared())
        popped->setAppeared(false, animated);
    showTop(popped, animated);
    // Release comes after showTop, which still hides the popped screen's view.
    popped->releaseLater();
    return popped;
}

QList<ViewController*> NavigationController::popToViewController(ViewController* controller, bool animated) {
    QList<ViewController*> popped;
    m_stack.removeAll(nullptr);
    if (!m_stack.contains(controller))
        return popped;
    ViewController* previous = topViewController();
    // Takes screens from the top until the target is last; prepending keeps bottom-to-top order.
    // For example, [A, B, C, D] popped to B gives [C, D].
    while (!m_stack.isEmpty() && m_stack.last() != controller)
        popped.prepend(m_stack.takeLast());
    // The target is already on top: nothing changes and nothing is announced.
    if (popped.isEmpty())
        return popped;
    if (previous && previous->isAppeared())
        previous->setAppeared(false, animated);
    showTop(previous, animated);
    for (ViewController* c : popped)
        c->releaseLater();
    return popped;
}

QList<ViewController*> NavigationController::popToRootViewControllerAnimated(bool animated) {
    m_stack.removeAll(nullptr);
    if (m_stack.isEmpty())
        return {};
    return popToViewController(m_stack.first(), animated);
}

void NavigationController::setViewControllers(const QList<ViewController*>& controllers, bool animated) {
    ViewController* previous = topViewController();
    // The screens held before; those that are also in the new list are struck out below, so only
    // dropped screens are released.
    QList<ViewController*> old = viewControllers();
    m_stack.clear();
    for (ViewController* c : controllers) {
        if (!c)
            continue;
        c->setParentViewController(this);
        m_stack.append(c);
        old.removeAll(c);
    }
    // showTop compares the old top with the new one and passes the change on.
    showTop(previous, animated);
    for (ViewController* c : old)
        c->releaseLater();
}

void NavigationController::setAppeared(bool appeared, bool animated) {
    // A repeated call with the same state does nothing, so the top screen is not told twice.
    if (appeared == isAppeared())
        return;
    ViewController::setAppeared(appeared, animated);
    if (ViewController* top = topViewController()) {
        if (appeared) {
            // The view is laid out and shown before the top screen hears that it appeared.
            layoutContent();
            top->view()->show();
        }
        top->setAppeared(appeared, animated);
        if (appeared)
            m_bar->showItem(top->navigationItem(), viewControllers().size() > 1);
    }
}

bool NavigationController::performEdgeSwipe() {
    // The recognizer may refuse to begin; then nothing is popped.
    if (!m_popGesture->shouldBegin())
        return false;
    return popViewControllerAnimated(true) != nullptr;
}

bool NavigationController::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Only the controller's own view relays out on a resize; the event always continues to its
    // widget.
    if (type == QEvent::Resize) {
        if (isViewLoaded() && watched == view())
            layoutContent();
        return false;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return false;
    if (!watched->isWidgetType() || !isViewLoaded())
        return false;
    QWidget* v = view();
    auto* w = static_cast<QWidget*>(watched);
    // Only presses and releases inside this controller's visible view are considered; all others
    // pass untouched.
    if (!v->isVisible() || (w != v && !v->isAncestorOf(w)))
        return false;
    auto* me = static_cast<QMouseEvent*>(event);
    // The event's position is in the coordinates of whichever child got it; the global position is
    // mapped into the view's coordinates.
    const QPoint p = v->mapFromGlobal(me->globalPosition().toPoint());
    if (type == QEvent::MouseButtonPress) {
        // Each press starts or cancels tracking, so a release counts only after an edge press.
        m_swipeTracking = p.x() <= kEdgeWidth;
        m_swipeStart = p;
        return false;
    }
    if (!m_swipeTracking)
        return false;
    m_swipeTracking = false;
    // The release must lie more than a third of the width to the right of the press: over 125
    // pixels on a 375-wide view.
    if (p.x() - m_swipeStart.x() > v->width() / 3) {
        // The swipe is the person's gesture: whatever lies under it gets no tap.
        performEdgeSwipe();
        // The release is consumed even when the gesture refuses to begin.
        return true;
    }
    return false;
}

} // namespace platform
