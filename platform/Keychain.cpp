#include "platform/Keychain.h"

#include "platform/Folders.h"
#include "platform/PrivateJsonFile.h"

#include <QJsonObject>

namespace platform {

namespace {

// The file is read on every access: items are touched rarely, and there is no copy to go stale when a test
// switches the data folder.
QJsonObject readItems() { return PrivateJsonFile::read(Keychain::filePath(), "keychain"); }

bool writeItems(const QJsonObject& items) { return PrivateJsonFile::write(Keychain::filePath(), items, "keychain"); }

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
