/*
 * Keeps every value in one in-memory map. The shared instance fills the map from the JSON file
 * when it is built and on reload, and every change writes the whole map back at once. Reads touch
 * only the map.
 */
#include "platform/UserDefaults.h"

#include "platform/Folders.h"
#include "platform/PrivateJsonFile.h"

#include <QJsonObject>

namespace platform {

UserDefaults& UserDefaults::standard() {
    static UserDefaults defaults;
    return defaults;
}

UserDefaults::UserDefaults() { load(); }

QString UserDefaults::filePath() const { return Folders::appData() + QStringLiteral("/user-defaults.json"); }

void UserDefaults::reload() { load(); }

void UserDefaults::load() { m_values = PrivateJsonFile::read(filePath(), "user defaults").toVariantMap(); }

bool UserDefaults::save() {
    return PrivateJsonFile::write(filePath(), QJsonObject::fromVariantMap(m_values), "user defaults");
}

QVariant UserDefaults::objectForKey(const QString& key) const { return m_values.value(key); }

QString UserDefaults::stringForKey(const QString& key) const {
    const QVariant v = m_values.value(key);
    return v.canConvert<QString>() ? v.toString() : QString();
}

bool UserDefaults::contains(const QString& key) const { return m_values.contains(key); }

void UserDefaults::setObject(const QVariant& value, const QString& key) {
    // An invalid QVariant counts as a removal, so setObject(QVariant(), key) erases the key.
    if (!value.isValid()) {
        removeObjectForKey(key);
        return;
    }
    m_values.insert(key, value);
    save();
}

void UserDefaults::removeObjectForKey(const QString& key) {
    // Saves only when the key was present, so removing an absent key leaves the file alone.
    if (m_values.remove(key) > 0)
        save();
}

bool UserDefaults::synchronize() { return save(); }

} // namespace platform
