/*
 * Exercises the image, colour and Base64 helpers through QTest data-driven cases. Test images are
 * built from solid fills and painted bands and passed through a helper. The result is then probed
 * pixel by pixel with a per-channel tolerance, so that antialiasing and scaling filters do not
 * cause false failures. Each *_data slot fills a table whose rows QTest feeds one by one into the
 * matching slot through QFETCH. The Base64 cases pin exact text for wrapping and padding, then
 * check a seeded round trip against QByteArray::toBase64.
 */
#include "core/ImageCategories.h"

#include <QLabel>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

namespace {

// Builds an image with every pixel set to one colour, in a format with an alpha channel so that
// transparent fills survive.
QImage solid(const QSize& size, const QColor& color) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

// Compares all four channels, alpha included. The default tolerance of 2 absorbs small rounding
// from premultiplication and filtering, so a pixel off by 3 in any channel fails.
bool sameColor(const QColor& a, const QColor& b, int tolerance = 2) {
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance && qAbs(a.alpha() - b.alpha()) <= tolerance;
}

// Wraps sameColor in QVERIFY2 so that a failure reports the coordinates, the actual colour and the
// expected one as #AARRGGBB. Like other QTest checks, it returns from the calling slot on failure.
#define VERIFY_COLOR(image, x, y, expected)                                                                  \
    QVERIFY2(sameColor((image).pixelColor((x), (y)), (expected)),                                            \
             qPrintable(QStringLiteral("(%1,%2) is %3, expected %4")                                         \
                            .arg(x)                                                                          \
                            .arg(y)                                                                          \
                            .arg((image).pixelColor((x), (y)).name(QColor::HexArgb))                         \
                            .arg(QColor(expected).name(QColor::HexArgb))))

} // namespace

// QTest runs the private slots in declaration order, calling each *_data slot before its test.
class TestImageCategories : public QObject {
    Q_OBJECT

private slots:
    void roundedCornersTransparentCentreOpaque_data();
    void roundedCornersTransparentCentreOpaque();
    void radiusZeroIsUnrounded();
    void fourByThreeIsSqueezedToSquare();
    void roundedOfEmptySizeIsNull();

    void redrawnAtSize();
    void imageFromViewCapturesHiddenView();
    void horizontallyStretchedKeepsCaps_data();
    void horizontallyStretchedKeepsCaps();

    void fixedColours_data();
    void fixedColours();
    void colorMultipliedByScalar_data();
    void colorMultipliedByScalar();
    void prussianBlueAndRandomColour();

    void base64Encoding_data();
    void base64Encoding();
    void base64Decoding_data();
    void base64Decoding();
    void base64RoundTripMatchesStandard();
};

void TestImageCategories::roundedCornersTransparentCentreOpaque_data() {
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<int>("radius");
    QTest::newRow("drug photo 512, 25") << QSizeF(512, 512) << 25;
    QTest::newRow("display copy 47, 25") << QSizeF(47, 47) << 25;
    // Fractional sizes are truncated, so 100.9 x 60.7 must give a 100 x 60 image, matching the int
    // casts in the test below.
    QTest::newRow("fractional size cut") << QSizeF(100.9, 60.7) << 10;
}

