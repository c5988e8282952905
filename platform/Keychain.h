#pragma once

#include <QString>

namespace platform {

// Stand-in for the phone's keychain: one generic-password item per identifier, each a set of named text
// attributes ("account", ...). Items live in one JSON file in the application data folder, readable by the
// owner only and replaced atomically on every change. An item that was never written reads as empty.
class Keychain {
public:
    class Item {
    public:
        QString identifier() const { return m_identifier; }
        // The attribute's text; empty when the item or the attribute does not exist.
        QString attribute(const QString& name) const;
        // Writes one attribute and keeps the others; false when the file could not be written.
        bool setAttribute(const QString& name, const QString& value);

    private:
        friend class Keychain;
        explicit Item(const QString& identifier) : m_identifier(identifier) {}
        QString m_identifier;
    };

    static Item item(const QString& identifier);
    static QString filePath();
};

} // namespace platform
