#pragma once

#include <QString>

namespace platform {

// The application's folders: documents = AppDataLocation/Documents, caches = CacheLocation.
// Both are created on first use.
class Folders {
public:
    static QString documents();
    static QString caches();
    static QString appData();

    // Makes a folder that only its owner may enter (0700), with any missing parents; an existing folder is
    // narrowed to the owner. Every per-user folder is made this way. False when it cannot be made so.
    static bool makePrivateFolder(const QString& path);
};

} // namespace platform
