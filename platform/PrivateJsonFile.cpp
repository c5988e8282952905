/*
 * Keeps a JSON object in a file readable only by its owner. read returns an empty object when the
 * file is missing, unreadable or not a JSON object, moving a damaged file aside first. write goes
 * through QSaveFile, so the target is replaced only when commit succeeds, and it narrows the
 * permissions of both the temporary file and the final one.
 */
#include "platform/PrivateJsonFile.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

namespace platform {

namespace {
constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

QJsonObject PrivateJsonFile::read(const QString& path, const char* what) {
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << what << ": cannot read" << path;
        return {};
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    file.close();
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        const QString aside = path + QStringLiteral(".damaged");
        // Any earlier "<path>.damaged" is removed because rename fails when the target exists, so
        // only the latest damaged copy is kept.
        QFile::remove(aside);
        QFile::rename(path, aside);
        qWarning() << what << ": damaged file set aside as" << aside;
        return {};
    }
    return doc.object();
}

bool PrivateJsonFile::write(const QString& path, const QJsonObject& object, const char* what) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning() << what << ": cannot write" << path;
        return false;
    }
    // The temporary file is owner-only before any byte is written, so no copy is ever readable by others.
    file.setPermissions(kOwnerOnly);
    file.write(QJsonDocument(object).toJson(QJsonDocument::Compact));
    if (!file.commit()) {
        qWarning() << what << ": cannot write" << path;
        return false;
    }
    // Set again on the committed file, whose mode is applied to the final path.
    QFile::setPermissions(path, kOwnerOnly);
    return true;
}

} // namespace platform
