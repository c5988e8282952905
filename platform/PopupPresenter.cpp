/*
 * Puts a controller's view over a dimmed cover filling a host widget. present() makes the cover a
 * child of the host, makes the controller and its view children of the cover and shows them
 * centred. Resizes of the host make the cover follow the host's size, and resizes of the host or
 * the popup centre the popup again. A press and then a release on the cover closes it as a tap,
 * dismiss() closes it without one, and close runs only once, hides the content, emits dismissed
 * and deletes the cover later, taking the controller (its child) with it.
 */
#include "platform/PopupPresenter.h"

#include "platform/ViewController.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace platform {

PopupPresenter* PopupPresenter::present(ViewController* content, QWidget* host) {
    if (!content || !host)
        return nullptr;
    return new PopupPresenter(content, host);
}

// The controller becomes a QObject child of the cover, so deleting the cover releases it.
PopupPresenter::PopupPresenter(ViewController* content, QWidget* host) : QWidget(host), m_content(content) {
    setObjectName(QStringLiteral("popupPresenter"));
    content->setParent(this);
    setGeometry(host->rect());
    host->installEventFilter(this);
    QWidget* popup = content->view();
    popup->setParent(this);
    popup->installEventFilter(this);
    show();
    raise();
    content->setAppeared(true, true);
    popup->show();
    centre();
}

QColor PopupPresenter::coverColor() {
    return QColor(0, 0, 0, 102);
}

void PopupPresenter::centre() {
    if (!m_content || !m_content->isViewLoaded())
        return;
    QWidget* popup = m_content->view();
    // A popup wider or taller than the cover gets a negative offset and overhangs both sides
    // equally.
    popup->move((width() - popup->width()) / 2, (height() - popup->height()) / 2);
}

bool PopupPresenter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        // Only the host's resize resizes the cover; a resize of the popup view only centres it
        // again.
        if (watched == parentWidget())
            setGeometry(parentWidget()->rect());
        centre();
    }
    return QWidget::eventFilter(watched, event);
}

void PopupPresenter::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), coverColor());
}

// Touches on the cover never reach what lies below; a finished tap on it closes the popup.
void PopupPresenter::mousePressEvent(QMouseEvent* event) {
    m_pressedOutside = true;
    event->accept();
}

void PopupPresenter::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // The release must fall inside the cover after a press on it; dragging out and releasing
    // outside does not close.
    if (m_pressedOutside && rect().contains(event->position().toPoint()))
        close(true);
    m_pressedOutside = false;
}

void PopupPresenter::dismiss() {
    close(false);
}

void PopupPresenter::close(bool byTap) {
    // A second close, by tap or by dismiss, emits nothing and deletes nothing again.
    if (m_closed)
        return;
    m_closed = true;
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    if (m_content)
        m_content->setAppeared(false, true);
    hide();
    emit dismissed(byTap);
    deleteLater();
}

} // namespace platform
