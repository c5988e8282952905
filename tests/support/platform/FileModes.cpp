/*
 * Reads and sets POSIX permission bits through stat and chmod, with paths in the file system's
 * encoding.
 */
#include "tests/support/platform/FileModes.h"

#include <QFile>

#include <sys/stat.h>

namespace testsupport {

QString modeOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return QString();
    // Masking with 0777 drops the file type and special bits.
    return QString::number(info.st_mode & 0777, 8);
}

bool setMode(const QString& path, int mode) {
    return ::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0;
}

} // namespace testsupport
