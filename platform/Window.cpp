/*
 * Builds the phone window as a fixed-size black widget that stacks four layers: the root
 * controller's view at the bottom, presented screens over it, a status strip over those, and
 * overlays on top. Every layer change ends in restack, which raises the strip and then each
 * overlay in the order added. Presented views and overlays are held as QPointer lists, so ones
 * deleted elsewhere turn null and are pruned before use. The strip's first paint marks the first
 * frame, which releases callbacks queued with afterFirstFrame.
 */
#include "platform/Window.h"

#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/LivePointers.h"
#include "platform/Screen.h"
#include "platform/TextField.h"
#include "platform/ViewController.h"

#include <QPainter>
#include <QTimer>

namespace platform {

namespace {

// A drawn status bar: the clock time centred, four signal bars at the left and a battery at the
// right, in white or, with darkText set, dark grey.
class StatusStrip : public QWidget {
public:
    StatusStrip(QWidget* parent, std::function<void()> onPainted) : QWidget(parent), m_onPainted(std::move(onPainted)) {
        // Clicks pass through the strip to the screen under it, since it covers the top of every
        // screen.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("statusStrip"));
        // Repaints every 30 seconds so the clock's minute is at most that late; the timer is the
        // strip's child and dies with it.
        auto* tick = new QTimer(this);
        tick->setInterval(30 * 1000);
        connect(tick, &QTimer::timeout, this, qOverload<>(&QWidget::update));
        tick->start();
    }
    bool darkText = false;

protected:
    void paintEvent(QPaintEvent*) override {
        // The strip lies above everything, so its first paint is part of the window's first frame.
        if (m_onPainted)
            m_onPainted();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor ink = darkText ? QColor(0x33, 0x33, 0x33) : Qt::white;
        p.setPen(ink);
        QFont f = font();
        f.setPixelSize(12);
        f.setBold(true);
        p.setFont(f);
        p.drawText(rect(), Qt::AlignCenter, Clock::now().toString(QStringLiteral("HH:mm")));
        // signal bars on the left, battery on the right
        for (int i = 0; i < 4; ++i)
            p.fillRect(QRect(6 + i * 5, 13 - i * 2, 3, 3 + i * 2), ink);
        // The signal bars above grow from 3 to 9 pixels high with all bottoms at y 16 (bar i = 3:
        // top 7, height 9); the battery is a 22 by 9 outline 30 pixels in from the right, filled
        // by a 16 by 5 bar inset 2 pixels.
        p.drawRoundedRect(QRectF(width() - 30, 6, 22, 9), 2, 2);
        p.fillRect(QRectF(width() - 28, 8, 16, 5), ink);
    }

private:
    std::function<void()> m_onPainted;
};

} // namespace

// The bounds' size is kept as the portrait size that setInterfaceOrientation swaps; the first
// window built becomes the key window when none is set.
Window::Window(const QRect& bounds) {
    setObjectName(QStringLiteral("window"));
    m_portraitSize = bounds.size();
    setFixedSize(bounds.size());
    setWindowTitle(QStringLiteral("Medrova"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    m_statusStrip = new StatusStrip(this, [this] { stripPainted(); });
    m_statusStrip->setGeometry(0, 0, bounds.width(), Screen::statusBarHeight);
    if (!Application::shared().keyWindow())
        Application::shared().setKeyWindow(this);
}

// Deletes the root controller if it still exists, and gives up the key window only if it holds it.
Window::~Window() {
    if (m_root)
        delete m_root.data();
    if (Application::shared().keyWindow() == this)
        Application::shared().setKeyWindow(nullptr);
}

ViewController* Window::rootViewController() const { return m_root; }

// The new root's view is reparented, made to fill the window and lowered under any presented
// screens. It appears at once only when the window is visible and uncovered; otherwise
// makeKeyAndVisible makes it appear.
void Window::setRootViewController(ViewController* root) {
    if (root == m_root)
        return;
    ViewController* old = m_root;
    m_root = root;
    if (root)
        root->setParent(nullptr);
    // The old root is not deleted here but handed to releaseLater.
    if (old)
        old->releaseLater();
    if (!root)
        return;
    root->setWindowHost(this);
    QWidget* view = root->view();
    view->setParent(this);
    view->setGeometry(rect());
    view->lower();
    view->show();
    restack();
    if (isVisible() && !isCovered())
        root->setAppeared(true, false);
}

void Window::makeKeyAndVisible() {
    Application::shared().setKeyWindow(this);
    show();
    if (m_root && !m_root->isAppeared() && !isCovered())
        m_root->setAppeared(true, false);
}

// Any live presented view that is not hidden counts as cover.
bool Window::isCovered() const {
    for (const auto& v : m_presentedViews)
        if (v && !v->isHidden())
            return true;
    return false;
}

void Window::addPresentedView(QWidget* view) {
    if (!view)
        return;
    // The screens below leave the person's sight, and so do their fields' keyboard and bar.
    TextField::resignAllUnder(this, view);
    // A newly parented widget lies above its siblings, so the presented view covers the root and
    // earlier presented views; restack then lifts the strip and overlays back above it.
    view->setParent(this);
    view->setGeometry(rect());
    view->show();
    m_presentedViews.removeAll(nullptr);
    m_presentedViews.append(view);
    restack();
}

void Window::setInterfaceOrientation(int orientation) {
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    // Values 4 and 8 count as landscape: a 375 by 667 portrait size becomes 667 by 375, and any
    // other value restores portrait.
    const bool landscape = orientation == 4 || orientation == 8;
    setFixedSize(landscape ? m_portraitSize.transposed() : m_portraitSize);
}

void Window::addOverlay(QWidget* overlay) {
    if (!overlay)
        return;
    overlay->setParent(this);
    overlay->show();
    // Overlays get no geometry here; resizeEvent sizes them to the whole window.
    m_overlays.append(overlay);
    restack();
}

QList<QWidget*> Window::overlays() const {
    return livePointers(m_overlays);
}

void Window::setStatusStripDark(bool darkText) {
    // The cast holds because the constructor always creates the strip as a StatusStrip.
    static_cast<StatusStrip*>(m_statusStrip)->darkText = darkText;
    m_statusStrip->update();
}

void Window::restack() {
    m_statusStrip->raise();
    m_overlays.removeAll(nullptr);
    for (const auto& o : m_overlays)
        o->raise();
}

// Only the first paint emits firstFramePainted; later repaints return here.
void Window::stripPainted() {
    if (m_painted)
        return;
    m_painted = true;
    emit firstFramePainted();
}

// An empty callback is ignored. Either way the callback runs from the event loop, never inside
// this call, and the window is its context, so it is dropped if the window is destroyed first.
void Window::afterFirstFrame(std::function<void()> callback) {
    if (!callback)
        return;
    if (m_painted) {
        QTimer::singleShot(0, this, std::move(callback));
        return;
    }
    // A helper child of the window carries the connection; deleting it after the single emission
    // disconnects the lambda, so the callback runs once.
    auto* once = new QObject(this);
    connect(this, &Window::firstFramePainted, once, [once, callback = std::move(callback)] {
        once->deleteLater();
        QTimer::singleShot(0, once->parent(), callback);
    });
}

void Window::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_statusStrip->setGeometry(0, 0, width(), Screen::statusBarHeight);
    // Only a root view that is already loaded is resized.
    if (m_root && m_root->isViewLoaded())
        m_root->view()->setGeometry(rect());
    m_presentedViews.removeAll(nullptr);
    for (const auto& v : m_presentedViews)
        v->setGeometry(rect());
    m_overlays.removeAll(nullptr);
    for (const auto& o : m_overlays)
        o->setGeometry(rect());
}

} // namespace platform
