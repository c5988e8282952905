/*
 * Decodes query strings and form bodies into ordered key/value pairs and answers lookups with a
 * linear scan that returns the first pair with the key.
 */
#include "RecordedRequest.h"

namespace testserver {

namespace {

// '+' is replaced before percent-decoding, so an encoded "%2B" survives as a literal '+', e.g.
// "a+b%2B" gives "a b+".
QString decodeComponent(QByteArray part, bool plusIsSpace) {
    if (plusIsSpace)
        part.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(part));
}

// The pointer refers into the list and is valid only while that list is unchanged.
const QPair<QString, QString>* findPair(const KeyValueList& pairs, const QString& key) {
    for (const auto& pair : pairs) {
        if (pair.first == key)
            return &pair;
    }
    return nullptr;
}

} // namespace

QString RecordedRequest::queryValue(const QString& key) const {
    const auto* pair = findPair(query, key);
    // hasQueryKey tells a missing key apart from one that is present with an empty value.
    return pair ? pair->second : QString();
}

QString RecordedRequest::formValue(const QString& key) const {
    const auto* pair = findPair(form, key);
    return pair ? pair->second : QString();
}

bool RecordedRequest::hasQueryKey(const QString& key) const {
    return findPair(query, key) != nullptr;
}

bool RecordedRequest::hasFormKey(const QString& key) const {
    return findPair(form, key) != nullptr;
}

KeyValueList RecordedRequest::decodePairs(QByteArrayView encoded, bool plusIsSpace) {
    KeyValueList pairs;
    const QByteArray text = encoded.toByteArray();
    for (const QByteArray& item : text.split('&')) {
        // Empty items from "&&" or a trailing '&' are skipped, so "a=1&&b&" gives ("a","1") and
        // ("b","").
        if (item.isEmpty())
            continue;
        // Only the first '=' splits, so "k=a=b" gives key "k" and value "a=b".
        const qsizetype eq = item.indexOf('=');
        const QByteArray key = eq < 0 ? item : item.left(eq);
        const QByteArray value = eq < 0 ? QByteArray() : item.mid(eq + 1);
        pairs.append({decodeComponent(key, plusIsSpace), decodeComponent(value, plusIsSpace)});
    }
    return pairs;
}

} // namespace testserver
