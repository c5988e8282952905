#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// Query pairs in order; each key and value is percent-encoded when the query text is built.
using QueryItems = QList<QPair<QString, QString>>;

// The rows of a reply's list that a screen can show, and whether the list held others.
struct IdentifiedRows {
    QVariantList rows;
    bool leftOut = false;
};

// What every request and reply handler shares: the common request fields, the action prefix, the reply
// tests and the MD5 digest in which passwords travel.
class YMNetDataUtil {
public:
    // "<action>?versionType=personal&platform=ios&versionCode=<V>&"
    static QString formateSysHeadWithAction(const QString& action);
    // "&versionType=personal&platform=ios&versionCode=<V>"
    static QString formateSysHeadWithAction();
    static QVariantMap formateDicSysHeadWithAction();
    // "k1=v1&k2=v2" with every key and value percent-encoded, so any text reaches the server as that text.
    static QString formateQuery(const QueryItems& items);

    static QVariant getSuccessState(const QVariant& reply);
    // "success" read as an integer equals 1.
    static bool isSuccess(const QVariant& reply);
    static bool isNoDataState(const QVariant& reply);
    // The list under key in a reply: missing or null is an empty list; any other kind (a dictionary where
    // the list belongs) makes the reply malformed (nullopt).
    static std::optional<QVariantList> listValue(const QVariant& reply, const QString& key);
    // The dictionaries of a list that carry what identifies them (a non-empty text or a number under
    // idKey), in order; any other entry is left out, so no row shows blank or acts for nobody.
    static IdentifiedRows identifiedRows(const QVariantList& list, const QString& idKey);
    static bool isLatestVersion(const QVariant& reply);
    static QVariant getSysMsg(const QVariant& reply);
    // A reply value read as a number: a number or a numeric text. Anything else (missing, null, the empty text
    // a "<null>" leaves, words, flags, lists, NaN and infinities) has no figure, so that nothing shows 0 for a
    // number the server did not give.
    static std::optional<double> numberValue(const QVariant& value);
    // A reply value's integer: a number's integer part, a text's leading digits, 0 otherwise.
    static qlonglong integerValue(const QVariant& value);
    // A reply value as text: a text as it is, a number written out (a whole one without a decimal point),
    // anything else (null, flag, list, map, NaN) the empty text. Ids and names may come as either.
    static QString textValue(const QVariant& value);
    static QString md5(const QString& text);

    static QVariantMap formatePostDataWithSysHead(const QVariant& sysHead, const QVariant& appHead,
                                                   const QVariant& body);
    static QVariant getSysHead(const QVariant& reply);
    static QVariant getSysCode(const QVariant& reply);
    static QVariant getSysSessionID(const QVariant& reply);
    static QVariant getBody(const QVariant& reply);
    static QVariant getState(const QVariant& reply);
};
