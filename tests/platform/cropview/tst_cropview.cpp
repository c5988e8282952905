// The square crop view: the picture covers the frame whatever the person does, and the crop is the part
// under the frame in the picture's own pixels.
#include "platform/CropView.h"

#include <QMouseEvent>
#include <QTest>

using platform::CropView;

namespace {
// Left half red, right half blue, so a crop shows where it was taken.
QImage halves(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w / 2; ++x)
            image.setPixelColor(x, y, Qt::red);
    return image;
}
} // namespace

class CropViewTest : public QObject {
    Q_OBJECT

private slots:
    void opensCentredAndSquare_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("crop");
        QTest::newRow("wide") << QSize(800, 400) << QRect(200, 0, 400, 400);
        QTest::newRow("tall") << QSize(300, 900) << QRect(0, 300, 300, 300);
        QTest::newRow("small square") << QSize(40, 40) << QRect(0, 0, 40, 40);
    }
    void opensCentredAndSquare() {
        QFETCH(QSize, picture);
        QFETCH(QRect, crop);
        CropView view;
        view.resize(320, 300);
        view.setImage(halves(picture.width(), picture.height()));
        QCOMPARE(view.frameRect(), QRectF(20, 10, 280, 280));
        QCOMPARE(view.cropRect().toRect(), crop);
        const QImage out = view.croppedImage();
        QCOMPARE(out.size(), crop.size());
    }

    void dragAndZoomKeepTheFrameCovered() {
        CropView view;
        view.resize(320, 300);
        view.setImage(halves(800, 400));
        // Dragged far right: the picture's left edge stops at the frame, so the crop is the red left part.
        view.moveImageBy(QPointF(1000, 0));
        QCOMPARE(view.cropRect().toRect(), QRect(0, 0, 400, 400));
        QCOMPARE(view.croppedImage().pixelColor(10, 10), QColor(Qt::red));
        // Zooming out never goes below covering the frame.
        view.zoomBy(0.1);
        QCOMPARE(view.cropRect().size().toSize(), QSize(400, 400));
        // Zooming in takes a smaller part, still inside the picture.
        view.zoomBy(2);
        QCOMPARE(view.cropRect().size().toSize(), QSize(200, 200));
        QVERIFY(QRectF(0, 0, 800, 400).contains(view.cropRect()));
        // Dragged far left: the right edge stops at the frame, the crop is blue.
        view.moveImageBy(QPointF(-5000, -5000));
        QCOMPARE(view.cropRect().right(), 800.0);
        QCOMPARE(view.croppedImage().pixelColor(5, 5), QColor(Qt::blue));
    }

    void aMouseDragMovesThePicture() {
        CropView view;
        view.resize(320, 300);
        view.setImage(halves(800, 400));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QRectF before = view.cropRect();
        QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(160, 150));
        QMouseEvent move(QEvent::MouseMove, QPointF(200, 150), view.mapToGlobal(QPointF(200, 150)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &move);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(200, 150));
        // 40 points of drag at 280/400 points a pixel move the crop 57 pixels left.
        QCOMPARE(qRound(before.x() - view.cropRect().x()), 57);
    }

    void noPictureNoCrop() {
        CropView view;
        view.resize(320, 300);
        QVERIFY(view.croppedImage().isNull());
        view.zoomBy(2);
        view.moveImageBy(QPointF(5, 5));
        QVERIFY(view.cropRect().isNull());
    }
};

QTEST_MAIN(CropViewTest)
#include "tst_cropview.moc"
