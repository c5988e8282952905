#pragma once

#include <QImage>
#include <QString>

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

    // A pick with where it came from: the picked file's path (empty for a photo just taken), so that a
    // caller can keep a file as it stands (an animated GIF) instead of the decoded picture.
    struct Picked {
        QImage image;
        QString filePath;
        bool isCancelled() const { return image.isNull() && filePath.isEmpty(); }
    };
    using DoneWithFile = std::function<void(const Picked& picked)>;

    static bool isSourceTypeAvailable(Source source);
    static void pick(Source source, QObject* context, Done done);
    static void pickWithFile(Source source, QObject* context, DoneWithFile done);

    // Test seams: the next pick answers this picture and file (both empty: cancelled) without asking
    // anyone; the camera's availability.
    static void setNextPick(const QImage& image, const QString& filePath = QString());
    static void setCameraAvailable(bool available);
};

} // namespace platform
