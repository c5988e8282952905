#pragma once

#include <QImage>
#include <QUrl>

#include <functional>

class QObject;
class QVideoSink;
class QWidget;

namespace platform {

// The camera and the movie player over Qt Multimedia, in a module of their own (mdv_media) that the first
// camera or movie loads: the multimedia libraries and their sound and codec libraries would otherwise be
// loaded at every start.

class CameraBackend {
public:
    virtual ~CameraBackend() = default;
    // Starts the default video camera; false when the device has none.
    virtual bool start() = 0;
    virtual void stop() = 0;
    // Where the camera's frames arrive; a test may set frames on it as a camera does.
    virtual QVideoSink* videoSink() = 0;
    virtual void deliverPicture(const QImage& picture) = 0;
};
// Every frame, as a picture, goes to onFrame.
using CreateCameraBackend = CameraBackend* (*)(std::function<void(const QImage&)> onFrame);
constexpr const char* kCreateCameraBackendSymbol = "mdvCreateCameraBackend";

class MovieBackend {
public:
    virtual ~MovieBackend() = default;
    // A child of the parent given at creation, owned by it.
    virtual QWidget* videoWidget() = 0;
    virtual void setSource(const QUrl& source) = 0;
    virtual QUrl source() const = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
};
// onFailure: the movie cannot be played.
using CreateMovieBackend = MovieBackend* (*)(QWidget* parent, std::function<void()> onFailure);
constexpr const char* kCreateMovieBackendSymbol = "mdvCreateMovieBackend";

} // namespace platform
