/*
 * Implements the camera and movie backends over Qt Multimedia and exports two C-named factories,
 * found by the names in the shared header, which return new objects the caller owns. The camera
 * routes frames through one video sink, so frames from the device and pictures handed to
 * deliverPicture reach onFrame by the same path. The movie player draws into a video widget
 * parented to the caller's widget and reports failures through one callback.
 */
#include "platform/media/MediaBackends.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>
#include <QVideoWidget>

#include <cstring>
#include <memory>

namespace {

class QtCameraBackend final : public platform::CameraBackend {
public:
    // The sink is wired into the capture session before any camera exists; each frame it receives
    // is converted to a QImage and passed to onFrame.
    explicit QtCameraBackend(std::function<void(const QImage&)> onFrame) {
        m_session.setVideoSink(&m_sink);
        QObject::connect(&m_sink, &QVideoSink::videoFrameChanged, &m_sink,
                         [onFrame = std::move(onFrame)](const QVideoFrame& frame) { onFrame(frame.toImage()); });
    }
    ~QtCameraBackend() override { stop(); }

    // The camera is created once, on the first successful start; later calls just restart it.
    // Without a default video input it returns false and stays cameraless.
    bool start() override {
        if (!m_camera) {
            const QCameraDevice device = QMediaDevices::defaultVideoInput();
            if (device.isNull())
                return false;
            m_camera = std::make_unique<QCamera>(device);
            m_camera->setFocusMode(QCamera::FocusModeAuto);
            m_session.setCamera(m_camera.get());
        }
        m_camera->start();
        return true;
    }
    void stop() override {
        if (m_camera)
            m_camera->stop();
    }
    QVideoSink* videoSink() override { return &m_sink; }
    void deliverPicture(const QImage& picture) override {
        // ARGB32 lies in memory as B, G, R, A bytes on little-endian machines, which matches the
        // BGRA8888 frame format.
        const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
        QVideoFrame frame(QVideoFrameFormat(pixels.size(), QVideoFrameFormat::Format_BGRA8888));
        // If the frame cannot be mapped for writing, the picture is dropped without a report.
        if (!frame.map(QVideoFrame::WriteOnly))
            return;
        // Rows are copied one by one because the frame's line stride may differ from the image's;
        // a 640-pixel row copies 2560 bytes.
        for (int y = 0; y < pixels.height(); ++y)
            std::memcpy(frame.bits(0) + y * frame.bytesPerLine(0), pixels.constScanLine(y),
                        size_t(pixels.width()) * 4);
        frame.unmap();
        m_sink.setVideoFrame(frame);
    }

private:
    // Declared first, so it is destroyed last, after the session that feeds it.
    QVideoSink m_sink;
    QMediaCaptureSession m_session;
    std::unique_ptr<QCamera> m_camera; // goes before the session that shows it
};

class QtMovieBackend final : public platform::MovieBackend {
public:
    QtMovieBackend(QWidget* parent, std::function<void()> onFailure) : m_video(new QVideoWidget(parent)) {
        m_player.setVideoOutput(m_video);
        // A player error or media found invalid both call onFailure.
        QObject::connect(&m_player, &QMediaPlayer::errorOccurred, &m_player, [onFailure] { onFailure(); });
        QObject::connect(&m_player, &QMediaPlayer::mediaStatusChanged, &m_player,
                         [onFailure](QMediaPlayer::MediaStatus status) {
                             if (status == QMediaPlayer::InvalidMedia)
                                 onFailure();
                         });
    }
    ~QtMovieBackend() override { m_player.stop(); }

    QWidget* videoWidget() override { return m_video; }
    void setSource(const QUrl& source) override { m_player.setSource(source); }
    QUrl source() const override { return m_player.source(); }
    void play() override { m_player.play(); }
    void pause() override { m_player.pause(); }
    void stop() override { m_player.stop(); }

private:
    QVideoWidget* m_video; // owned by its parent
    QMediaPlayer m_player;
};

} // namespace

extern "C" Q_DECL_EXPORT platform::CameraBackend* mdvCreateCameraBackend(std::function<void(const QImage&)> onFrame) {
    return new QtCameraBackend(std::move(onFrame));
}

extern "C" Q_DECL_EXPORT platform::MovieBackend* mdvCreateMovieBackend(QWidget* parent,
                                                                        std::function<void()> onFailure) {
    return new QtMovieBackend(parent, std::move(onFailure));
}
