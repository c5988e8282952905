/*
 * Holds a rear and a front controller whose views share one container, the rear at the left edge
 * with the rear width and the front on top, shifted right by m_frontX. Every move ends in
 * placeFront, which clamps the offset and calls layoutContent. The toggle goes through move, which
 * asks the delegate first and tells it before and after; drags on pan handles move the front
 * directly and settle on either end without asking. Appearance passes down to both children.
 */
#include "platform/RevealController.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace platform {

RevealController::RevealController(ViewController* front, ViewController* rear, QObject* parent)
    : ViewController(parent), m_front(front), m_rear(rear) {
    // The rear is adopted before the front; both become children of this controller.
    adopt(rear);
    adopt(front);
}

void RevealController::adopt(ViewController* child) {
    if (child)
        child->setParentViewController(this);
}

void RevealController::loadView() {
    auto* v = new QWidget;
    v->installEventFilter(this);
    setView(v);
    if (m_rear)
        m_rear->view()->setParent(v);
    if (m_front)
        m_front->view()->setParent(v);
    layoutContent();
}

void RevealController::setRearWidth(int width) {
    // Negative widths become 0, and a shown rear stays fully open at the new width.
    m_rearWidth = qMax(0, width);
    if (isRearShown())
        m_frontX = m_rearWidth;
    layoutContent();
}

void RevealController::layoutContent() {
    if (!isViewLoaded())
        return;
    QWidget* v = view();
    if (m_rear) {
        m_rear->view()->setGeometry(0, 0, m_rearWidth, v->height());
        m_rear->view()->show();
        // Lowering the rear and raising the front keeps the front on top whatever order the views
        // were parented in.
        m_rear->view()->lower();
    }
    if (m_front) {
        m_front->view()->setGeometry(m_frontX, 0, v->width(), v->height());
        m_front->view()->show();
        m_front->view()->raise();
    }
}

void RevealController::placeFront(int x) {
    // The offset stays within 0..rearWidth, so a drag cannot push the front past either end.
    m_frontX = qBound(0, x, m_rearWidth);
    layoutContent();
}

void RevealController::revealToggle() { move(!isRearShown(), true); }

void RevealController::hideRear() { move(false, false); }

void RevealController::move(bool show, bool ask) {
    RevealControllerDelegate* d = m_delegate.get();
    // Only toggles ask; hideRear moves without asking but still sends the will and did calls.
    if (ask && d) {
        const bool agreed = show ? d->shouldRevealRearViewController(this, m_rear)
                                 : d->shouldHideRearViewController(this, m_rear);
        if (!agreed)
            return;
    }
    if (d) {
        if (show)
            d->willRevealRearViewController(this, m_rear);
        else
            d->willHideRearViewController(this, m_rear);
    }
    placeFront(show ? m_rearWidth : 0);
    // The delegate is fetched again after the move, since it is held weakly and may be gone after
    // the earlier calls.
    if ((d = m_delegate.get())) {
        if (show)
            d->didRevealRearViewController(this, m_rear);
        else
            d->didHideRearViewController(this, m_rear);
    }
}

void RevealController::setFrontViewController(ViewController* front, bool animated) {
    Q_UNUSED(animated)
    if (!front)
        return;
    // Passing the front already shown only toggles the rear.
    if (front == m_front) {
        revealToggle();
        return;
    }
    ViewController* old = m_front;
    m_front = front;
    adopt(front);
    if (isViewLoaded()) {
        front->view()->setParent(view());
        layoutContent();
    }
    if (old) {
        // The old front is hidden before it is released, and the new one appears only if this
        // controller is shown.
        if (old->isAppeared())
            old->setAppeared(false, false);
        old->releaseLater();
    }
    if (isAppeared())
        front->setAppeared(true, false);
    emit frontViewControllerChanged(front);
    RevealControllerDelegate* d = m_delegate.get();
    if (!d || d->shouldToggleAfterFrontSwap(this))
        revealToggle();
}

void RevealController::addPanHandle(QWidget* handle) {
    if (!handle || hasPanHandle(handle))
        return;
    m_handles.append(handle);
    handle->installEventFilter(this);
}

bool RevealController::hasPanHandle(QWidget* handle) const {
    for (const auto& h : m_handles)
        if (h == handle)
            return true;
    return false;
}

void RevealController::setAppeared(bool appeared, bool animated) {
    // Repeated calls with the same state return early, so the children are not told twice.
    if (appeared == isAppeared())
        return;
    ViewController::setAppeared(appeared, animated);
    if (appeared)
        layoutContent();
    for (ViewController* child : {m_rear.data(), m_front.data()})
        if (child)
            child->setAppeared(appeared, animated);
}

bool RevealController::eventFilter(QObject* watched, QEvent* event) {
    if (isViewLoaded() && watched == view()) {
        if (event->type() == QEvent::Resize)
            layoutContent();
        // False lets the container's events go on; only resizes are acted upon.
        return false;
    }
    if (!hasPanHandle(qobject_cast<QWidget*>(watched)))
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_dragging = true;
            m_dragStartGlobal = mouse->globalPosition().toPoint();
            m_dragStartX = m_frontX;
        }
        break;
    }
    case QEvent::MouseMove:
        if (m_dragging) {
            const int dx = static_cast<QMouseEvent*>(event)->globalPosition().toPoint().x() - m_dragStartGlobal.x();
            // The front starts to follow only after the drag passes the platform's drag distance;
            // once it has moved it keeps following even back within that distance.
            if (qAbs(dx) >= QApplication::startDragDistance() || m_frontX != m_dragStartX)
                placeFront(m_dragStartX + dx);
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_dragging) {
            m_dragging = false;
            // Past half the rear width the front settles open: with a width of 260, an offset of
            // 131 gives 262 > 260 and opens, 130 closes. A press without a move leaves the offset
            // as it was.
            if (m_frontX != m_dragStartX)
                placeFront(m_frontX * 2 > m_rearWidth ? m_rearWidth : 0);
        }
        break;
    default:
        break;
    }
    // Handle events are watched but never consumed, so the handle still gets its own presses.
    return false;
}

} // namespace platform