void TestImageCategories::roundedCornersTransparentCentreOpaque() {
    QFETCH(QSizeF, size);
    QFETCH(int, radius);
    const QColor green(20, 160, 60);
    const QImage rounded = wiRoundedRectImage::createRoundedRectImage(solid({300, 200}, green), size, radius);

    const int w = int(size.width());
    const int h = int(size.height());
    QCOMPARE(rounded.size(), QSize(w, h));
    // All four corner pixels must be fully transparent whatever the radius. At 47 pixels with
    // radius 25, the rounded corners nearly meet.
    for (const QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
        QCOMPARE(rounded.pixelColor(corner).alpha(), 0);
    VERIFY_COLOR(rounded, w / 2, h / 2, green);
    // Just inside the middle of each side the picture is whole.
    VERIFY_COLOR(rounded, 2, h / 2, green);
    // w - 3 and h - 3 are two pixels in from the right and bottom edges, mirroring x = 2 and y = 2
    // on the other sides.
    VERIFY_COLOR(rounded, w - 3, h / 2, green);
    VERIFY_COLOR(rounded, w / 2, 2, green);
    VERIFY_COLOR(rounded, w / 2, h - 3, green);
}

void TestImageCategories::radiusZeroIsUnrounded() {
    const QColor blue(30, 60, 200);
    // Radius 0 must leave the corners opaque. The 64 x 48 source is still stretched to fill 80 x
    // 80, so every probed pixel, corners included, is blue.
    const QImage image = wiRoundedRectImage::createRoundedRectImage(solid({64, 48}, blue), QSizeF(80, 80), 0);
    QCOMPARE(image.size(), QSize(80, 80));
    for (const QPoint p : {QPoint(0, 0), QPoint(79, 0), QPoint(0, 79), QPoint(79, 79), QPoint(40, 40)})
        VERIFY_COLOR(image, p.x(), p.y(), blue);
}

void TestImageCategories::fourByThreeIsSqueezedToSquare() {
    // 400x300: red, a green band over the left quarter, a blue band over the top tenth.
    QImage photo = solid({400, 300}, Qt::red);
    {
        QPainter painter(&photo);
        painter.fillRect(0, 0, 100, 300, Qt::green);
        painter.fillRect(0, 0, 400, 30, Qt::blue);
    }
    // Scaling 400 x 300 to 512 x 512 uses a factor of 1.28 across and about 1.707 down. The
    // 100-column green band therefore ends at column 128, and the 30-row blue band ends near row
    // 51.
    const QImage square = wiRoundedRectImage::createRoundedRectImage(photo, QSizeF(512, 512), 25);
    QCOMPARE(square.size(), QSize(512, 512));
    // Squeezed, the green band spans 128 columns and the blue band 51 rows; cropping would narrow the band
    // and fitting would leave transparent bars at the top and bottom.
    VERIFY_COLOR(square, 120, 256, QColor(Qt::green));
    // Columns 120 and 136 bracket the scaled green edge at 128 from either side.
    VERIFY_COLOR(square, 136, 256, QColor(Qt::red));
    VERIFY_COLOR(square, 256, 45, QColor(Qt::blue));
    // Rows 45 and 58 bracket the blue edge near row 51. Row 510, near the bottom, must still be
    // red, which rules out a fitted result with empty bars.
    VERIFY_COLOR(square, 256, 58, QColor(Qt::red));
    VERIFY_COLOR(square, 256, 510, QColor(Qt::red));
}

void TestImageCategories::roundedOfEmptySizeIsNull() {
    // A width of 0.5 truncates to 0 pixels, so the result must be a null image rather than a
    // zero-width one.
    QVERIFY(
        wiRoundedRectImage::createRoundedRectImage(solid({10, 10}, Qt::red), QSizeF(0.5, 10), 2).isNull());
    // A null source still yields an image of the requested size, fully transparent.
    const QImage fromNothing = wiRoundedRectImage::createRoundedRectImage(QImage(), QSizeF(10, 10), 2);
    QCOMPARE(fromNothing.size(), QSize(10, 10));
    QCOMPARE(fromNothing.pixelColor(5, 5).alpha(), 0);
}

void TestImageCategories::redrawnAtSize() {
    QImage photo = solid({1000, 750}, Qt::white);
    {
        QPainter painter(&photo);
        painter.fillRect(0, 0, 500, 750, Qt::black);
    }
    // Scaling 1000 x 750 by 0.3 gives 300 x 225. The black left half of 500 columns becomes 150
    // columns, so column 10 is black and column 290 is white.
    const QImage small = ClacSize::scaleImageToScale(photo, 0.3);
    QCOMPARE(small.size(), QSize(300, 225));
    VERIFY_COLOR(small, 10, 100, QColor(Qt::black));
    VERIFY_COLOR(small, 290, 100, QColor(Qt::white));

    // reSize and imageWithImage must return exactly the requested size, even though 40 x 40 and 20
    // x 10 differ from the source's 4:3 aspect.
    QCOMPARE(ClacSize::reSize(photo, QSizeF(40, 40)).size(), QSize(40, 40));
    QCOMPARE(Scaling::imageWithImage(photo, QSizeF(20, 10)).size(), QSize(20, 10));
    // realSize is expected to be half of each pixel dimension: 1000 x 750 gives 500 x 375.
    QCOMPARE(ClacSize::realSize(photo), QSizeF(500, 375));
    // A zero scale would give a 0 x 0 size, which must come back as a null image.
    QVERIFY(ClacSize::scaleImageToScale(photo, 0).isNull());
}

void TestImageCategories::imageFromViewCapturesHiddenView() {
    QWidget view;
    view.resize(120, 80);
    view.setAutoFillBackground(true);
    QPalette palette = view.palette();
    palette.setColor(QPalette::Window, QColor(250, 200, 0));
    view.setPalette(palette);
    auto* child = new QWidget(&view);
    // The child covers the left 60 columns in blue; the parent's own fill shows on the right half.
    child->setGeometry(0, 0, 60, 80);
    child->setAutoFillBackground(true);
    palette.setColor(QPalette::Window, QColor(0, 0, 255));
    child->setPalette(palette);
    // The widget is never shown. The test checks that capturing still renders it and leaves it
    // hidden afterwards.
    QVERIFY(view.isHidden());

    const QImage captured = Scaling::imageFromView(&view);
    QCOMPARE(captured.size(), QSize(120, 80));
    VERIFY_COLOR(captured, 30, 40, QColor(0, 0, 255));
    VERIFY_COLOR(captured, 90, 40, QColor(250, 200, 0));
    QVERIFY(view.isHidden());

    // Asking for the view's own size must give the same image as the unsized overload. Halving to
    // 60 x 40 moves the colour split to column 30.
    QCOMPARE(Scaling::imageFromView(&view, QSizeF(120, 80)), captured);
    const QImage half = Scaling::imageFromView(&view, QSizeF(60, 40));
    QCOMPARE(half.size(), QSize(60, 40));
    VERIFY_COLOR(half, 10, 20, QColor(0, 0, 255));
    VERIFY_COLOR(half, 50, 20, QColor(250, 200, 0));

    // Both overloads must return a null image for a null view.
    QVERIFY(Scaling::imageFromView(nullptr).isNull());
    QVERIFY(Scaling::imageFromView(nullptr, QSizeF(10, 10)).isNull());
}

void TestImageCategories::horizontallyStretchedKeepsCaps_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    // The rows give the expected cap widths. An odd width leaves one middle column to stretch (11
    // = 5 + 1 + 5). For an even width the left cap is one narrower (10 = 4 + 1 + 5). A single
    // column has no caps.
    QTest::newRow("odd width") << 11 << 5 << 5;
    QTest::newRow("even width") << 10 << 4 << 5;
    QTest::newRow("one column") << 1 << 0 << 0;
}

