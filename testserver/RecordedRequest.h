#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

namespace testserver {

using KeyValueList = QList<QPair<QString, QString>>;

// One request as the peer received it, decoded for easy checking in tests.
struct RecordedRequest {
    QByteArray method;  // upper case: "GET", "POST", "PUT", "DELETE", ...
    QString path;       // decoded path without the query, e.g. "/tovarin/api/friends"
    QString rawQuery;   // the query as sent (still percent-encoded), without the leading '?'
    KeyValueList query; // percent-decoded pairs in order; '+' stays '+'
    KeyValueList form;  // decoded pairs of a form-encoded body, in order; '+' reads as a space
    QByteArray body;
    QMap<QByteArray, QByteArray> headers; // names in lower case

    bool isValid() const { return !method.isEmpty(); }

    // The first value under the key, or a null QString when the key is absent.
    QString queryValue(const QString& key) const;
    QString formValue(const QString& key) const;
    bool hasQueryKey(const QString& key) const;
    bool hasFormKey(const QString& key) const;

    // Splits "a=1&b=2" into decoded pairs; a pair without '=' gets an empty value.
    static KeyValueList decodePairs(QByteArrayView encoded, bool plusIsSpace);
};

} // namespace testserver
