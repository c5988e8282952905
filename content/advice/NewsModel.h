#pragma once

#include <QString>
#include <QVariantMap>

// One health-advice article as the server lists it. Texts and numbers of the reply are both kept as text.
struct NewsModel {
    QString id;
    QString firstClass;  // category: the tag's text and colour
    QString secondClass;
    QString title;
    QString summary;
    QString content;
    QString imgUrl;      // thumbnail form: "/educate/" replaced by "/educate_s/"
    QString linkUrl;     // the article page
    QString deliverDate; // shown as the server writes it
    QString readerNum;
    QString tag;

    static NewsModel fromReply(const QVariantMap& article);
    // The full-size form of the picture address: "/educate_s/" back to "/educate/".
    QString fullImgUrl() const;
    // The tag colour of a category, by exact comparison ("0x77bd15" for any other).
    static QString categoryColor(const QString& firstClass);
};