void TestImageCategories::horizontallyStretchedKeepsCaps() {
    QFETCH(int, width);
    QFETCH(int, left);
    QFETCH(int, right);
    QImage image = solid({width, 4}, Qt::green);
    {
        QPainter painter(&image);
        painter.fillRect(0, 0, left, 4, Qt::red);
        painter.fillRect(width - right, 0, right, 4, Qt::blue);
    }
    const Additions::StretchableImage stretchable = Additions::horizontallyStretchedImage(image);
    // Top and bottom insets must be zero, and the returned image must equal the input unchanged.
    QCOMPARE(stretchable.capInsets, QMargins(left, 0, right, 0));
    QCOMPARE(stretchable.image, image);

    // Drawn 40 wide, the caps keep their widths at both ends and green fills columns left through
    // 39 - right. The checks probe each side of both seams, skipping a cap of width 0.
    const QImage wide = stretchable.drawnAt(QSize(40, 4));
    QCOMPARE(wide.size(), QSize(40, 4));
    if (left > 0)
        VERIFY_COLOR(wide, left - 1, 2, QColor(Qt::red));
    VERIFY_COLOR(wide, left, 2, QColor(Qt::green));
    VERIFY_COLOR(wide, 39 - right, 2, QColor(Qt::green));
    if (right > 0)
        VERIFY_COLOR(wide, 40 - right, 2, QColor(Qt::blue));
}

using ColorFn = QColor (*)();
// Registers the function-pointer type so that a QTest data column can hold it and QFETCH can
// return it.
Q_DECLARE_METATYPE(ColorFn)

void TestImageCategories::fixedColours_data() {
    QTest::addColumn<ColorFn>("colour");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("button_normal") << ColorFn(YMCOLOR::button_normal_color) << QColor(0, 102, 204);
    QTest::newRow("button_disabled") << ColorFn(YMCOLOR::button_disabled_color) << QColor(200, 199, 204);
    QTest::newRow("back_gray") << ColorFn(YMCOLOR::back_gray_color) << QColor(216, 216, 216);
    QTest::newRow("disabled_title") << ColorFn(YMCOLOR::disabled_title_color) << QColor(21, 126, 251);
    QTest::newRow("nav_background") << ColorFn(YMCOLOR::nav_background_color) << QColor(14, 19, 25);
    QTest::newRow("border") << ColorFn(YMCOLOR::border_color) << QColor(238, 238, 238);
    QTest::newRow("background") << ColorFn(YMCOLOR::background_color) << QColor(239, 239, 244);
    QTest::newRow("card_title") << ColorFn(YMCOLOR::card_title_color) << QColor(126, 211, 33);
    QTest::newRow("bill_title") << ColorFn(YMCOLOR::bill_title_color) << QColor(225, 225, 225);
    QTest::newRow("guesture_title") << ColorFn(YMCOLOR::guesture_title_color) << QColor(74, 144, 226);
    QTest::newRow("card_info") << ColorFn(YMCOLOR::card_info_color) << QColor(255, 65, 1);
    QTest::newRow("tab_title") << ColorFn(YMCOLOR::tab_title_color) << QColor(146, 149, 156);
    QTest::newRow("pull_refresh_title")
        << ColorFn(YMCOLOR::pull_refresh_title_color) << QColor(150, 150, 150);
}

