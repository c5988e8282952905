#pragma once

#include <QFont>
#include <QProxyStyle>

namespace platform {

// The application's look over the desktop's style. Like the phone's labels, a one-line text that does not
// fit its label ends with "…" instead of being cut off in the middle of a character.
class Style : public QProxyStyle {
    Q_OBJECT
public:
    Style() = default;

    // Makes it the application's style (once).
    static void install();
    // The application's font: the Chinese font, then the colour emoji font for what it lacks (the desktop's
    // own fallback would take black-and-white emoji from another font first).
    static QFont applicationFont();

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
};

} // namespace platform
