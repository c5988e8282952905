#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QMargins>
#include <QSizeF>
#include <QString>

class QWidget;

// Small helpers over pictures, colours and bytes, grouped as the screens know them.

// Pictures with round corners (drug photos, avatars and record photos).
namespace wiRoundedRectImage {
// A new picture of `size` (cut to whole pixels) with the picture stretched over it (no aspect kept, no
// cropping) and the corners cut round with `radius` pixels; outside the corners is transparent. A radius
// of 0 gives the picture redrawn at the size. An empty size gives a null picture.
QImage createRoundedRectImage(const QImage& image, const QSizeF& size, int radius);
} // namespace wiRoundedRectImage

namespace ClacSize {
// The picture redrawn at `scale` times its width and height.
QImage scaleImageToScale(const QImage& image, qreal scale);
// The picture redrawn at `size`.
QImage reSize(const QImage& image, const QSizeF& size);
// Half the picture's width and height.
QSizeF realSize(const QImage& image);
} // namespace ClacSize

namespace Scaling {
// A picture of the widget (and its children) at the widget's size, even when the widget is hidden; the
// widget's hidden flag is left as it was. A null widget gives a null picture.
QImage imageFromView(QWidget* view);
// The same, redrawn at `size` unless that is the widget's own size.
QImage imageFromView(QWidget* view, const QSizeF& size);
// The picture redrawn at `size`.
QImage imageWithImage(const QImage& image, const QSizeF& size);
} // namespace Scaling

namespace Additions {
// A picture that stretches only in the margin-free middle: drawn wider, its left and right caps keep their
// size and the middle column is repeated.
struct StretchableImage {
    QImage image;
    QMargins capInsets;
    // The picture drawn at `size` with the caps kept.
    QImage drawnAt(const QSize& size) const;
};
// The picture with left and right caps of (width - 1) / 2 each, so only its middle column stretches.
StretchableImage horizontallyStretchedImage(const QImage& image);
} // namespace Additions

// The application's fixed colours.
namespace YMCOLOR {
QColor button_normal_color();
QColor button_disabled_color();
QColor back_gray_color();
QColor disabled_title_color();
QColor nav_background_color();
QColor border_color();
QColor background_color();
QColor card_title_color();
QColor bill_title_color();
QColor guesture_title_color();
QColor card_info_color();
QColor tab_title_color();
QColor pull_refresh_title_color();
} // namespace YMCOLOR

namespace HelperAdditions {
QColor prussianBlueColor();
// Every component but alpha multiplied by `factor` and raised to `minimum` when below it, in the colour's
// own model (RGB, or CMYK for a CMYK colour). Standard RGB results are kept within 1.
QColor colorMultipliedByScalar(const QColor& color, qreal factor, qreal minimum = 0);
// A fully saturated, fully bright colour of random hue.
QColor randomColor();
} // namespace HelperAdditions

// Base64 text (standard alphabet, "=" padding) of bytes and back.
namespace VQBase64 {
// The text form on one line.
QString base64Encoding(const QByteArray& data);
// With `lineLength` > 0, a "\n" follows every group of four characters that brings the line to
// `lineLength` characters or more, the last group included.
QString base64EncodingWithLineLength(const QByteArray& data, unsigned lineLength);
// Decodes text: characters outside the alphabet are skipped, the first "=" ends the decoding (what follows
// is ignored) and the group in progress is written out: one byte after one or two characters, two after
// three. The end of the text ends a group the same way.
QByteArray dataWithBase64EncodedString(const QString& text);
QByteArray initWithBase64EncodedString(const QString& text);
QByteArray initWithString(const QString& text);
} // namespace VQBase64
