/*
 * Builds the body of a scanning screen. A CameraFrameSource feeds both the CodeScanner and a
 * CameraPreview, four Shade widgets dim all but a kWindowSide square at kWindowTop, the border
 * picture sits on that square and a 20 ms timer moves the line. start sets the camera up once and
 * then runs the timer and the scanner; stop halts the scanner, the camera and the timer. An event
 * filter keeps the view at its parent's size, and each resize lays the shades out again.
 */
#include "platform/CodeScannerView.h"

#include "platform/CameraFrameSource.h"
#include "platform/CameraPreview.h"
#include "platform/CodeScanner.h"
#include "platform/ImageView.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

namespace platform {

namespace {

// Black at 0.6 alpha over the picture.
class Shade : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 153)); }
};

} // namespace

CodeScannerView::CodeScannerView(const QPixmap& border, const QPixmap& line, int lineLeft, int lineWidth,
                                 QWidget* parent)
    : QWidget(parent), m_scanner(new CodeScanner(this)), m_camera(new CameraFrameSource(m_scanner, this)),
      m_preview(new CameraPreview(this)), m_timer(new QTimer(this)) {
    m_preview->setObjectName(QStringLiteral("cameraPreview"));
    m_preview->setSource(m_camera);
    for (QWidget*& shade : m_shades) {
        shade = new Shade(this);
        shade->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_border = new ImageView(border, this);
    m_line = new ImageView(line, this);
    m_line->setObjectName(QStringLiteral("scanLine"));
    // The line starts at the top of the window, 2 px tall.
    m_line->setGeometry(lineLeft, kWindowTop, lineWidth, 2);
    m_timer->setInterval(20);
    connect(m_timer, &QTimer::timeout, this, &CodeScannerView::sweep);
    // A screen's view has its real size only once shown: the body follows it.
    if (parent) {
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
    layoutShades();
}

bool CodeScannerView::eventFilter(QObject* watched, QEvent* event) {
    // Only the parent's resize is acted on; the event still goes on to the parent, since the base
    // filter returns false.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

CodeScannerView::~CodeScannerView() = default;

bool CodeScannerView::start() {
    // The first start records whether a camera exists. Later starts restart it only if it did, so
    // the no-camera message stays and no camera is tried again.
    if (!m_cameraSetUp) {
        m_cameraSetUp = true;
        m_hasCamera = m_camera->start();
        if (!m_hasCamera)
            m_preview->setMessage(m_noCameraText);
    } else if (m_hasCamera) {
        m_camera->start();
    }
    m_timer->start();
    m_scanner->startRunning();
    return m_hasCamera;
}

void CodeScannerView::stop() {
    m_scanner->stopRunning();
    m_camera->stop();
    m_timer->stop();
}

void CodeScannerView::sweep() {
    if (!m_goingUp) {
        // Going down, the step rises until 2 × step reaches 200, which puts the line top at 260,
        // the window's bottom; it then falls back to 0 (top 160). A full round is 200 ticks, 4 s
        // at 20 ms.
        ++m_step;
        if (2 * m_step >= kWindowSide)
            m_goingUp = true;
    } else {
        --m_step;
        if (m_step <= 0)
            m_goingUp = false;
    }
    m_line->move(m_line->x(), kWindowTop + 2 * m_step);
}

void CodeScannerView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutShades();
}

void CodeScannerView::layoutShades() {
    const int w = width();
    const int h = height();
    // Example: a view 320 wide gives side = 60, so the left shade covers 0–60, the window 60–260
    // and the right shade starts at 260.
    const int side = (w - kWindowSide) / 2;
    const int bottom = kWindowTop + kWindowSide;
    m_preview->setGeometry(rect());
    m_shades[0]->setGeometry(0, 0, w, kWindowTop);
    m_shades[1]->setGeometry(0, kWindowTop, side, kWindowSide);
    m_shades[2]->setGeometry((w + kWindowSide) / 2, kWindowTop, side, kWindowSide);
    // qMax keeps the bottom shade's height at 0 when the view is shorter than 360.
    m_shades[3]->setGeometry(0, bottom, w, qMax(0, h - bottom));
    m_border->setGeometry(side, kWindowTop, kWindowSide, kWindowSide);
}

} // namespace platform
