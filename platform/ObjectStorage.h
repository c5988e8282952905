#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>

class QObject;

namespace platform {

// Puts bytes under a key in an object-storage bucket: a PUT of the bytes to the upload address followed by
// the key, with the upload token as the "token" query item. The service answers a JSON object (its "name"
// is where the object now lives). done runs once, while context lives, with that object, or with an error
// text when the upload failed or the answer is no JSON object.
class ObjectStorage {
public:
    using Done = std::function<void(const QVariantMap& reply, const QString& error)>;

    static void put(const QUrl& uploadBase, const QString& key, const QString& token, const QByteArray& data,
                    const QByteArray& contentType, QObject* context, Done done);
    // A key that two uploads in the same second do not share: the local time "yyyyMMddHHmmss" and a random
    // suffix.
    static QString uniqueKey(const QDateTime& now);
};

} // namespace platform
