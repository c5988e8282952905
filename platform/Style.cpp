/*
 * Installs this proxy style as the application's style and shortens one-line item text that is too
 * wide with a trailing ellipsis. install() checks the current style's type, so a second call does
 * not replace it.
 */
#include "platform/Style.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

namespace platform {

void Style::install() {
    if (!qobject_cast<Style*>(QApplication::style()))
        QApplication::setStyle(new Style);
}

QFont Style::applicationFont() {
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Color Emoji")});
    return font;
}

void Style::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                         const QString& text, QPalette::ColorRole textRole) const {
    QString shown = text;
    // Wrapped texts and texts of several lines are laid out by their owners; mnemonics would be miscounted.
    const bool oneLine = !(flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere)) && !text.contains(QLatin1Char('\n'));
    // With mnemonics shown, an '&' would be measured but not drawn, so such text is passed on
    // whole.
    const bool mnemonic = (flags & Qt::TextShowMnemonic) && text.contains(QLatin1Char('&'));
    if (painter && oneLine && !mnemonic) {
        const QFontMetrics metrics(painter->font());
        // For example, a 120-pixel text in an 80-pixel rect is replaced by a prefix and an
        // ellipsis that fit in 80 pixels; with no painter, nothing is measured.
        if (metrics.horizontalAdvance(text) > rect.width())
            shown = metrics.elidedText(text, Qt::ElideRight, rect.width());
    }
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, shown, textRole);
}

} // namespace platform
