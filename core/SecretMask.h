#pragma once

#include <QString>
#include <QVariant>

// Masks secrets in a text before it reaches a log line: values of password, token, key and code fields in
// query strings, form bodies and JSON, and anything that looks like a 32-digit MD5 digest.
class SecretMask {
public:
    static QString mask(const QString& text);
    // A parsed reply as one masked log line of compact JSON, cut after 4 KB: only that much is ever
    // written, whatever the reply's size. Call it inside a qCInfo/qCDebug statement, which evaluates it only
    // when the category is enabled.
    static QString replyLogText(const QVariant& reply);
};
