#include "platform/Toast.h"

#include "platform/Window.h"

#include <QLabel>
#include <QPushButton>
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
    auto* closer = new QPushButton(tip);
    closer->setObjectName(QStringLiteral("tipCloseButton"));
    closer->setGeometry(0, 0, W, H);
    closer->setFlat(true);
    closer->setStyleSheet(QStringLiteral("background:transparent;border:none;"));
    connect(closer, &QPushButton::clicked, this, &Toast::close);
    window->addOverlay(tip);
    m_view = tip;
    // Never cancelled: when it fires it closes whichever toast is shown then.
    QTimer::singleShot(m_durationMs, this, &Toast::close);
}

QString Toast::text() const {
    if (!m_view)
        return QString();
    auto* label = m_view->findChild<QLabel*>(QStringLiteral("tipLabel"));
    return label ? label->text() : QString();
}

void Toast::close() {
    if (!m_view)
        return;
    m_view->hide();
    m_view->deleteLater();
    m_view = nullptr;
    emit closed();
}

} // namespace platform
