/*
 * Checks a phone number or mail address against a fixed pattern, and builds a tel: or mailto: URL
 * only from a value that passes.
 */
#include "platform/ContactUrl.h"

#include <QRegularExpression>

namespace platform {

QString ContactUrl::dialableNumber(const QString& number) {
    // Example: "+1 (555) 123-4567" matches and becomes "+15551234567"; a letter anywhere, or a "+"
    // that is not first, fails.
    static const QRegularExpression shape(QStringLiteral("^\\+?[0-9][0-9 ()\\-]*$"));
    const QString trimmed = number.trimmed();
    if (!shape.match(trimmed).hasMatch())
        return QString();
    QString dialable;
    if (trimmed.startsWith(QLatin1Char('+')))
        dialable.append(QLatin1Char('+'));
    for (const QChar c : trimmed) {
        if (c.isDigit() && c.unicode() < 128)
            dialable.append(c);
    }
    const qsizetype digits = dialable.size() - (dialable.startsWith(QLatin1Char('+')) ? 1 : 0);
    // The count leaves out the "+": "+12" has 2 digits and gives an empty result.
    return digits >= 3 && digits <= 20 ? dialable : QString();
}

QUrl ContactUrl::telephone(const QString& number) {
    const QString dialable = dialableNumber(number);
    return dialable.isEmpty() ? QUrl() : QUrl(QStringLiteral("tel:") + dialable);
}

QUrl ContactUrl::mail(const QString& address) {
    static const QRegularExpression shape(
        QStringLiteral("^[A-Za-z0-9._%+\\-]+@[A-Za-z0-9\\-]+(\\.[A-Za-z0-9\\-]+)*\\.[A-Za-z]{2,}$"));
    const QString trimmed = address.trimmed();
    if (trimmed.size() > 254 || !shape.match(trimmed).hasMatch())
        return QUrl();
    return QUrl(QStringLiteral("mailto:") + trimmed);
}

} // namespace platform
