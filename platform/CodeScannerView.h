#pragma once

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

class QTimer;

namespace platform {

class CameraFrameSource;
class CameraPreview;
class CodeScanner;
class ImageView;

// The body of a code-scanning screen: the camera's picture filling the view under a dimmed surround with a
// clear square window, a border picture over the window and a line that sweeps down and up through it
// (2 points a tick, 20 ms a tick) while scanning. The camera is set up at the first start; without one the
// picture says so with the no-camera text. Codes come from scanner()'s codesRead while started.
class CodeScannerView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWindowSide = 200;
    static constexpr int kWindowTop = 160;

    // lineLeft and lineWidth place the sweeping line; the window is centred across the view. The view fills
    // its parent and follows the parent's size.
    CodeScannerView(const QPixmap& border, const QPixmap& line, int lineLeft, int lineWidth,
                    QWidget* parent = nullptr);
    ~CodeScannerView() override;

    void setNoCameraText(const QString& text) { m_noCameraText = text; }

    // Sets the camera up the first time, then sweeps and reads; false when the device has no camera (the
    // line sweeps all the same, nothing is read from a camera).
    bool start();
    void stop();

    CodeScanner* scanner() const { return m_scanner; }
    CameraFrameSource* camera() const { return m_camera; }
    CameraPreview* preview() const { return m_preview; }
    ImageView* line() const { return m_line; }
    // How far the line has gone: its top is kWindowTop + 2 * sweepStep().
    int sweepStep() const { return m_step; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sweep();
    void layoutShades();

    CodeScanner* m_scanner = nullptr;
    CameraFrameSource* m_camera = nullptr;
    bool m_cameraSetUp = false;
    bool m_hasCamera = false;
    CameraPreview* m_preview = nullptr;
    QWidget* m_shades[4] = {};
    ImageView* m_border = nullptr;
    ImageView* m_line = nullptr;
    QTimer* m_timer = nullptr;
    QString m_noCameraText;
    int m_step = 0;
    bool m_goingUp = false;
};

} // namespace platform
