#include "platform/UserDefaults.h"

#include "platform/Folders.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace platform {

UserDefaults& UserDefaults::standard() {
    static UserDefaults defaults;
    return defaults;
}

UserDefaults::UserDefaults() { load(); }

QString UserDefaults::filePath() const { return Folders::appData() + QStringLiteral("/user-defaults.json"); }

void UserDefaults::reload() { load(); }

void UserDefaults::load() {
    m_values.clear();
    m_loadedPath = filePath();
    QFile file(m_loadedPath);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "user defaults: cannot read" << m_loadedPath;
        return;
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    file.close();
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        const QString aside = m_loadedPath + QStringLiteral(".damaged");
        QFile::remove(aside);
        QFile::rename(m_loadedPath, aside);
        qWarning() << "user defaults: damaged file set aside as" << aside;
        return;
    }
    m_values = doc.object().toVariantMap();
}

bool UserDefaults::save() {
    // A test may switch the data folder between cases; follow it.
    const QString path = filePath();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning() << "user defaults: cannot write" << path;
        return false;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(QJsonObject::fromVariantMap(m_values)).toJson(QJsonDocument::Compact));
    const bool ok = file.commit();
    if (ok)
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    m_loadedPath = path;
    return ok;
}

QVariant UserDefaults::objectForKey(const QString& key) const { return m_values.value(key); }

QString UserDefaults::stringForKey(const QString& key) const {
    const QVariant v = m_values.value(key);
    return v.canConvert<QString>() ? v.toString() : QString();
}

bool UserDefaults::contains(const QString& key) const { return m_values.contains(key); }

void UserDefaults::setObject(const QVariant& value, const QString& key) {
    if (!value.isValid()) {
        removeObjectForKey(key);
        return;
    }
    m_values.insert(key, value);
    save();
}

void UserDefaults::removeObjectForKey(const QString& key) {
    if (m_values.remove(key) > 0)
        save();
}

bool UserDefaults::synchronize() { return save(); }

} // namespace platform
