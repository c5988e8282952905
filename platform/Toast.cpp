#include "platform/Toast.h"

#include "platform/Window.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>

namespace platform {

Toast& Toast::shared() {
    static Toast toast;
    return toast;
}

void Toast::show(const QString& text, Window* window) {
    close();
    if (!window)
        return;
    const int W = window->width();
    const int H = window->height();
    auto* tip = new QWidget(window);
    tip->setObjectName(QStringLiteral("tipView"));
    tip->setGeometry(0, 0, W, H);
    // A toast only tells: the tap meant for the screen below must not be spent on it.
    tip->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* box = new QWidget(tip);
    box->setObjectName(QStringLiteral("tipBox"));
    box->setGeometry((W - 233) / 2, (H - 134) / 2, 233, 134);
    box->setStyleSheet(QStringLiteral("#tipBox{background:rgba(0,0,0,153);border-radius:8px;}"));
    auto* label = new QLabel(text, box);
    label->setObjectName(QStringLiteral("tipLabel"));
    label->setGeometry(20, 0, 193, 134);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color:white;background:transparent;"));
    QFont f = label->font();
    f.setPixelSize(17);
    label->setFont(f);
    window->addOverlay(tip);
    m_view = tip;
    qApp->installEventFilter(this);
    // Never cancelled: when it fires it closes whichever toast is shown then.
    QTimer::singleShot(m_durationMs, this, &Toast::close);
}

QString Toast::text() const {
    if (!m_view)
        return QString();
    auto* label = m_view->findChild<QLabel*>(QStringLiteral("tipLabel"));
    return label ? label->text() : QString();
}

bool Toast::eventFilter(QObject* watched, QEvent* event) {
    // The press closes the toast and goes on to its widget; closing on the press keeps a toast that the
    // same tap's release shows.
    if (event->type() == QEvent::MouseButtonPress && m_view && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == m_view->window())
        close();
    return false;
}

void Toast::close() {
    if (!m_view)
        return;
    qApp->removeEventFilter(this);
    m_view->hide();
    m_view->deleteLater();
    m_view = nullptr;
    emit closed();
}

} // namespace platform
