#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QVariant>

// Colour, picture, path and reply-cleaning helpers used by every screen.
class Tool {
public:
    // Six hex digits in either case after an optional "0x" and/or "#", blanks around ignored; anything else
    // gives the clear colour.
    static QColor colorWithHexString(const QString& text);
    static QPixmap imageWithColor(const QColor& color);
    // A copy of a parsed reply with every JSON null replaced by the empty text, through maps and lists. The
    // value passed in is never changed; only the containers that hold a null are copied, the rest is shared.
    static QVariant changeType(const QVariant& value);
    // The same for a reply the caller owns: containers it alone holds are cleaned in place, without copying.
    static QVariant changeType(QVariant&& value);
    static QVariantMap nullDic(const QVariantMap& map);
    static QVariantList nullArr(const QVariantList& list);
    static QString stringToString(const QString& text) { return text; }
    static QString nullToString() { return QString(""); }
    static bool isNull(const QVariant& value);
    // "Medrova.db" in the documents folder.
    static QString databasePath();
    static double getIOSVersion();
    static QString md5(const QString& text);
    static QString loadImgUrl(const QString& path);
    static QString loadNewsUrl(const QString& path);
};
