/*
 * Watches mouse events on its view through an event filter. A left press starts a single-shot
 * timer; moving at least the platform's drag distance, releasing, or hiding the view stops it.
 * When the timer runs out, began() is emitted at the press point. m_fired records that emission so
 * the release that ends the press can be held back.
 */
#include "platform/LongPressGestureRecognizer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

namespace platform {

LongPressGestureRecognizer::LongPressGestureRecognizer(QWidget* view)
    : QObject(view), m_view(view), m_timer(new QTimer(this)) {
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &LongPressGestureRecognizer::fire);
    if (view)
        view->installEventFilter(this);
}

bool LongPressGestureRecognizer::isTracking() const {
    return m_timer->isActive();
}

void LongPressGestureRecognizer::fire() {
    if (!m_view)
        return;
    // Remembered so the release of this same press is consumed in eventFilter.
    m_fired = true;
    emit began(m_view->mapFromGlobal(m_pressGlobal));
}

bool LongPressGestureRecognizer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_view)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_fired = false;
            m_pressGlobal = mouse->globalPosition().toPoint();
            m_timer->start(m_durationMs);
        }
        break;
    }
    case QEvent::MouseMove: {
        // Manhattan distance from the press point: moving 3 px right and 4 px down counts as 7
        // against the drag distance.
        const QPoint travel = static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - m_pressGlobal;
        if (m_timer->isActive() && travel.manhattanLength() >= QApplication::startDragDistance())
            m_timer->stop();
        break;
    }
    case QEvent::MouseButtonRelease:
        m_timer->stop();
        if (m_fired) {
            m_fired = false;
            // Returning true stops the release here, so the views below never see this press end
            // as a click.
            return true;
        }
        break;
    case QEvent::Hide:
        m_timer->stop();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
