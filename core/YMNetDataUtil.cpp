/*
 * Builds the fields every request carries and the query text of GET addresses. It also reads typed
 * values out of parsed JSON replies and tests their status fields. Reply getters go through field,
 * which returns an invalid QVariant for any reply that is not a map. A malformed reply therefore
 * reads as if the field were missing. The status tests compare integerValue results, so a status
 * sent as text or as a number gives the same answer. textValue turns ids and names into text, and
 * numberValue keeps "no figure" apart from zero.
 */
#include "core/YMNetDataUtil.h"

#include "core/Tool.h"
#include "core/YMUtil.h"

#include <QDebug>

#include <cmath>
#include <QUrl>

namespace {
QVariant field(const QVariant& reply, const char* key) {
    // A list, text or null reply gives an invalid QVariant here rather than a conversion of some
    // other kind.
    return reply.typeId() == QMetaType::QVariantMap ? reply.toMap().value(QLatin1String(key)) : QVariant();
}
} // namespace

QString YMNetDataUtil::formateSysHeadWithAction(const QString& action) {
    // Ends with "&", so further parameters can be appended straight after the prefix.
    return QStringLiteral("%1?versionType=personal&platform=ios&versionCode=%2&").arg(action, YMUtil::getVersion());
}

QString YMNetDataUtil::formateSysHeadWithAction() {
    // Starts with "&", for appending to a query that already has parameters.
    return QStringLiteral("&versionType=personal&platform=ios&versionCode=%1").arg(YMUtil::getVersion());
}

QVariantMap YMNetDataUtil::formateDicSysHeadWithAction() {
    return QVariantMap{{QStringLiteral("versionType"), QStringLiteral("personal")},
                       {QStringLiteral("platform"), QStringLiteral("ios")},
                       {QStringLiteral("versionCode"), YMUtil::getVersion()}};
}

QString YMNetDataUtil::formateQuery(const QueryItems& items) {
    QString out;
    for (const auto& [key, value] : items) {
        if (!out.isEmpty())
            out += QLatin1Char('&');
        // Both sides are percent-encoded as UTF-8. For example, the pair ("a b", "x&y") becomes
        // "a%20b=x%26y", so "&" and "=" inside a value cannot split it.
        out += QString::fromLatin1(QUrl::toPercentEncoding(key)) + QLatin1Char('=') +
               QString::fromLatin1(QUrl::toPercentEncoding(value));
    }
    return out;
}

std::optional<double> YMNetDataUtil::numberValue(const QVariant& value) {
    bool ok = false;
    double number = 0;
    switch (value.typeId()) {
    case QMetaType::QString:
        number = value.toString().toDouble(&ok);
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        // Flags fall to the default case instead, so true never reads as 1 here.
        number = value.toDouble(&ok);
        break;
    default: // null, a flag, a list or a dictionary
        break;
    }
    // A text that does not parse, such as the empty text, has no figure. So does NaN or an
    // infinity of any type.
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

qlonglong YMNetDataUtil::integerValue(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // NaN fails d == d. Values beyond about ±9.2e18 would not fit a qlonglong, so both cases
        // give 0.
        if (!(d == d) || d > 9.2e18 || d < -9.2e18)
            return 0;
        // The cast truncates toward zero, so 3.9 gives 3 and -3.9 gives -3.
        return qlonglong(d);
    }
    case QMetaType::QString: {
        const QString s = value.toString().trimmed();
        int i = 0;
        if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
            ++i;
        const int digitsStart = i;
        // Reads at most 18 ASCII digits after an optional sign, which keeps the result within
        // range. For example, "  -42abc" gives -42, while "abc" or a lone "-" gives 0.
        while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128 && i - digitsStart < 18)
            ++i;
        return i > digitsStart ? s.left(i).toLongLong() : 0;
    }
    default:
        return 0;
    }
}

std::optional<QVariantList> YMNetDataUtil::listValue(const QVariant& reply, const QString& key) {
    // A reply that is not a map reads as an empty map, so its list counts as missing: an empty
    // list.
    const QVariant value = reply.toMap().value(key);
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return QVariantList();
    case QMetaType::QVariantList:
        return value.toList();
    default:
        return std::nullopt;
    }
}

IdentifiedRows YMNetDataUtil::identifiedRows(const QVariantList& list, const QString& idKey) {
    IdentifiedRows read;
    for (const QVariant& item : list) {
        // An id given as a number counts as its text. For example, [{id:5}, {id:" "}, "x"] keeps
        // one row and sets leftOut.
        if (item.typeId() == QMetaType::QVariantMap && !textValue(item.toMap().value(idKey)).trimmed().isEmpty())
            read.rows.append(item);
        else
            read.leftOut = true;
    }
    return read;
}

QString YMNetDataUtil::textValue(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toString();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        if (!std::isfinite(d))
            return QString();
        // Whole values below 1e15 are written without a decimal point, so 42.0 gives "42". Others
        // keep 15 significant digits, so 0.1 gives "0.1".
        if (d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qlonglong(d));
        return QString::number(d, 'g', 15);
    }
    default:
        return QString();
    }
}

QVariant YMNetDataUtil::getSuccessState(const QVariant& reply) { return field(reply, "success"); }
// A "success" of 1, "1", 1.0 or true all count. A missing field counts as 0.
bool YMNetDataUtil::isSuccess(const QVariant& reply) { return integerValue(getSuccessState(reply)) == 1; }
// The code is compared as an integer, so "4230" sent as text also matches.
bool YMNetDataUtil::isNoDataState(const QVariant& reply) { return integerValue(field(reply, "error")) == 4230; }
bool YMNetDataUtil::isLatestVersion(const QVariant& reply) { return integerValue(field(reply, "error")) == 4210; }
QVariant YMNetDataUtil::getSysMsg(const QVariant& reply) { return field(reply, "msg"); }

QString YMNetDataUtil::md5(const QString& text) {
    const QString digest = Tool::md5(text);
    // Only a fixed mask is logged, never the digest.
    qDebug("upperStr: ****"); // the digest stands in for a password: never logged
    return digest;
}

QVariantMap YMNetDataUtil::formatePostDataWithSysHead(const QVariant& sysHead, const QVariant& appHead,
                                                       const QVariant& body) {
    return QVariantMap{{QStringLiteral("SYSHEAD"), sysHead},
                       {QStringLiteral("APPHEAD"), appHead},
                       {QStringLiteral("BODY"), Tool::isNull(body) ? QVariant(QVariantMap()) : body}};
}

QVariant YMNetDataUtil::getSysHead(const QVariant& reply) { return field(reply, "SYSHEAD"); }
QVariant YMNetDataUtil::getSysCode(const QVariant& reply) { return field(reply, "RSP_CODE"); }
QVariant YMNetDataUtil::getSysSessionID(const QVariant& reply) { return field(reply, "SESSION_ID"); }
QVariant YMNetDataUtil::getBody(const QVariant& reply) { return field(reply, "data"); }
QVariant YMNetDataUtil::getState(const QVariant& reply) { return field(reply, "state"); }
