#pragma once

#include <QString>

#include <functional>

class QObject;

namespace platform {

// What the camera gives: a photo or a movie clip, as a file. On the desktop it is a picture or video file
// chosen in a file dialog; tests hand the next file in instead.
class MediaPicker {
public:
    // The picked file, or an empty path when the person cancelled. Runs from the event loop, once, while
    // context lives.
    using Done = std::function<void(const QString& path)>;

    static void pick(QObject* context, Done done);
    // Test seam: the next pick answers this path (empty: cancelled) without asking anyone.
    static void setNextPick(const QString& path);
};

} // namespace platform
