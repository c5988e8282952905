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
    // A copy of a parsed reply with every JSON null replaced by the empty text, through maps and lists.
    static QVariant changeType(const QVariant& value);
    // The same for a reply the caller owns: containers it alone holds are cleaned in place, without copying.
    static QVariant changeType(QVariant&& value);
    // While one lives, the reply it names is being handed to a screen by the server client, which gives it
    // up: cleaning that very reply (the reference the screen was handed) cleans it in place instead of
    // copying every container that holds a null. Nulls stay until the screen asks for them to go.
    class HandedReply {
    public:
        explicit HandedReply(QVariant& reply);
        ~HandedReply();
        HandedReply(const HandedReply&) = delete;
        HandedReply& operator=(const HandedReply&) = delete;

    private:
        QVariant* m_previous;
    };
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
