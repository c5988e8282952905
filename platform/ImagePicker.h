#pragma once

#include <QImage>

#include <functional>

class QObject;

namespace platform {

// Picks a still picture from the camera or the photo library. On the desktop the library is an image file
// chosen in a file dialog and there is no camera; tests hand the next picture in instead.
class ImagePicker {
public:
    enum class Source { Camera, PhotoLibrary };
    // The picked picture, or a null image when the person cancelled. Runs from the event loop, once, while
    // context lives.
    using Done = std::function<void(const QImage& image)>;

    static bool isSourceTypeAvailable(Source source);
    static void pick(Source source, QObject* context, Done done);

    // Test seams: the next pick answers this picture (a null image: cancelled) without asking anyone; the
    // camera's availability.
    static void setNextPick(const QImage& image);
    static void setCameraAvailable(bool available);
};

} // namespace platform
