#include "platform/Keychain.h"

#include "platform/Folders.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace platform {

namespace {

constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The file is read on every access: items are touched rarely, and there is no copy to go stale when a test
// switches the data folder.
QJsonObject readItems() {
    const QString path = Keychain::filePath();
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "keychain: cannot read" << path;
        return {};
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    file.close();
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        // Keep the damaged file for inspection rather than overwriting it on the next write.
        const QString aside = path + QStringLiteral(".damaged");
        QFile::remove(aside);
        QFile::rename(path, aside);
        qWarning() << "keychain: damaged file set aside as" << aside;
        return {};
    }
    return doc.object();
}

bool writeItems(const QJsonObject& items) {
    const QString path = Keychain::filePath();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning() << "keychain: cannot write" << path;
        return false;
    }
    // The temporary file gets the permissions before any byte is written, so no copy is ever readable by
    // others.
    file.setPermissions(kOwnerOnly);
    file.write(QJsonDocument(items).toJson(QJsonDocument::Compact));
    if (!file.commit()) {
        qWarning() << "keychain: cannot write" << path;
        return false;
    }
    QFile::setPermissions(path, kOwnerOnly);
    return true;
}

} // namespace

Keychain::Item Keychain::item(const QString& identifier) {
    return Item(identifier);
}

QString Keychain::filePath() {
    return Folders::appData() + QStringLiteral("/keychain.json");
}

QString Keychain::Item::attribute(const QString& name) const {
    const QJsonValue attributes = readItems().value(m_identifier);
    if (!attributes.isObject())
        return {};
    const QJsonValue value = attributes.toObject().value(name);
    return value.isString() ? value.toString() : QString();
}

bool Keychain::Item::setAttribute(const QString& name, const QString& value) {
    QJsonObject items = readItems();
    QJsonObject attributes = items.value(m_identifier).toObject();
    attributes.insert(name, value);
    items.insert(m_identifier, attributes);
    return writeItems(items);
}

} // namespace platform
