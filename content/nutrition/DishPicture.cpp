/*
 * Builds a dish picture's address from a reply code, refusing any code that is not two or more
 * ASCII letters or digits.
 */
#include "content/nutrition/DishPicture.h"

#include "core/AppSettings.h"
#include "core/YMNetDataUtil.h"

#include <QUrl>

namespace {
bool plainCode(const QString& code) {
    if (code.size() < 2)
        return false;
    for (const QChar c : code) {
        const char16_t u = c.unicode();
        if (!((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')))
            return false;
    }
    return true;
}
} // namespace

namespace DishPicture {

QString address(const QVariant& code, Size size) {
    const QString text = YMNetDataUtil::textValue(code);
    if (!plainCode(text))
        return QString();
    QUrl url(AppSettings::instance().serverBase());
    url.setScheme(QStringLiteral("http"));
    const QString folder = size == Size::Thumbnail ? QStringLiteral("/hcms/NES/images/nutritions_s")
                                                   : QStringLiteral("/hcms/NES/images/nutritions");
    // E.g. code "AB123" as a thumbnail gives ".../nutritions_s/AB/123.png" on the server base
    // host.
    url.setPath(QStringLiteral("%1/%2/%3.png").arg(folder, text.left(2), text.mid(2)));
    // The server base's query and fragment are dropped, so neither carries into the picture
    // address.
    url.setQuery(QString());
    url.setFragment(QString());
    return url.toString();
}

} // namespace DishPicture
