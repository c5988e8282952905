#pragma once

#include <QString>

namespace testsupport {

// The permission bits of a file or folder in octal, as ls shows them ("600", "755"); empty when nothing is
// there.
QString modeOf(const QString& path);
// Sets them, as an earlier version or another umask would have left them.
bool setMode(const QString& path, int mode);

} // namespace testsupport
