/*
 * Takes over a left-button drag that starts anywhere inside the host by filtering every mouse
 * event the application delivers. A press inside the host only records its global position and its
 * target widget. Moves are then measured against that press. Once the travel reaches the platform
 * drag distance and no inner scroller wants it, this scroller claims the drag: it sends the target
 * a release far away so the target ends its press, then swallows the later moves and the release
 * while reporting them through the hooks. Each scroller stores itself as a property on its host,
 * so nested scrollers can find one another through of().
 */
#include "platform/widgets/DragScroller.h"

#include <QApplication>
#include <QMouseEvent>

namespace platform {

namespace {
// Property name under which the host carries a pointer to its scroller; of() reads it back.
const char* const kScrollerProperty = "_platform_dragScroller";
}

DragScroller::DragScroller(QWidget* host, Hooks hooks) : m_host(host), m_hooks(std::move(hooks)) {
    if (m_host)
        m_host->setProperty(kScrollerProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    // Filtering at application level sees presses on any descendant of the host, not only on the
    // host itself.
    if (qApp)
        qApp->installEventFilter(this);
}

DragScroller::~DragScroller() {
    if (qApp)
        qApp->removeEventFilter(this);
    // Clearing the property means of() on the host no longer returns this scroller once it is
    // gone.
    if (m_host)
        m_host->setProperty(kScrollerProperty, QVariant());
}

DragScroller* DragScroller::of(const QWidget* widget) {
    if (!widget)
        return nullptr;
    const QVariant value = widget->property(kScrollerProperty);
    // qobject_cast yields null if the stored object is not a DragScroller.
    return value.isValid() ? qobject_cast<DragScroller*>(value.value<QObject*>()) : nullptr;
}

bool DragScroller::wantsDrag(QPoint travel) const {
    if (!m_host || !m_host->isEnabled() || !m_host->isVisible())
        return false;
    return m_hooks.wantsDrag ? m_hooks.wantsDrag(travel) : true;
}

bool DragScroller::isDrag(QPoint travel) { return travel.manhattanLength() >= QApplication::startDragDistance(); }

bool DragScroller::isInnermostFor(QWidget* target, QPoint travel) const {
    // Walks from the pressed widget up to, but not including, this host; any other scroller on the
    // way that wants this travel is nearer the pointer and takes the drag instead.
    for (QWidget* w = target; w && w != m_host; w = w->parentWidget()) {
        DragScroller* inner = of(w);
        if (inner && inner != this && inner->wantsDrag(travel))
            return false;
    }
    return wantsDrag(travel);
}

void DragScroller::cancelChildPress() {
    if (!m_target || m_target == m_host)
        return;
    // A release far outside the child ends its press without a click.
    const QPointF far(-100000.0, -100000.0);
    QMouseEvent release(QEvent::MouseButtonRelease, far, m_target->mapToGlobal(far), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // The flag makes eventFilter ignore the synthetic release, which it would otherwise take as
    // the end of this drag.
    m_cancelling = true;
    QCoreApplication::sendEvent(m_target, &release);
    m_cancelling = false;
}

void DragScroller::finish() {
    // ended fires only if a drag was taken over; a press that stayed a tap ends silently.
    const bool wasDragging = m_dragging;
    m_tracking = false;
    m_dragging = false;
    if (wasDragging && m_hooks.ended)
        m_hooks.ended();
}

bool DragScroller::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    if (m_cancelling || !watched->isWidgetType() || !m_host)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint global = mouse->globalPosition().toPoint();

    if (type == QEvent::MouseButtonPress) {
        if (mouse->button() != Qt::LeftButton)
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget != m_host && !m_host->isAncestorOf(widget))
            return false;
        // The same press passes the filter once for every parent it propagates to.
        if (m_tracking && !m_dragging && global == m_pressGlobal)
            return false;
        // A new press restarts tracking; finish first closes any earlier drag so its ended hook
        // still runs.
        finish();
        m_tracking = true;
        m_pressGlobal = m_lastGlobal = global;
        m_target = widget;
        return false;
    }

    if (!m_tracking)
        return false;

    if (type == QEvent::MouseMove) {
        if (!(mouse->buttons() & Qt::LeftButton)) { // the release went somewhere we did not see
            finish();
            return false;
        }
        if (!m_dragging) {
            const QPoint travel = global - m_pressGlobal;
            if (!isDrag(travel))
                return false;
            // Once given up, tracking stays off for the rest of this press, even if the pointer
            // later turns into a wanted direction.
            if (!isInnermostFor(m_target, travel)) {
                m_tracking = false; // someone else's gesture (or a direction we do not scroll)
                return false;
            }
            m_dragging = true;
            m_lastGlobal = global;
            cancelChildPress();
            if (m_hooks.began)
                m_hooks.began();
            // The first step is the whole travel since the press, so the host catches up with the
            // pointer at once.
            if (m_hooks.moved)
                m_hooks.moved(travel);
            // Returning true swallows the move, so the child never sees the drag.
            return true;
        }
        const QPoint step = global - m_lastGlobal;
        m_lastGlobal = global;
        if (!step.isNull() && m_hooks.moved)
            m_hooks.moved(step);
        return true;
    }

    // Release
    if (mouse->button() != Qt::LeftButton)
        return false;
    // Only the release that ends a taken drag is swallowed; a tap's release reaches the child and
    // can click.
    const bool consumed = m_dragging;
    finish();
    return consumed;
}

} // namespace platform
