#pragma once

#include <QJsonObject>
#include <QString>

namespace platform {

// A JSON object in a file that only its owner may read, replaced atomically on every write so a crash
// mid-write loses nothing. A damaged file is renamed "<path>.damaged" (kept for inspection) and reads as
// empty, so the store starts as on a first run.
class PrivateJsonFile {
public:
    // `what` names the store in log lines.
    static QJsonObject read(const QString& path, const char* what);
    static bool write(const QString& path, const QJsonObject& object, const char* what);
};

} // namespace platform
