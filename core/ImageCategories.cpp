/*
 * Image, colour and base64 helpers, grouped by namespace. The image helpers draw onto a fresh
 * transparent canvas of premultiplied ARGB at pixel ratio 1, so a result's pixel size equals the
 * size asked for, whatever the source's ratio. redrawn is the shared stretch-to-size step behind
 * the scaling helpers and the resized view capture. The base64 pair uses the standard alphabet
 * with "=" padding, and decoding skips characters outside that alphabet.
 */
#include "core/ImageCategories.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QWidget>
#include <QtWidgets/qdrawutil.h>

#include <algorithm>
#include <cstdlib>

namespace {

// The fill is needed because a new QImage's pixels are uninitialised, and without it unpainted
// areas would show leftover memory.
QImage transparentCanvas(const QSize& size) {
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(1);
    canvas.fill(Qt::transparent);
    return canvas;
}

// A fresh canvas of the size (at scale 1) with the whole picture drawn over it.
QImage redrawn(const QImage& image, const QSizeF& size) {
    // Fractional sizes are rounded to whole pixels, and an empty or negative size gives a null
    // image instead of a canvas.
    const QSize pixels = size.toSize();
    if (pixels.isEmpty())
        return {};
    QImage canvas = transparentCanvas(pixels);
    // A null source still gives a transparent canvas of the size asked for.
    if (!image.isNull()) {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(QPointF(0, 0), size), image);
    }
    return canvas;
}

} // namespace

namespace wiRoundedRectImage {

QImage createRoundedRectImage(const QImage& image, const QSizeF& size, int radius) {
    // Sizes are cut toward zero to whole pixels, e.g. 40.9 by 40.9 becomes 40 by 40.
    const int width = int(size.width());
    const int height = int(size.height());
    if (width <= 0 || height <= 0)
        return {};
    const QRectF whole(0, 0, width, height);

    // The picture is stretched over the whole size first, then painted through the rounded shape as a
    // brush so the cut edges are antialiased (a clip path would give jagged corners).
    QImage stretched = transparentCanvas(QSize(width, height));
    if (!image.isNull()) {
        QPainter painter(&stretched);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(whole, image);
    }
    if (radius <= 0)
        return stretched;

    QPainterPath shape;
    // Corner arcs larger than half a side cannot fit; they meet in the middle (a circle for a square).
    shape.addRoundedRect(whole, radius, radius, Qt::AbsoluteSize);
    QImage result = transparentCanvas(QSize(width, height));
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(stretched));
    painter.drawPath(shape);
    return result;
}

} // namespace wiRoundedRectImage

namespace ClacSize {

// The scale applies to the device-independent size. For example, a 200×100 image at ratio 2 counts
// as 100×50, so scale 3 gives a 300×150 canvas at ratio 1.
QImage scaleImageToScale(const QImage& image, qreal scale) {
    return redrawn(image, image.deviceIndependentSize() * scale);
}

QImage reSize(const QImage& image, const QSizeF& size) {
    return redrawn(image, size);
}

QSizeF realSize(const QImage& image) {
    // Half the device-independent size, e.g. a 200×100 image at ratio 1 gives 100×50.
    return image.deviceIndependentSize() / 2;
}

} // namespace ClacSize

