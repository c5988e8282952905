#pragma once

#include <QString>
#include <QVariantMap>

// One entry of the server's drug library, as the cache keeps it. The plan editor's record is filled from it.
struct DrugLibraryEntry {
    QString name;
    QString id;
    QString productPlace;
    QString spec;
    QString drugUrl;
    QString drugNo; // the code printed on the package

    // An item of the library reply: "drugName", "id", "productPlace", "spec", "drugImgUrl", "drugNo";
    // numbers are written out, anything missing or of another kind is the empty text.
    static DrugLibraryEntry fromReplyItem(const QVariantMap& item);

    bool operator==(const DrugLibraryEntry&) const = default;
};
