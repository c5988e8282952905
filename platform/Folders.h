#pragma once

#include <QString>

namespace platform {

// The application's folders: documents = AppDataLocation/Documents, caches = CacheLocation. Each is made on
// first use and kept owner-only (0700): they hold a person's stores, settings and pictures.
class Folders {
public:
    static QString documents();
    static QString caches();
    static QString appData();

    // Makes a folder that only its owner may enter (0700), with any missing parents; an existing folder is
    // narrowed to the owner. Every per-user folder is made this way. False when it cannot be made so.
    static bool makePrivateFolder(const QString& path);
    // Narrows a file (to 0600) or a folder (to 0700) to its owner, unless it is so already. False when it
    // cannot, or when nothing is there.
    static bool keepToOwner(const QString& path);
    // Every file and folder the process makes from now on is its owner's alone, whoever writes it (Qt's own
    // caches, saved pictures, attachments) and whatever mask the shell handed down. Called first thing in main.
    static void keepNewFilesToOwner();
};

} // namespace platform
