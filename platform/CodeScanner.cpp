/*
 * Decodes bar and QR codes in a frame with ZXing after converting the frame to 8-bit greyscale.
 * processFrame emits the decoded texts only while the scanner runs and the frame has at least one
 * code.
 */
#include "platform/CodeScanner.h"

// Must precede the ZXing include so that result text comes back as a UTF-8 std::string, which
// fromStdString reads.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <QImage>

namespace platform {

namespace {

ZXing::DecodeHints scannerHints() {
    using F = ZXing::BarcodeFormat;
    ZXing::DecodeHints hints;
    hints.setFormats(F::QRCode | F::Code128 | F::EAN8 | F::UPCE | F::Code39 | F::PDF417 | F::Aztec | F::Code93 |
                     F::EAN13);
    // TryHarder and TryRotate trade speed for finding codes that are small or turned.
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    return hints;
}

} // namespace

CodeScanner::CodeScanner(QObject* parent) : QObject(parent) {}

QStringList CodeScanner::decode(const QImage& frame) {
    QStringList texts;
    if (frame.isNull())
        return texts;
    const QImage gray = frame.convertToFormat(QImage::Format_Grayscale8);
    // Grayscale8 matches the Lum format; bytesPerLine is passed as the row stride because QImage
    // rows may be padded.
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                int(gray.bytesPerLine()));
    // The hints are built once and shared by every call.
    static const ZXing::DecodeHints hints = scannerHints();
    for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints)) {
        // Invalid results are skipped, so a frame with none gives an empty list and processFrame
        // emits nothing.
        if (result.isValid())
            texts.append(QString::fromStdString(result.text()));
    }
    return texts;
}

void CodeScanner::processFrame(const QImage& frame) {
    if (!m_running)
        return;
    const QStringList texts = decode(frame);
    if (!texts.isEmpty())
        emit codesRead(texts);
}

} // namespace platform
