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
};

} // namespace platform
