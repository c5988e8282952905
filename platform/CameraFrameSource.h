#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>

#include <memory>

class QVideoSink;

namespace platform {

class CameraBackend;
class CodeScanner;

// The default camera as a frame source for a code scanner: every frame the camera delivers goes to the
// scanner and, as a picture, to whoever follows frameArrived (a preview). The camera is loaded with the first
// source; without it nothing starts.
class CameraFrameSource : public QObject {
    Q_OBJECT
public:
    explicit CameraFrameSource(CodeScanner* scanner, QObject* parent = nullptr);
    ~CameraFrameSource() override;

    // Starts the default video camera; false when the device has none.
    bool start();
    void stop();
    // Where the camera's frames arrive (null without the camera); a test may set frames on it.
    QVideoSink* videoSink() const;
    // Test seam: the picture arrives as a camera frame does (no camera on the test machine).
    void deliverPicture(const QImage& picture);

signals:
    void frameArrived(const QImage& frame);

private:
    void handleFrame(const QImage& frame);

    QPointer<CodeScanner> m_scanner;
    std::unique_ptr<CameraBackend> m_camera;
};

} // namespace platform
