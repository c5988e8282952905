#include "platform/CameraFrameSource.h"

#include "platform/CodeScanner.h"

#include <QCamera>
#include <QCameraDevice>
#include <QImage>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>

#include <cstring>

namespace platform {

CameraFrameSource::CameraFrameSource(CodeScanner* scanner, QObject* parent)
    : QObject(parent), m_scanner(scanner), m_sink(new QVideoSink(this)),
      m_session(std::make_unique<QMediaCaptureSession>()) {
    m_session->setVideoSink(m_sink);
    connect(m_sink, &QVideoSink::videoFrameChanged, this, &CameraFrameSource::frameArrived);
}

CameraFrameSource::~CameraFrameSource() {
    stop();
}

bool CameraFrameSource::start() {
    if (!m_camera) {
        const QCameraDevice device = QMediaDevices::defaultVideoInput();
        if (device.isNull())
            return false;
        m_camera = std::make_unique<QCamera>(device);
        m_camera->setFocusMode(QCamera::FocusModeAuto);
        m_session->setCamera(m_camera.get());
    }
    m_camera->start();
    return true;
}

void CameraFrameSource::stop() {
    if (m_camera)
        m_camera->stop();
}

void CameraFrameSource::deliverPicture(const QImage& picture) {
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
    QVideoFrame frame(QVideoFrameFormat(pixels.size(), QVideoFrameFormat::Format_BGRA8888));
    if (!frame.map(QVideoFrame::WriteOnly))
        return;
    for (int y = 0; y < pixels.height(); ++y)
        std::memcpy(frame.bits(0) + y * frame.bytesPerLine(0), pixels.constScanLine(y), size_t(pixels.width()) * 4);
    frame.unmap();
    m_sink->setVideoFrame(frame);
}

void CameraFrameSource::frameArrived() {
    if (m_scanner && m_scanner->isRunning())
        m_scanner->processFrame(m_sink->videoFrame().toImage());
}

} // namespace platform