void TestImageCategories::fixedColours() {
    QFETCH(ColorFn, colour);
    QFETCH(QColor, expected);
    // Comparing rgba() compares only the 8-bit ARGB values, so a colour with the same channels but
    // a different spec would still pass.
    QCOMPARE(colour().rgba(), expected.rgba());
}

void TestImageCategories::colorMultipliedByScalar_data() {
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<QColor>("expected");
    // The base colour has alpha 0.5, so the rows that use it also check that alpha is carried
    // through unscaled.
    const QColor base = QColor::fromRgbF(0.2f, 0.5f, 0.8f, 0.5f);
    QTest::newRow("halved") << base << 0.5 << 0.0 << QColor::fromRgbF(0.1f, 0.25f, 0.4f, 0.5f);
    // With minimum 0.2, red halves from 0.2 to 0.1 and is raised back to 0.2, while 0.25 and 0.4
    // are already above the minimum.
    QTest::newRow("halved, minimum 0.2") << base << 0.5 << 0.2 << QColor::fromRgbF(0.2f, 0.25f, 0.4f, 0.5f);
    // Black times 3 stays 0 in each channel and is lifted to the 0.3 minimum, while alpha stays 1.
    QTest::newRow("black raised to minimum")
        << QColor(Qt::black) << 3.0 << 0.3 << QColor::fromRgbF(0.3f, 0.3f, 0.3f, 1.0f);
    // Doubling 0.2, 0.5 and 0.8 gives 0.4, 1.0 and 1.6; the last is held at 1.0.
    QTest::newRow("doubled, kept within 1") << base << 2.0 << 0.0 << QColor::fromRgbF(0.4f, 1.0f, 1.0f, 0.5f);
    // All four CMYK components are scaled. 0.2 halves to 0.1 and is raised to 0.15, while 0.4, 0.6
    // and 0.8 halve to 0.2, 0.3 and 0.4. The spec comparison in the test requires that the result
    // is not converted to RGB.
    QTest::newRow("CMYK stays CMYK") << QColor::fromCmykF(0.2f, 0.4f, 0.6f, 0.8f, 1.0f) << 0.5 << 0.15
                                     << QColor::fromCmykF(0.15f, 0.2f, 0.3f, 0.4f, 1.0f);
}

void TestImageCategories::colorMultipliedByScalar() {
    QFETCH(QColor, colour);
    QFETCH(double, factor);
    QFETCH(double, minimum);
    QFETCH(QColor, expected);
    // A zero minimum selects the two-argument overload, so the first and fourth rows also pin that
    // overload's behaviour.
    const QColor result = minimum == 0.0 ? HelperAdditions::colorMultipliedByScalar(colour, factor)
                                         : HelperAdditions::colorMultipliedByScalar(colour, factor, minimum);
    QCOMPARE(result.spec(), expected.spec());
    QCOMPARE(result, expected);
    // An invalid colour must come back invalid rather than as a scaled default.
    QVERIFY(!HelperAdditions::colorMultipliedByScalar(QColor(), 2.0).isValid());
}

void TestImageCategories::prussianBlueAndRandomColour() {
    const QColor prussian = HelperAdditions::prussianBlueColor();
    QCOMPARE(prussian, QColor::fromRgbF(0.34f, 0.42f, 0.55f, 1.0f));
    for (int i = 0; i < 10; ++i) {
        // Converting to HSV lets the test require full saturation, full value and full opacity on
        // each of ten draws. Hue is not checked.
        const QColor random = HelperAdditions::randomColor().toHsv();
        QVERIFY(random.isValid());
        QCOMPARE(random.hsvSaturation(), 255);
        QCOMPARE(random.value(), 255);
        QCOMPARE(random.alpha(), 255);
    }
}

