#include "platform/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>

namespace platform {

namespace {
constexpr QFile::Permissions kOwnerOnlyFile = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions kOwnerOnlyFolder = kOwnerOnlyFile | QFile::ExeOwner;
// The bits of the mode itself (QFile::permissions() adds the "user" bits of whoever asks).
constexpr QFile::Permissions kModeBits = kOwnerOnlyFolder | QFile::ReadGroup | QFile::WriteGroup |
                                         QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                                         QFile::ExeOther;

QString privateFolder(const QString& path) {
    Folders::makePrivateFolder(path);
    return path;
}
} // namespace

QString Folders::appData() {
    return privateFolder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString Folders::documents() {
    return privateFolder(appData() + QStringLiteral("/Documents"));
}

QString Folders::caches() {
    return privateFolder(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
}

bool Folders::makePrivateFolder(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir())
        return keepToOwner(path);
    // Made owner-only from the start, so it is never open to others even for a moment; then set exactly,
    // whatever the process's umask took away from the owner.
    QDir parent = info.absoluteDir();
    return parent.mkpath(QStringLiteral(".")) && parent.mkdir(info.fileName(), kOwnerOnlyFolder) &&
           QFile::setPermissions(path, kOwnerOnlyFolder);
}

bool Folders::keepToOwner(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    const QFile::Permissions wanted = info.isDir() ? kOwnerOnlyFolder : kOwnerOnlyFile;
    return (QFile::permissions(path) & kModeBits) == wanted || QFile::setPermissions(path, wanted);
}

void Folders::keepNewFilesToOwner() { ::umask(077); }

} // namespace platform
