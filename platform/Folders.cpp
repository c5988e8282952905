#include "platform/Folders.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {

namespace {
QString ensured(const QString& path) {
    QDir().mkpath(path);
    return path;
}
} // namespace

QString Folders::appData() {
    return ensured(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString Folders::documents() { return ensured(appData() + QStringLiteral("/Documents")); }

QString Folders::caches() {
    return ensured(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
}

} // namespace platform