void TestImageCategories::base64Encoding_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<uint>("lineLength");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << QByteArray() << 0u << "";
    QTest::newRow("one byte") << QByteArray("f") << 0u << "Zg==";
    QTest::newRow("two bytes") << QByteArray("fo") << 0u << "Zm8=";
    QTest::newRow("nine bytes on one line") << QByteArray("foobarbaz") << 0u << "Zm9vYmFyYmF6";
    // Wrapping puts a newline after each full line and none after a shorter last line.
    QTest::newRow("nine bytes, lines of 8") << QByteArray("foobarbaz") << 8u << "Zm9vYmFy\nYmF6";
    // When the text ends exactly on a full line, a trailing newline is kept.
    QTest::newRow("six bytes, lines of 8") << QByteArray("foobar") << 8u << "Zm9vYmFy\n";
    // A length of 6 wraps like 8, and a length of 1 wraps every 4 characters, so lines are
    // expected to hold whole 4-character groups, rounded up.
    QTest::newRow("nine bytes, lines of 6") << QByteArray("foobarbaz") << 6u << "Zm9vYmFy\nYmF6";
    QTest::newRow("nine bytes, lines of 1") << QByteArray("foobarbaz") << 1u << "Zm9v\nYmFy\nYmF6\n";
    QTest::newRow("padded last group") << QByteArray("foob") << 4u << "Zm9v\nYg==\n";
}

void TestImageCategories::base64Encoding() {
    QFETCH(QByteArray, data);
    QFETCH(uint, lineLength);
    QFETCH(QString, expected);
    QCOMPARE(VQBase64::base64EncodingWithLineLength(data, lineLength), expected);
    // base64Encoding has no length parameter, so it is compared only on the rows with length 0.
    if (lineLength == 0)
        QCOMPARE(VQBase64::base64Encoding(data), expected);
}

void TestImageCategories::base64Decoding_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("plain") << "Zm9vYmFy" << QByteArray("foobar");
    QTest::newRow("with line ends") << "Zm9vYmFy\nYmF6\n" << QByteArray("foobarbaz");
    // Blanks, tabs, '*' and a non-ASCII character lie outside the alphabet and must be skipped,
    // not treated as errors.
    QTest::newRow("foreign characters skipped")
        << QString::fromUtf8("Zm 9v*Ym\tFy中") << QByteArray("foobar");
    QTest::newRow("two padding") << "Zg==" << QByteArray("f");
    QTest::newRow("one padding") << "Zm8=" << QByteArray("fo");
    // Decoding stops at the first '=', even one that follows a whole group, so any later text is
    // ignored.
    QTest::newRow("stops at first =") << "Zm8=Zm9vYmFy" << QByteArray("fo");
    QTest::newRow("= after whole group") << "Zm9v=YmFy" << QByteArray("foo");
    // A partial final group still yields bytes. Three characters give two bytes, and a single
    // leftover character still adds one byte, as the expected foo` shows.
    QTest::newRow("two characters before =") << "Zm9vYQ=" << QByteArray("fooa");
    QTest::newRow("one character before =") << "Zm9vY=" << QByteArray("foo`");
    // Padding is optional: the two trailing characters decode to one byte without it.
    QTest::newRow("unpadded end") << "Zm9vYg" << QByteArray("foob");
    QTest::newRow("empty") << "" << QByteArray();
    // A null string and an empty one both decode to an empty array.
    QTest::newRow("missing") << QString() << QByteArray();
}

void TestImageCategories::base64Decoding() {
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    // All three decoding entry points must agree on every row.
    QCOMPARE(VQBase64::dataWithBase64EncodedString(text), expected);
    QCOMPARE(VQBase64::initWithBase64EncodedString(text), expected);
    QCOMPARE(VQBase64::initWithString(text), expected);
}

void TestImageCategories::base64RoundTripMatchesStandard() {
    // The fixed seed keeps the bytes the same on every run. Sizes 0 to 199 cover every remainder
    // modulo 3, and so every padding case.
    QRandomGenerator random(42);
    for (int size = 0; size < 200; ++size) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (char& b : bytes)
            b = char(random.bounded(256));
        const QString text = VQBase64::base64Encoding(bytes);
        // toLatin1 suffices because Base64 text is pure ASCII. The result must match Qt's own
        // encoder byte for byte.
        QCOMPARE(text.toLatin1(), bytes.toBase64());
        QCOMPARE(VQBase64::dataWithBase64EncodedString(text), bytes);
        // Text wrapped at 76 columns must also decode back to the original bytes, because newlines
        // are skipped.
        QCOMPARE(VQBase64::dataWithBase64EncodedString(VQBase64::base64EncodingWithLineLength(bytes, 76)),
                 bytes);
    }
}

QTEST_MAIN(TestImageCategories)
#include "tst_imagecategories.moc"