namespace Scaling {

QImage imageFromView(QWidget* view) {
    if (!view)
        return {};
    // A null view or one of empty size gives a null image.
    const QSize size = view->size();
    if (size.isEmpty())
        return {};
    QImage canvas = transparentCanvas(size);
    // render() draws a hidden widget as if shown and leaves its hidden flag untouched, so nothing needs to be
    // shown (no window flashes up for a hidden top-level widget).
    view->render(&canvas, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return canvas;
}

QImage imageFromView(QWidget* view, const QSizeF& size) {
    const QImage captured = imageFromView(view);
    // When the size asked for equals the view's size, the capture is returned as is, with no
    // second redraw. A null view passes its null capture through.
    if (!view || size == QSizeF(view->size()))
        return captured;
    return redrawn(captured, size);
}

QImage imageWithImage(const QImage& image, const QSizeF& size) {
    return redrawn(image, size);
}

} // namespace Scaling

namespace Additions {

StretchableImage horizontallyStretchedImage(const QImage& image) {
    // Width 5 gives caps of 2 and 2, width 4 gives 1 and 2, one middle column either way, and a
    // null image gets zero caps.
    const int width = image.isNull() ? 0 : image.width();
    // For an even width the halves differ by one so that exactly one column is left to stretch.
    const int left = std::max(0, (width - 1) / 2);
    const int right = std::max(0, width - 1 - left);
    return {image, QMargins(left, 0, right, 0)};
}

QImage StretchableImage::drawnAt(const QSize& size) const {
    // An empty size gives a null image, and a null source gives a transparent canvas.
    if (size.isEmpty())
        return {};
    QImage canvas = transparentCanvas(size);
    if (image.isNull())
        return canvas;
    QPainter painter(&canvas);
    // qDrawBorderPixmap keeps the side caps at their own width and stretches only the middle
    // column across the rest of the canvas.
    qDrawBorderPixmap(&painter, canvas.rect(), capInsets, QPixmap::fromImage(image));
    return canvas;
}

} // namespace Additions

namespace YMCOLOR {

// Fixed opaque RGB colours, a new QColor on each call.
QColor button_normal_color() {
    return QColor(0, 102, 204);
}
QColor button_disabled_color() {
    return QColor(200, 199, 204);
}
QColor back_gray_color() {
    return QColor(216, 216, 216);
}
QColor disabled_title_color() {
    return QColor(21, 126, 251);
}
QColor nav_background_color() {
    return QColor(14, 19, 25);
}
QColor border_color() {
    return QColor(238, 238, 238);
}
QColor background_color() {
    return QColor(239, 239, 244);
}
QColor card_title_color() {
    return QColor(126, 211, 33);
}
QColor bill_title_color() {
    return QColor(225, 225, 225);
}
QColor guesture_title_color() {
    return QColor(74, 144, 226);
}
QColor card_info_color() {
    return QColor(255, 65, 1);
}
QColor tab_title_color() {
    return QColor(146, 149, 156);
}
QColor pull_refresh_title_color() {
    return QColor(150, 150, 150);
}

} // namespace YMCOLOR

namespace HelperAdditions {

QColor prussianBlueColor() {
    return QColor::fromRgbF(0.34f, 0.42f, 0.55f, 1.0f);
}

QColor colorMultipliedByScalar(const QColor& color, qreal factor, qreal minimum) {
    // An invalid colour comes back invalid.
    if (!color.isValid())
        return {};
    // Each component is multiplied, raised to at least minimum and, except in extended RGB, capped
    // at 1. For example, red 0.6 with factor 2 becomes 1.0, and 0.1 with factor 0.5 and minimum
    // 0.2 becomes 0.2. Alpha is kept.
    const auto scaled = [&](float component, bool capped) {
        float value = std::max(float(component * factor), float(minimum));
        return capped ? std::min(value, 1.0f) : value;
    };
    switch (color.spec()) {
    case QColor::Cmyk:
        return QColor::fromCmykF(scaled(color.cyanF(), true), scaled(color.magentaF(), true),
                                 scaled(color.yellowF(), true), scaled(color.blackF(), true), color.alphaF());
    case QColor::ExtendedRgb:
        return QColor::fromRgbF(scaled(color.redF(), false), scaled(color.greenF(), false),
                                scaled(color.blueF(), false), color.alphaF());
    // Any other spec, such as HSV, HSL or plain RGB, is read through its RGB components and comes
    // back as RGB.
    default:
        return QColor::fromRgbF(scaled(color.redF(), true), scaled(color.greenF(), true),
                                scaled(color.blueF(), true), color.alphaF());
    }
}

QColor randomColor() {
    const float hue = float(double(std::rand()) / 2147483647.0);
    return QColor::fromHsvF(std::clamp(hue, 0.0f, 1.0f), 1.0f, 1.0f, 1.0f);
}

} // namespace HelperAdditions

namespace VQBase64 {

namespace {
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// -1 marks a character outside the alphabet, which the decoder skips.
int sextet(char16_t ch) {
    if (ch >= 'A' && ch <= 'Z')
        return ch - 'A';
    if (ch >= 'a' && ch <= 'z')
        return ch - 'a' + 26;
    if (ch >= '0' && ch <= '9')
        return ch - '0' + 52;
    if (ch == '+')
        return 62;
    if (ch == '/')
        return 63;
    return -1;
}
} // namespace

QString base64Encoding(const QByteArray& data) {
    return base64EncodingWithLineLength(data, 0);
}

QString base64EncodingWithLineLength(const QByteArray& data, unsigned lineLength) {
    QString text;
    text.reserve((data.size() + 2) / 3 * 4 + (lineLength ? data.size() / 2 : 0));
    unsigned lineUsed = 0;
    for (qsizetype i = 0; i < data.size(); i += 3) {
        const qsizetype count = std::min<qsizetype>(3, data.size() - i);
        const auto byte = [&](qsizetype k) { return k < count ? quint8(data.at(i + k)) : quint8(0); };
        // The single byte "M" (0x4D) gives places 19 and 16, "T" and "Q", then "==" for the two
        // missing bytes: "TQ==".
        const quint32 group = (quint32(byte(0)) << 16) | (quint32(byte(1)) << 8) | byte(2);
        text += QLatin1Char(kAlphabet[(group >> 18) & 0x3f]);
        text += QLatin1Char(kAlphabet[(group >> 12) & 0x3f]);
        text += count > 1 ? QLatin1Char(kAlphabet[(group >> 6) & 0x3f]) : QLatin1Char('=');
        text += count > 2 ? QLatin1Char(kAlphabet[group & 0x3f]) : QLatin1Char('=');
        lineUsed += 4;
        // A newline follows once the line reaches lineLength, counted in steps of four, so a
        // length of 6 breaks after 8 characters. A line that ends the text also gets its newline,
        // and 0 means no breaks.
        if (lineLength > 0 && lineUsed >= lineLength) {
            text += QLatin1Char('\n');
            lineUsed = 0;
        }
    }
    return text;
}

QByteArray dataWithBase64EncodedString(const QString& text) {
    QByteArray data;
    data.reserve(text.size() * 3 / 4);
    int group[4] = {0, 0, 0, 0};
    int filled = 0;
    const auto flush = [&] {
        // Unfilled places count as zero bits; a lone character still gives one byte.
        for (int k = filled; k < 4; ++k)
            group[k] = 0;
        const int bytes = filled == 4 ? 3 : filled == 3 ? 2 : filled > 0 ? 1 : 0;
        const char out[3] = {char((group[0] << 2) | (group[1] >> 4)),
                             char(((group[1] & 0xf) << 4) | (group[2] >> 2)),
                             char(((group[2] & 0x3) << 6) | group[3])};
        data.append(out, bytes);
        filled = 0;
    };
    for (const QChar ch : text) {
        // Everything after the first "=" is ignored.
        if (ch == QLatin1Char('='))
            break;
        const int value = sextet(ch.unicode());
        // Newlines, spaces and other foreign characters are skipped, so wrapped output from
        // base64EncodingWithLineLength decodes directly.
        if (value < 0)
            continue;
        group[filled++] = value;
        if (filled == 4)
            flush();
    }
    // The final flush turns a leftover partial group into bytes, e.g. "TQ" gives (19 << 2) | (16
    // >> 4) = 77, the one byte "M".
    flush();
    return data;
}

// Both init helpers decode exactly as dataWithBase64EncodedString does.
QByteArray initWithBase64EncodedString(const QString& text) {
    return dataWithBase64EncodedString(text);
}

QByteArray initWithString(const QString& text) {
    return dataWithBase64EncodedString(text);
}

} // namespace VQBase64
