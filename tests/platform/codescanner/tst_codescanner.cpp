// The code scanner reads pictures of codes that the test draws with zxing-cpp's writer: every symbology a
// drug package may carry, texts of any content exactly, several codes in one frame, and frames only while
// it runs.
#include "platform/CameraFrameSource.h"
#include "platform/CodeScanner.h"

// ZX_USE_UTF8 is defined before the ZXing headers are included, so their conditional parts see it.
#define ZX_USE_UTF8 1
#include <ZXing/BitMatrix.h>
#include <ZXing/CharacterSet.h>
#include <ZXing/MultiFormatWriter.h>

#include <QImage>
#include <QCameraDevice>
#include <QMediaDevices>
#include <QPainter>
#include <QSignalSpy>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>
#include <QtTest>

#include <cstring>

using platform::CodeScanner;
using ZXing::BarcodeFormat;

// Registering BarcodeFormat lets it be a QTest data column.
Q_DECLARE_METATYPE(ZXing::BarcodeFormat)

namespace {

// A camera-like frame: the code drawn black on white with a quiet zone, a few pixels per module.
QImage picture(BarcodeFormat format, const QString& text) {
    // QR, Aztec and PDF417 are drawn as two-dimensional codes; every other format is treated as a
    // one-row barcode.
    const bool linear = format != BarcodeFormat::QRCode && format != BarcodeFormat::Aztec &&
                        format != BarcodeFormat::PDF417;
    // The writer encodes in UTF-8 with a margin of 10; width 0 lets it pick its own width, height
    // 1 gives linear codes a single row and 0 leaves two-dimensional codes their natural height.
    const ZXing::BitMatrix matrix = ZXing::MultiFormatWriter(format)
                                        .setEncoding(ZXing::CharacterSet::UTF8)
                                        .setMargin(10)
                                        .encode(text.toStdString(), 0, linear ? 1 : 0);
    QImage image(matrix.width(), matrix.height(), QImage::Format_Grayscale8);
    for (int y = 0; y < matrix.height(); ++y)
        for (int x = 0; x < matrix.width(); ++x)
            image.setPixel(x, y, matrix.get(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    // Each module becomes 3 pixels wide; linear codes are stretched to 120 pixels tall and 2D
    // codes scaled by 3 both ways, so a 29 by 29 matrix becomes 87 by 87, and FastTransformation
    // copies pixels without smoothing, keeping edges pure black and white.
    const int scale = 3;
    const QImage code = image.scaled(image.width() * scale, linear ? 120 : image.height() * scale,
                                     Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // A quiet zone of its own: not every writer leaves one.
    QImage frame(code.width() + 60, code.height() + 60, QImage::Format_RGB32);
    // The code sits 30 pixels in from every side, so an 87 by 87 code gives a 147 by 147 frame.
    frame.fill(Qt::white);
    QPainter painter(&frame);
    painter.drawImage(30, 30, code);
    return frame;
}

// The picture as a camera delivers it.
QVideoFrame cameraFrame(const QImage& image) {
    // ARGB32 keeps each pixel as one 32-bit value, which on a little-endian machine lies in memory
    // as blue, green, red, alpha, the BGRA8888 byte order.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    QVideoFrame frame(QVideoFrameFormat(pixels.size(), QVideoFrameFormat::Format_BGRA8888));
    // A frame that cannot be mapped for writing gives an empty frame.
    if (!frame.map(QVideoFrame::WriteOnly))
        return {};
    // Rows are copied one at a time because the frame's bytes per line may exceed width times 4;
    // each copy moves exactly width times 4 bytes.
    for (int y = 0; y < pixels.height(); ++y)
        std::memcpy(frame.bits(0) + y * frame.bytesPerLine(0), pixels.constScanLine(y), pixels.width() * 4);
    frame.unmap();
    return frame;
}

QString longText() {
    QString text = QStringLiteral("阿司匹林 ");
    // The text grows past 2000 characters and is then cut to exactly 2000.
    for (int i = 0; text.size() < 2000; ++i)
        text += QStringLiteral("drugNo=%1&name=Aspirin 100mg;").arg(i);
    return text.left(2000);
}

} // namespace

class CodeScannerTest : public QObject {
    Q_OBJECT

private slots:
    void readsEverySymbologyOfAPackage_data() {
        QTest::addColumn<BarcodeFormat>("format");
        QTest::addColumn<QString>("text");
        QTest::newRow("QR") << BarcodeFormat::QRCode << "6901234567892";
        QTest::newRow("Code 128") << BarcodeFormat::Code128 << "H20058723-01";
        QTest::newRow("EAN-8") << BarcodeFormat::EAN8 << "96385074";
        QTest::newRow("UPC-E") << BarcodeFormat::UPCE << "01234565";
        QTest::newRow("Code 39") << BarcodeFormat::Code39 << "MED-2026 A";
        QTest::newRow("Code 39 with its mod 43 check character") << BarcodeFormat::Code39 << "ABC123$";
        QTest::newRow("PDF417") << BarcodeFormat::PDF417 << "国药准字H20058723";
        QTest::newRow("Aztec") << BarcodeFormat::Aztec << "国药准字H20058723";
        QTest::newRow("Code 93") << BarcodeFormat::Code93 << "CODE93 DRUG";
        QTest::newRow("EAN-13") << BarcodeFormat::EAN13 << "6901234567892";
    }
    void readsEverySymbologyOfAPackage() {
        QFETCH(BarcodeFormat, format);
        QFETCH(QString, text);
        // Each picture must yield its own text and nothing else.
        QCOMPARE(CodeScanner::decode(picture(format, text)), QStringList{text});
    }

    void textsComeOutExactly_data() {
        QTest::addColumn<BarcodeFormat>("format");
        QTest::addColumn<QString>("text");
        const QList<QPair<const char*, QString>> texts{
            {"ampersand and equals", "a=1&b=2&drugNo=3"},
            {"spaces", "  阿司匹林  肠溶片  "},
            {"Chinese", "国药准字H20058723 拜耳医药"},
            {"query-like", "?patientId=1#x%20+y"},
        };
        for (const auto& [name, text] : texts) {
            // Each tricky text is tried as both a QR and an Aztec code.
            QTest::addRow("QR, %s", name) << BarcodeFormat::QRCode << text;
            QTest::addRow("Aztec, %s", name) << BarcodeFormat::Aztec << text;
        }
        // More than Aztec holds.
        QTest::newRow("QR, 2,000 characters") << BarcodeFormat::QRCode << longText();
    }
    void textsComeOutExactly() {
        QFETCH(BarcodeFormat, format);
        QFETCH(QString, text);
        const QStringList read = CodeScanner::decode(picture(format, text));
        QCOMPARE(read.size(), 1);
        // Comparing lengths first tells a lost or added character, such as a trimmed space, apart
        // from a changed one.
        QCOMPARE(read.first().size(), text.size());
        QCOMPARE(read.first(), text);
    }

    void severalCodesInOneFrameAreAllRead() {
        const QImage left = picture(BarcodeFormat::QRCode, "first");
        const QImage right = picture(BarcodeFormat::QRCode, "second");
        QImage frame(left.width() + right.width(), qMax(left.height(), right.height()), QImage::Format_RGB32);
        frame.fill(Qt::white);
        QPainter painter(&frame);
        painter.drawImage(0, 0, left);
        painter.drawImage(left.width(), 0, right);
        painter.end();
        QStringList read = CodeScanner::decode(frame);
        // Sorting keeps the check independent of the order in which codes are reported.
        read.sort();
        QCOMPARE(read, (QStringList{"first", "second"}));
    }

    void aFrameWithoutACodeReadsNothing() {
        QImage blank(320, 240, QImage::Format_RGB32);
        blank.fill(Qt::gray);
        QVERIFY(CodeScanner::decode(blank).isEmpty());
        // A null QImage yields an empty list, like a plain grey frame.
        QVERIFY(CodeScanner::decode(QImage()).isEmpty());
    }

    void framesCountOnlyWhileRunning() {
        CodeScanner scanner;
        QSignalSpy read(&scanner, &CodeScanner::codesRead);
        const QImage code = picture(BarcodeFormat::EAN13, "6901234567892");
        // Before startRunning, even a frame with a code emits nothing.
        scanner.processFrame(code);
        QCOMPARE(read.count(), 0);

        scanner.startRunning();
        QImage blank(320, 240, QImage::Format_RGB32);
        blank.fill(Qt::white);
        // A running scanner emits nothing for a frame without a code; for one with a code,
        // codesRead carries the list of texts as its first argument.
        scanner.processFrame(blank);
        QCOMPARE(read.count(), 0);
        scanner.processFrame(code);
        QCOMPARE(read.count(), 1);
        QCOMPARE(read.first().first().toStringList(), QStringList{"6901234567892"});

        // After stopRunning, frames are ignored again.
        scanner.stopRunning();
        scanner.processFrame(code);
        QCOMPARE(read.count(), 1);
    }

    void cameraFramesReachTheScanner() {
        CodeScanner scanner;
        platform::CameraFrameSource camera(&scanner);
        QSignalSpy read(&scanner, &CodeScanner::codesRead);
        const QImage code = picture(BarcodeFormat::QRCode, "drugNo=6901234567892&x=中文");
        // A frame set on the camera's video sink reaches the scanner at once: the count is checked
        // with no event loop in between.
        camera.videoSink()->setVideoFrame(cameraFrame(code));
        QCOMPARE(read.count(), 0); // not running

        scanner.startRunning();
        camera.videoSink()->setVideoFrame(cameraFrame(code));
        QCOMPARE(read.count(), 1);
        QCOMPARE(read.first().first().toStringList(), QStringList{"drugNo=6901234567892&x=中文"});
    }

    void withoutACameraNothingStarts() {
        // This case only has meaning without a camera, so it is skipped where one exists.
        if (!QMediaDevices::videoInputs().isEmpty())
            QSKIP("this machine has a camera");
        CodeScanner scanner;
        platform::CameraFrameSource camera(&scanner);
        // start reports failure without a camera, and stop is still called after that failed
        // start.
        QVERIFY(!camera.start());
        camera.stop();
    }
};

QTEST_MAIN(CodeScannerTest)
#include "tst_codescanner.moc"
