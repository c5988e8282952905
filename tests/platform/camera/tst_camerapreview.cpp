// The camera's picture as a person sees it: frames fill the preview keeping their shape, a message stands
// in until the first frame, and the scanner's body dims all but its window, sweeps its line and reads the
// codes of the frames it is shown while started.
#include "platform/CameraFrameSource.h"
#include "platform/CameraPreview.h"
#include "platform/CodeScanner.h"
#include "platform/CodeScannerView.h"
#include "platform/ImageView.h"
#include "tests/support/platform/PlatformEnvironment.h"
#include "tests/support/platform/CodePictures.h"
#include "tests/support/platform/Ui.h"

#include <QCameraDevice>
#include <QEvent>
#include <QMediaDevices>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

using platform::CameraFrameSource;
using platform::CameraPreview;
using platform::CodeScannerView;
using testsupport::Ui;

namespace {

// A picture split in two colours, side by side or one above the other.
QImage twoColours(QSize size, bool sideBySide, QColor first, QColor second) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(second);
    QPainter painter(&image);
    painter.fillRect(sideBySide ? QRect(0, 0, size.width() / 2, size.height())
                                : QRect(0, 0, size.width(), size.height() / 2),
                     first);
    return image;
}

// Every place a widget is moved to: the sweep's turn lasts one tick, which a poll can miss on a busy machine.
class MoveRecorder : public QObject {
public:
    explicit MoveRecorder(QWidget* widget) { widget->installEventFilter(this); }
    QList<int> ys;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Move)
            ys.append(static_cast<QWidget*>(watched)->y());
        return false;
    }
};

bool isBlack(QRgb pixel) {
    return qRed(pixel) < 16 && qGreen(pixel) < 16 && qBlue(pixel) < 16;
}

int nonBlackPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += isBlack(image.pixel(x, y)) ? 0 : 1;
    return count;
}

} // namespace

class CameraPreviewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::PlatformEnvironment::initSuite(); }
    void init() { testsupport::PlatformEnvironment::resetCase(); }

    void framesFillTheViewKeepingTheirShape_data() {
        QTest::addColumn<QSize>("pictureSize");
        QTest::addColumn<bool>("sideBySide");
        QTest::addColumn<QPoint>("firstAt");
        QTest::addColumn<QPoint>("secondAt");
        // The overflow is cropped evenly: the middle of the picture shows and no black bars remain.
        QTest::newRow("wider than the view") << QSize(200, 100) << true << QPoint(1, 1) << QPoint(98, 98);
        QTest::newRow("taller than the view") << QSize(100, 300) << false << QPoint(1, 1) << QPoint(98, 98);
        QTest::newRow("smaller, same shape") << QSize(10, 10) << true << QPoint(1, 50) << QPoint(98, 50);
    }
    void framesFillTheViewKeepingTheirShape() {
        QFETCH(QSize, pictureSize);
        QFETCH(bool, sideBySide);
        QFETCH(QPoint, firstAt);
        QFETCH(QPoint, secondAt);
        platform::CodeScanner scanner;
        CameraFrameSource camera(&scanner);
        CameraPreview preview;
        preview.resize(100, 100);
        preview.setSource(&camera);
        camera.deliverPicture(twoColours(pictureSize, sideBySide, Qt::red, Qt::blue));
        const QImage shown = preview.grab().toImage();
        QCOMPARE(shown.pixelColor(firstAt), QColor(Qt::red));
        QCOMPARE(shown.pixelColor(secondAt), QColor(Qt::blue));
        QCOMPARE(nonBlackPixels(shown), 100 * 100);
    }

    void messageShowsOnlyUntilTheFirstFrame() {
        platform::CodeScanner scanner;
        CameraFrameSource camera(&scanner);
        CameraPreview preview;
        preview.resize(200, 200);
        preview.setSource(&camera);
        QCOMPARE(nonBlackPixels(preview.grab().toImage()), 0);

        preview.setMessage(QStringLiteral("没有摄像头"));
        const int lit = nonBlackPixels(preview.grab().toImage());
        QVERIFY(lit > 20);
        QVERIFY(lit < 200 * 200 / 4);

        QImage green(40, 40, QImage::Format_RGB32);
        green.fill(Qt::green);
        camera.deliverPicture(green);
        const QImage shown = preview.grab().toImage();
        QCOMPARE(shown.pixelColor(100, 100), QColor(Qt::green));
        QCOMPARE(shown.pixelColor(0, 0), QColor(Qt::green));
    }

    void aPreviewLetGoOfItsCameraShowsNoMoreFrames() {
        platform::CodeScanner scanner;
        CameraFrameSource camera(&scanner);
        CameraPreview preview;
        preview.resize(50, 50);
        preview.setSource(&camera);
        preview.setSource(nullptr);
        QImage green(10, 10, QImage::Format_RGB32);
        green.fill(Qt::green);
        camera.deliverPicture(green);
        QVERIFY(preview.currentFrame().isNull());
    }

    void scannerBodyDimsAllButItsWindow() {
        CodeScannerView body(QPixmap(), QPixmap(), 65, 190);
        body.resize(320, 504);
        QImage white(320, 504, QImage::Format_RGB32);
        white.fill(Qt::white);
        body.camera()->deliverPicture(white);
        const QImage shown = body.grab().toImage();
        // Inside the 200x200 window at 160 the picture shows as it is, around it at 40 %.
        QCOMPARE(shown.pixelColor(160, 260), QColor(Qt::white));
        QCOMPARE(shown.pixelColor(61, 161), QColor(Qt::white));
        for (const QPoint outside : {QPoint(160, 100), QPoint(30, 260), QPoint(290, 260), QPoint(160, 400)})
            QVERIFY2(qAbs(qRed(shown.pixel(outside)) - 102) <= 2, qPrintable(QString::number(qRed(shown.pixel(outside)))));
    }

    void scannerBodyReadsOnlyWhileStartedAndSaysWhenThereIsNoCamera() {
        CodeScannerView body(QPixmap(), QPixmap(), 65, 190);
        body.resize(320, 504);
        body.setNoCameraText(QStringLiteral("没有摄像头"));
        QSignalSpy read(body.scanner(), &platform::CodeScanner::codesRead);
        body.camera()->deliverPicture(testsupport::qrCodePicture(QStringLiteral("0812345678")));
        QCOMPARE(read.count(), 0);

        const bool hasCamera = body.start();
        QCOMPARE(hasCamera, !QMediaDevices::videoInputs().isEmpty());
        QCOMPARE(body.preview()->message(), hasCamera ? QString() : QStringLiteral("没有摄像头"));
        body.camera()->deliverPicture(testsupport::qrCodePicture(QStringLiteral("0812345678")));
        QCOMPARE(read.count(), 1);
        QCOMPARE(read.first().first().toStringList(), QStringList{"0812345678"});
        QVERIFY(!body.preview()->currentFrame().isNull());

        body.stop();
        body.camera()->deliverPicture(testsupport::qrCodePicture(QStringLiteral("other")));
        QCOMPARE(read.count(), 1);
    }

    void scanLineSweepsDownAndBackWhileStarted() {
        CodeScannerView body(QPixmap(), QPixmap(), 64, 190);
        body.resize(375, 600);
        body.start();
        QCOMPARE(body.line()->geometry(), QRect(64, 160, 190, 2));
        body.show(); // a hidden widget's moves are not told until it shows
        MoveRecorder moves(body.line());
        // A tick every 20 ms, a hundred of them each way; a busy machine delays them.
        QVERIFY(Ui::waitFor([&] { return moves.ys.contains(360); }, 30000));
        QVERIFY(Ui::waitFor([&] { return moves.ys.last() < 350; }, 30000));
        QCOMPARE(*std::max_element(moves.ys.cbegin(), moves.ys.cend()), 360);
        QCOMPARE(body.line()->y(), 160 + 2 * body.sweepStep());
        QCOMPARE(body.line()->x(), 64);
    }
};

QTEST_MAIN(CameraPreviewTest)
#include "tst_camerapreview.moc"
