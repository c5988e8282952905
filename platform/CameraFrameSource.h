#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class QCamera;
class QImage;
class QMediaCaptureSession;
class QVideoSink;

namespace platform {

class CodeScanner;

// The default camera as a frame source for a code scanner: every frame the camera delivers to the sink
// goes to the scanner. The sink is also what a preview shows and where a test sets frames.
class CameraFrameSource : public QObject {
    Q_OBJECT
public:
    explicit CameraFrameSource(CodeScanner* scanner, QObject* parent = nullptr);
    ~CameraFrameSource() override;

    // Starts the default video camera; false when the device has none.
    bool start();
    void stop();

    QVideoSink* videoSink() const { return m_sink; }
    // Test seam: the picture reaches the sink as a camera frame does (no camera on the test machine).
    void deliverPicture(const QImage& picture);

private:
    void frameArrived();

    QPointer<CodeScanner> m_scanner;
    QVideoSink* m_sink = nullptr;
    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QCamera> m_camera;
};

} // namespace platform
