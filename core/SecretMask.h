#pragma once

#include <QString>

// Masks secrets in a text before it reaches a log line: values of password, token, key and code fields in
// query strings, form bodies and JSON, and anything that looks like a 32-digit MD5 digest.
class SecretMask {
public:
    static QString mask(const QString& text);
};
