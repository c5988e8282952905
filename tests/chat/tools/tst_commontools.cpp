// The chat's small helpers: the emoji keys' characters and the scaler that makes sent photos.
#include "chat/tools/CommonTools.h"

#include <QColor>
#include <QImage>
#include <QtTest>

namespace {

// Wraps one code point as a QString. For points above the basic plane, fromUcs4 writes a surrogate
// pair, so the comparisons match the helpers' UTF-16 output.
QString cp(char32_t codePoint) {
    return QString::fromUcs4(&codePoint, 1);
}

// A picture whose top and bottom thirds (or left and right thirds) are red and the middle blue, so a
// scaled copy shows what was cut off.
QImage banded(QSize size, Qt::Orientation bands) {
    // Format_RGB32 carries no alpha, so every pixel set below is opaque and reads back with the
    // red and blue values written.
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const int along = bands == Qt::Vertical ? y : x;
            const int length = bands == Qt::Vertical ? size.height() : size.width();
            // Integer division sets the band edges. With a length of 400, length / 3 is 133 and 2
            // * length / 3 is 266, so 0–132 and 266–399 are red and 133–265 blue; the two red ends
            // differ by at most one pixel.
            const bool middle = along >= length / 3 && along < 2 * length / 3;
            image.setPixel(x, y, middle ? qRgb(0, 0, 255) : qRgb(255, 0, 0));
        }
    }
    return image;
}

// The thresholds accept colours near pure red. A pixel mixed half way between red and blue passes
// neither test, so blended band edges never count as red.
bool isRed(QRgb pixel) {
    return qRed(pixel) > 200 && qBlue(pixel) < 60;
}
bool isBlue(QRgb pixel) {
    return qBlue(pixel) > 200 && qRed(pixel) < 60;
}

} // namespace

