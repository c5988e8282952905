/*
 * Renders text as a QR code picture. ZXing encodes the UTF-8 text at its natural size (requested
 * width and height 0) with a four-module margin, and each module becomes one black or white pixel.
 * The code is then scaled into a square white frame with an 80-pixel border on every side.
 */
#include "tests/support/platform/CodePictures.h"

#define ZX_USE_UTF8 1
#include <ZXing/BitMatrix.h>
#include <ZXing/CharacterSet.h>
#include <ZXing/MultiFormatWriter.h>

#include <QPainter>

#include <algorithm>

namespace testsupport {

QImage qrCodePicture(const QString& text) {
    const ZXing::BitMatrix matrix = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
                                        .setEncoding(ZXing::CharacterSet::UTF8)
                                        .setMargin(4)
                                        .encode(text.toStdString(), 0, 0);
    QImage code(matrix.width(), matrix.height(), QImage::Format_RGB32);
    for (int y = 0; y < matrix.height(); ++y)
        for (int x = 0; x < matrix.width(); ++x)
            code.setPixel(x, y, matrix.get(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    // Three pixels a module at least, so that a long text stays readable.
    const int side = std::max(320, 3 * code.width());
    QImage frame(side + 160, side + 160, QImage::Format_RGB32);
    frame.fill(Qt::white);
    QPainter painter(&frame);
    painter.drawImage(QRect(80, 80, side, side), code);
    return frame;
}

} // namespace testsupport
