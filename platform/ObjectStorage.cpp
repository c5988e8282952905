/*
 * Builds the upload address from base, key and token, then hands the PUT to the shared image
 * loader. Its answer is turned into a map for done: a transfer error passes through as it is, and
 * a body that is not a JSON object becomes an error text.
 */
#include "platform/ObjectStorage.h"

#include "platform/ImageLoader.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QUrlQuery>

namespace platform {

void ObjectStorage::put(const QUrl& uploadBase, const QString& key, const QString& token, const QByteArray& data,
                        const QByteArray& contentType, QObject* context, Done done) {
    QUrl url = uploadBase;
    // The key follows a slash after the base path: base path "/up" and key "a.png" give
    // "/up/a.png".
    url.setPath(uploadBase.path() + QLatin1Char('/') + key);
    QUrlQuery query;
    // The token is percent-encoded, so characters such as '&', '=' and '+' stay inside the query
    // value.
    query.addQueryItem(QStringLiteral("token"), QString::fromLatin1(QUrl::toPercentEncoding(token)));
    // Any query on the base address is replaced by the token alone.
    url.setQuery(query);
    ImageLoader::shared().upload(url, data, contentType, context,
                                 [done = std::move(done)](const QByteArray& body, const QString& error) {
                                     if (!error.isEmpty()) {
                                         // The loader's error text reaches done unchanged, with an
                                         // empty map.
                                         done({}, error);
                                         return;
                                     }
                                     QJsonParseError parse;
                                     const QJsonDocument doc = QJsonDocument::fromJson(body, &parse);
                                     if (parse.error != QJsonParseError::NoError || !doc.isObject())
                                         done({}, QStringLiteral("the storage answer is no JSON object"));
                                     else
                                         done(doc.object().toVariantMap(), QString());
                                 });
}

QString ObjectStorage::uniqueKey(const QDateTime& now) {
    // The 14 time digits are followed by a random number below 0x1000000, written as 6 zero-padded
    // hex digits: 0xa3f1 becomes "00a3f1".
    return now.toString(QStringLiteral("yyyyMMddHHmmss")) +
           QStringLiteral("%1").arg(QRandomGenerator::global()->bounded(0x1000000), 6, 16, QLatin1Char('0'));
}

} // namespace platform