class CommonToolsTest : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs an id with the expected results of getExpressionById and
    // getExpressionStrById. Ids -1 and 171 expect exactly the pair of id 50. Ids 168 and 170
    // expect the same code point in both columns.
    void emojiKeys_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("softbank");
        QTest::addColumn<QString>("shown");
        QTest::newRow("first key") << 0 << cp(0xE415) << cp(0x1F604);
        QTest::newRow("key 50 repeats key 1") << 50 << cp(0xE056) << cp(0x1F60A);
        QTest::newRow("basic plane") << 56 << cp(0xE00F) << cp(0x261D);
        QTest::newRow("last converted key") << 167 << cp(0xE333) << cp(0x274C);
        QTest::newRow("no row: shown as it is") << 168 << cp(0xE24E) << cp(0xE24E);
        QTest::newRow("last key") << 170 << cp(0xE537) << cp(0xE537);
        QTest::newRow("below the keys") << -1 << cp(0xE056) << cp(0x1F60A);
        QTest::newRow("past the keys") << 171 << cp(0xE056) << cp(0x1F60A);
    }

    void emojiKeys() {
        QFETCH(int, id);
        QFETCH(QString, softbank);
        QFETCH(QString, shown);
        QCOMPARE(CommonTools::getExpressionById(id), softbank);
        QCOMPARE(CommonTools::getExpressionStrById(id), shown);
    }

    void compressImage_data() {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("target");
        QTest::addColumn<bool>("endsCut"); // the red bands at both ends partly fall outside
        QTest::newRow("same proportions, whole picture") << QSize(300, 400) << QSize(72, 96) << false;
        // The source is 3:4 and the target square, so the picture cannot fit whole. The test
        // expects the red ends to be shorter than a full third.
        QTest::newRow("taller source loses top and bottom") << QSize(300, 400) << QSize(96, 96) << true;
        QTest::newRow("wider source loses left and right") << QSize(400, 300) << QSize(96, 96) << true;
        // A 2:1 source goes to a 2:1 target twice as large, so the whole picture must survive the
        // enlargement.
        QTest::newRow("small source is enlarged") << QSize(100, 50) << QSize(180, 90) << false;
    }

    void compressImage() {
        QFETCH(QSize, source);
        QFETCH(QSize, target);
        QFETCH(bool, endsCut);
        // The bands run along the longer side, so any cut made to reach the target's proportions
        // removes red and never blue.
        const Qt::Orientation bands = source.height() >= source.width() ? Qt::Vertical : Qt::Horizontal;
        const QImage scaled = CommonTools::compressImage(banded(source, bands), target);
        // The result must have exactly the target size, whatever the source proportions.
        QCOMPARE(scaled.size(), target);

        // Along the bands: how much of the result is red at its ends.
        const int length = bands == Qt::Vertical ? target.height() : target.width();
        // Reads along the centre line across the bands, away from the edges parallel to them.
        auto pixelAt = [&](int along) {
            return bands == Qt::Vertical ? scaled.pixel(target.width() / 2, along)
                                         : scaled.pixel(along, target.height() / 2);
        };
        // Counts the red run inward from the start; the loop below does the same from the far end.
        // Each stops at the first pixel that is not red.
        int redAtStart = 0;
        while (redAtStart < length && isRed(pixelAt(redAtStart)))
            ++redAtStart;
        int redAtEnd = 0;
        while (redAtEnd < length && isRed(pixelAt(length - 1 - redAtEnd)))
            ++redAtEnd;
        QVERIFY(isBlue(pixelAt(length / 2)));
        // Allows two pixels for rounding. A larger gap would mean the picture was shifted rather
        // than cut evenly from both ends.
        QVERIFY(qAbs(redAtStart - redAtEnd) <= 2); // cut equally at both ends
        // For a 96 target, wholeBand is 32. An uncut result needs 30–34 red pixels; a cut one
        // needs fewer than 29.
        const int wholeBand = length / 3;
        if (endsCut)
            QVERIFY2(redAtStart < wholeBand - 3, qPrintable(QString::number(redAtStart)));
        else
            QVERIFY2(qAbs(redAtStart - wholeBand) <= 2, qPrintable(QString::number(redAtStart)));
    }

    void smallConverters() {
        // Under a minute the output has no leading zero. From a minute up, minutes and seconds are
        // two digits each: 61 becomes 01分01秒 and 3661 becomes 01小时01分01秒.
        QCOMPARE(CommonTools::getTimeString(59), QStringLiteral("59秒"));
        QCOMPARE(CommonTools::getTimeString(61), QStringLiteral("01分01秒"));
        QCOMPARE(CommonTools::getTimeString(3661), QStringLiteral("01小时01分01秒"));
        QCOMPARE(CommonTools::cleanPhone("+8613800138000"), QStringLiteral("13800138000"));
        // A bare +86 leaves an empty string. A leading 0086 is stripped like +86, but 86 without a
        // prefix stays.
        QCOMPARE(CommonTools::cleanPhone("+86"), QString(""));
        QCOMPARE(CommonTools::cleanPhone("008613800138000"), QStringLiteral("13800138000"));
        QCOMPARE(CommonTools::cleanPhone("8613800138000"), QStringLiteral("8613800138000"));
    }

    void validators_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("mobile");
        QTest::addColumn<bool>("phone");
        QTest::addColumn<bool>("email");
        QTest::newRow("mobile") << "13800138000" << true << true << false;
        // Twelve digits pass verifyPhone but not verifyMobilePhone, so the two checks differ in
        // accepted length.
        QTest::newRow("twelve digits") << "138001380001" << false << true << false;
        QTest::newRow("two digits") << "a12b" << false << false << false;
        QTest::newRow("email") << "li.yi@example.cn" << false << false << true;
        QTest::newRow("no domain dot") << "li@example" << false << false << false;
    }

    void validators() {
        QFETCH(QString, text);
        QFETCH(bool, mobile);
        QFETCH(bool, phone);
        QFETCH(bool, email);
        QCOMPARE(CommonTools::verifyMobilePhone(text), mobile);
        QCOMPARE(CommonTools::verifyPhone(text), phone);
        QCOMPARE(CommonTools::verifyEmail(text), email);
    }

    // Each row pairs the leading bytes of a file with the type number getImageTypeByData is
    // expected to return.
    void imageTypes_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("type");
        QTest::newRow("jpeg") << QByteArray("\xFF\xD8\xFF\xE0", 4) << 0;
        QTest::newRow("gif89a") << QByteArray("GIF89a") << 1;
        QTest::newRow("gif88a") << QByteArray("GIF88a") << 4;
        QTest::newRow("bmp") << QByteArray("BM..") << 2;
        QTest::newRow("png") << QByteArray("\x89PNG\r\n\x1A\n", 8) << 3;
        // An empty array expects 4, the same value as the GIF88a header.
        QTest::newRow("empty") << QByteArray() << 4;
    }

    void imageTypes() {
        QFETCH(QByteArray, data);
        QFETCH(int, type);
        QCOMPARE(CommonTools::getImageTypeByData(data), type);
    }

    // A null source still yields an image of the requested size, not a null image.
    void compressImageWithoutAreaGivesAnEmptyCanvas() {
        const QImage scaled = CommonTools::compressImage(QImage(), QSize(90, 90));
        QCOMPARE(scaled.size(), QSize(90, 90));
    }
};

// Runs the slots under a QCoreApplication, so no window is created.
QTEST_GUILESS_MAIN(CommonToolsTest)
#include "tst_commontools.moc"
