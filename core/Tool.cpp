/*
 * Turns colour text into a QColor, hands picture work to the platform layer, builds file paths,
 * server addresses and MD5 digests, and cleans parsed replies of JSON nulls. The cleaning path
 * runs from nullDic, nullArr or changeType into a local value, then through scrub. Scrub walks
 * maps and lists depth first and turns each null or invalid value into the empty text. Before it
 * writes to a container that is still shared, it asks containsNull, so a shared container with
 * nothing to clean is never copied.
 */
#include "core/Tool.h"

#include "core/AppSettings.h"
#include "platform/Folders.h"
#include "platform/Image.h"

#include <QCryptographicHash>
#include <QOperatingSystemVersion>

QColor Tool::colorWithHexString(const QString& text) {
    QString s = text.trimmed().toUpper();
    // Texts shorter than six characters cannot hold a colour, so they are turned down before any
    // prefix is stripped.
    if (s.size() < 6)
        return QColor(Qt::transparent);
    if (s.startsWith(QLatin1String("0X")))
        s = s.mid(2);
    if (s.startsWith(QLatin1Char('#')))
        s = s.mid(1);
    // After "0X" and then "#" are stripped, exactly six digits must remain. For example, " #ff8800
    // " becomes "FF8800", which gives r=255, g=136 and b=0.
    if (s.size() != 6)
        return QColor(Qt::transparent);
    bool okR = false, okG = false, okB = false;
    const int r = s.mid(0, 2).toInt(&okR, 16);
    const int g = s.mid(2, 2).toInt(&okG, 16);
    const int b = s.mid(4, 2).toInt(&okB, 16);
    // Each pair must parse as hex, so "GG0000" gives the clear colour.
    if (!okR || !okG || !okB)
        return QColor(Qt::transparent);
    return QColor(r, g, b);
}

QPixmap Tool::imageWithColor(const QColor& color) { return platform::Image::withColor(color); }

bool Tool::isNull(const QVariant& value) {
    // A missing key (an invalid QVariant) counts the same as a JSON null.
    return !value.isValid() || value.typeId() == QMetaType::Nullptr;
}

namespace {

// Reads only through constData, so it never detaches anything. Any null or invalid value, at any
// depth, makes it true.
bool containsNull(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Nullptr:
        return true;
    case QMetaType::QVariantMap: {
        const auto* map = static_cast<const QVariantMap*>(v.constData());
        for (auto it = map->cbegin(); it != map->cend(); ++it)
            if (containsNull(*it))
                return true;
        return false;
    }
    case QMetaType::QVariantList: {
        const auto* list = static_cast<const QVariantList*>(v.constData());
        for (const QVariant& e : *list)
            if (containsNull(e))
                return true;
        return false;
    }
    default:
        return !v.isValid();
    }
}

// Replaces nulls by the empty text. Only containers that hold a null are touched, so everything else stays
// shared with the original (and a tree nobody else holds is changed without any copy).
void scrub(QVariant& v) {
    static const QString empty = QStringLiteral("");
    switch (v.typeId()) {
    case QMetaType::Nullptr:
        // Every replacement shares one static empty string.
        v = empty;
        return;
    case QMetaType::QVariantMap: {
        // A map held elsewhere too is copied only when it has something to clean.
        if (!static_cast<const QVariantMap*>(v.constData())->isDetached() && !containsNull(v))
            return;
        // Writable access through data() copies the map if it is still shared. That is why the
        // check above leaves a shared map alone when it holds no null.
        auto* map = static_cast<QVariantMap*>(v.data());
        for (auto it = map->begin(); it != map->end(); ++it)
            scrub(*it);
        return;
    }
    case QMetaType::QVariantList: {
        if (!static_cast<const QVariantList*>(v.constData())->isDetached() && !containsNull(v))
            return;
        auto* list = static_cast<QVariantList*>(v.data());
        for (QVariant& e : *list)
            scrub(e);
        return;
    }
    default:
        if (!v.isValid())
            v = empty;
        return;
    }
}

} // namespace

// The map is wrapped in a QVariant, cleaned, and unwrapped again. A map stays a map after scrub,
// so toMap returns the cleaned copy.
QVariantMap Tool::nullDic(const QVariantMap& map) { return changeType(QVariant(map)).toMap(); }

QVariantList Tool::nullArr(const QVariantList& list) { return changeType(QVariant(list)).toList(); }

QVariant Tool::changeType(const QVariant& value) {
    QVariant copy = value;
    scrub(copy);
    return copy;
}

QVariant Tool::changeType(QVariant&& value) {
    // Moving the value in keeps the caller's reference out of the count, so containers only the
    // caller held are cleaned in place.
    QVariant owned = std::move(value);
    scrub(owned);
    return owned;
}

QString Tool::databasePath() { return platform::Folders::documents() + QStringLiteral("/Medrova.db"); }

double Tool::getIOSVersion() {
    const QOperatingSystemVersion v = QOperatingSystemVersion::current();
    // The toast's modern look applies everywhere here; report at least the version that has it.
    const double version = v.majorVersion() + v.minorVersion() / 10.0;
    // The version is major plus minor/10, so 8.1 gives 8.1. Anything below 7.0 reports 7.0.
    return version < 7.0 ? 7.0 : version;
}

QString Tool::md5(const QString& text) {
    QByteArray bytes = text.toUtf8();
    // Only the UTF-8 bytes before the first NUL are hashed. The digest comes back as 32 uppercase
    // hex characters.
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
}

QString Tool::loadImgUrl(const QString& path) {
    // The path is appended as it is, with no escaping and no slash check.
    return AppSettings::instance().serverBase() + QStringLiteral("/hcms/images/") + path;
}

QString Tool::loadNewsUrl(const QString& path) {
    return AppSettings::instance().serverBase() + QStringLiteral("/hcms/news/") + path;
}
