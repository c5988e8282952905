#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace platform {

// The user-defaults store: one JSON file in the application data folder, readable by the owner only,
// replaced atomically on every change so a crash mid-write loses nothing. A damaged file is set aside
// (renamed with a ".damaged" suffix) and the store starts empty, as on a first run.
class UserDefaults {
public:
    static UserDefaults& standard();

    QVariant objectForKey(const QString& key) const;
    QString stringForKey(const QString& key) const;
    bool contains(const QString& key) const;
    void setObject(const QVariant& value, const QString& key);
    void removeObjectForKey(const QString& key);
    // Every change is written at once; kept so callers can say where they rely on it.
    bool synchronize();

    QString filePath() const;
    // Re-reads the file, as a new launch would; tests use it to play a restart.
    void reload();

private:
    UserDefaults();
    void load();
    bool save();

    QVariantMap m_values;
};

} // namespace platform
