#include "platform/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

bool Folders::makePrivateFolder(const QString& path) {
    constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QFileInfo info(path);
    if (info.isDir())
        return QFile::setPermissions(path, ownerOnly);
    // Made owner-only from the start, so it is never open to others even for a moment.
    QDir parent = info.absoluteDir();
    return parent.mkpath(QStringLiteral(".")) && parent.mkdir(info.fileName(), ownerOnly);
}

} // namespace platform
