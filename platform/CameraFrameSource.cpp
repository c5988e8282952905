/*
 * Loads a camera backend through a creation function resolved in the media module. Each frame the
 * backend calls back with goes to the scanner while it runs, then out through frameArrived.
 * Without that function there is no camera, and every method does nothing or reports failure.
 */
#include "platform/CameraFrameSource.h"

#include "platform/CodeScanner.h"
#include "platform/ModuleLoader.h"
#include "platform/media/MediaBackends.h"

namespace platform {

CameraFrameSource::CameraFrameSource(CodeScanner* scanner, QObject* parent) : QObject(parent), m_scanner(scanner) {
    // static: the symbol is resolved once per process, and a null result leaves m_camera empty for
    // every source.
    static const auto create = reinterpret_cast<CreateCameraBackend>(
        resolveInModule(QStringLiteral(MDV_MEDIA_MODULE), kCreateCameraBackendSymbol));
    if (create)
        m_camera.reset(create([this](const QImage& frame) { handleFrame(frame); }));
}

CameraFrameSource::~CameraFrameSource() {
    m_camera.reset(); // stops the camera while this source can still hear its last frame
}

bool CameraFrameSource::start() {
    return m_camera && m_camera->start();
}

void CameraFrameSource::stop() {
    if (m_camera)
        m_camera->stop();
}

QVideoSink* CameraFrameSource::videoSink() const {
    return m_camera ? m_camera->videoSink() : nullptr;
}

void CameraFrameSource::deliverPicture(const QImage& picture) {
    if (m_camera)
        m_camera->deliverPicture(picture);
}

void CameraFrameSource::handleFrame(const QImage& frame) {
    // m_scanner is a QPointer, so a scanner destroyed first reads as null while frames still reach
    // frameArrived.
    if (m_scanner && m_scanner->isRunning())
        m_scanner->processFrame(frame);
    emit frameArrived(frame);
}

} // namespace platform
