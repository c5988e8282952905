/*
 * Fills a square image with one colour and saves it as PNG through a QBuffer into the returned
 * bytes.
 */
#include "tests/support/platform/Pictures.h"

#include <QBuffer>
#include <QImage>

namespace testsupport {

QByteArray pngBytes(const QColor& colour, int side) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace testsupport
