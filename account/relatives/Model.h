#pragma once

#include <QString>
#include <QVariantMap>

// A person item as the pickers show it: an image name and a label.
class Model {
public:
    Model() = default;
    explicit Model(const QVariantMap& dict);
    static Model modelWithDict(const QVariantMap& dict) { return Model(dict); }

    QString icon() const { return m_icon; }
    void setIcon(const QString& icon) { m_icon = icon; }
    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

private:
    QString m_icon;
    QString m_name;
};
