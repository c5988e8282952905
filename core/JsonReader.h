#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

// Reads JSON text straight into QVariantMap / QVariantList, in one pass and without QJsonDocument's
// intermediate form: server replies are read this way because it is several times faster for large ones.
// The result is what QJsonDocument::fromJson(text).toVariant() gives: integers that fit 64 bits become
// qlonglong, other numbers double, null stays a null QVariant (QMetaType::Nullptr). Only an object or an array
// is accepted at the top, as QJsonDocument does.
class JsonReader {
public:
    struct Result {
        QVariant value;
        bool ok = false;
        QString error;
    };
    static Result read(const QByteArray& text);
};
