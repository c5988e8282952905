#include "platform/PrivateSqliteFile.h"

#include "platform/Folders.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcPrivateStore, "mdv.platform.store")

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

// A companion is there only while SQLite works, or when a run was cut short.
bool narrowIfThere(const QString& path) {
    const QFileInfo info(path);
    return !info.isFile() || Folders::keepToOwner(path);
}

// The file made owner-only in the call that creates it (the umask can only take bits away), then set
// exactly. One that appears in between is narrowed like any file already there.
bool makeFile(const QString& path) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly)) {
        file.close();
        return QFile::setPermissions(path, kOwnerOnly);
    }
    return Folders::keepToOwner(path);
}

} // namespace

bool PrivateSqliteFile::prepare(const QString& path) {
    const QFileInfo info(path);
    bool ok = Folders::makePrivateFolder(info.absolutePath());
    if (info.exists() && !info.isFile()) {
        qCWarning(lcPrivateStore).noquote() << "not a file, left as it is:" << path;
        return false;
    }
    ok = (info.exists() ? Folders::keepToOwner(path) : makeFile(path)) && ok;
    for (const char* companion : {"-journal", "-wal", "-shm"})
        ok = narrowIfThere(path + QLatin1String(companion)) && ok;
    if (!ok)
        qCWarning(lcPrivateStore).noquote() << "cannot make owner-only:" << path;
    return ok;
}

} // namespace platform
