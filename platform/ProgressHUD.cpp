/*
 * Shows a spinner with a title over a window. shared() is the one host, and it holds only a
 * guarded pointer to the view shown last: show adds a new overlay sized to the window, and hide
 * hides that view and deletes it later. ProgressView steps a twelve-spoke spinner every 80 ms and
 * repaints, and it swallows mouse presses and releases so nothing under it gets them.
 */
#include "platform/ProgressHUD.h"

#include "platform/Window.h"

#include <QPainter>
#include <QTimer>

namespace platform {

namespace {

class ProgressView : public QWidget {
public:
    ProgressView(const QString& title, QWidget* parent) : QWidget(parent), m_title(title) {
        setObjectName(QStringLiteral("progressView"));
        // Together with the empty mouse handlers, this keeps clicks from reaching the parent
        // window.
        setAttribute(Qt::WA_NoMousePropagation);
        auto* spin = new QTimer(this);
        spin->setInterval(80);
        QObject::connect(spin, &QTimer::timeout, this, [this] {
            // m_step cycles 0 to 11, so the spinner makes a full turn every 960 ms.
            m_step = (m_step + 1) % 12;
            update();
        });
        spin->start();
    }
    QString title() const { return m_title; }

protected:
    void mousePressEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A 120 by 110 box centred in the view; the spinner's centre is 42 pixels below its top,
        // and the title fills a band 70 pixels down.
        const QRectF box(width() / 2.0 - 60, height() / 2.0 - 55, 120, 110);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 190));
        p.drawRoundedRect(box, 10, 10);
        const QPointF c(box.center().x(), box.top() + 42);
        for (int i = 0; i < 12; ++i) {
            p.save();
            p.translate(c);
            p.rotate(i * 30.0);
            QColor spoke = Qt::white;
            // Alpha runs from 0.2 to about 0.93: the spoke at m_step gets (12 % 12) = 0, the
            // faintest, and the spoke just before it gets 11/12 * 0.8 + 0.2, the brightest.
            spoke.setAlphaF(((i + 12 - m_step) % 12) / 12.0 * 0.8 + 0.2);
            p.setBrush(spoke);
            p.drawRoundedRect(QRectF(-1.5, -17, 3, 8), 1.5, 1.5);
            p.restore();
        }
        p.setPen(Qt::white);
        QFont f = font();
        f.setPixelSize(14);
        p.setFont(f);
        p.drawText(QRectF(box.left(), box.top() + 70, box.width(), 30), Qt::AlignCenter, m_title);
    }

private:
    QString m_title;
    int m_step = 0;
};

} // namespace

ProgressHUD& ProgressHUD::shared() {
    static ProgressHUD hud;
    return hud;
}

void ProgressHUD::show(const QString& title, Window* window) {
    if (!window)
        return;
    auto* view = new ProgressView(title, window);
    view->setGeometry(window->rect());
    window->addOverlay(view);
    // Only the newest view is remembered; hide() acts on it alone.
    m_view = view;
}

void ProgressHUD::hide() {
    if (!m_view)
        return;
    m_view->hide();
    m_view->deleteLater();
    m_view = nullptr;
}

QString ProgressHUD::title() const {
    // m_view is held as a QWidget, so the cast recovers the title; null when none is shown.
    auto* view = dynamic_cast<ProgressView*>(m_view.data());
    return view ? view->title() : QString();
}

} // namespace platform
