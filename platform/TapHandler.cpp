#include "platform/TapHandler.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace platform {

TapHandler::TapHandler(QWidget* view, std::function<void(QPoint)> onTap)
    : QObject(view), m_view(view), m_onTap(std::move(onTap)) {
    // Taps on the view's children never reach the view itself: watch the application and keep what lands here.
    qApp->installEventFilter(this);
}

bool TapHandler::inView(QObject* object) const {
    auto* widget = qobject_cast<QWidget*>(object);
    return m_view && widget && (widget == m_view || m_view->isAncestorOf(widget));
}

namespace {
bool onButton(QWidget* widget, QWidget* view) {
    for (QWidget* w = widget; w && w != view; w = w->parentWidget())
        if (qobject_cast<QAbstractButton*>(w))
            return true;
    return false;
}
} // namespace

bool TapHandler::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // The window hands each press and release on to the widgets as a new event: take the widgets' only.
    if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) || !watched->isWidgetType())
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    if (type == QEvent::MouseButtonPress) {
        if (m_pressSeen && mouse->timestamp() == m_pressTimestamp)
            return false; // the same press passed on to a parent
        m_pressSeen = true;
        m_pressTimestamp = mouse->timestamp();
        m_tracking = false;
        if (!inView(watched) || !m_view->isVisible())
            return false;
        auto* touched = static_cast<QWidget*>(watched);
        if (onButton(touched, m_view) || (m_filter && !m_filter(touched)))
            return false;
        m_tracking = true;
        m_pressGlobal = mouse->globalPosition().toPoint();
        return false;
    }
    if (!m_tracking)
        return false;
    m_tracking = false;
    const QPoint at = mouse->globalPosition().toPoint();
    if ((at - m_pressGlobal).manhattanLength() >= QApplication::startDragDistance() || !m_view)
        return false;
    if (m_onTap)
        m_onTap(m_view->mapFromGlobal(at)); // may delete this handler: nothing follows
    return false;
}

} // namespace platform
