#pragma once

#include <QString>

namespace localdb {

// A caller's name that becomes part of a file path: only letters, digits, "_" and "-", so it can name
// nothing outside the folder it is put in.
bool isSafeName(const QString& name);

} // namespace localdb
