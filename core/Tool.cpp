#include "core/Tool.h"

#include "core/AppSettings.h"
#include "platform/Folders.h"
#include "platform/Image.h"

#include <QCryptographicHash>
#include <QOperatingSystemVersion>

QColor Tool::colorWithHexString(const QString& text) {
    QString s = text.trimmed().toUpper();
    if (s.size() < 6)
        return QColor(Qt::transparent);
    if (s.startsWith(QLatin1String("0X")))
        s = s.mid(2);
    if (s.startsWith(QLatin1Char('#')))
        s = s.mid(1);
    if (s.size() != 6)
        return QColor(Qt::transparent);
    bool okR = false, okG = false, okB = false;
    const int r = s.mid(0, 2).toInt(&okR, 16);
    const int g = s.mid(2, 2).toInt(&okG, 16);
    const int b = s.mid(4, 2).toInt(&okB, 16);
    if (!okR || !okG || !okB)
        return QColor(Qt::transparent);
    return QColor(r, g, b);
}

QPixmap Tool::imageWithColor(const QColor& color) { return platform::Image::withColor(color); }

bool Tool::isNull(const QVariant& value) {
    return !value.isValid() || value.typeId() == QMetaType::Nullptr;
}

QVariantMap Tool::nullDic(const QVariantMap& map) {
    QVariantMap out;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        out.insert(it.key(), changeType(it.value()));
    return out;
}

QVariantList Tool::nullArr(const QVariantList& list) {
    QVariantList out;
    out.reserve(list.size());
    for (const QVariant& v : list)
        out.append(changeType(v));
    return out;
}

QVariant Tool::changeType(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QVariantMap:
        return nullDic(value.toMap());
    case QMetaType::QVariantList:
        return nullArr(value.toList());
    case QMetaType::QString:
        return stringToString(value.toString());
    case QMetaType::Nullptr:
        return nullToString();
    default:
        return isNull(value) ? QVariant(nullToString()) : value;
    }
}

QString Tool::databasePath() { return platform::Folders::documents() + QStringLiteral("/Medrova.db"); }

double Tool::getIOSVersion() {
    const QOperatingSystemVersion v = QOperatingSystemVersion::current();
    // The toast's modern look applies everywhere here; report at least the version that has it.
    const double version = v.majorVersion() + v.minorVersion() / 10.0;
    return version < 7.0 ? 7.0 : version;
}

QString Tool::md5(const QString& text) {
    QByteArray bytes = text.toUtf8();
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
}

QString Tool::loadImgUrl(const QString& path) {
    return AppSettings::instance().serverBase() + QStringLiteral("/hcms/images/") + path;
}

QString Tool::loadNewsUrl(const QString& path) {
    return AppSettings::instance().serverBase() + QStringLiteral("/hcms/news/") + path;
}
