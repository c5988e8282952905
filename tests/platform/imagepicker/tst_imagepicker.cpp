/*
 * Checks how ImagePicker's static picks deliver a result through a callback tied to a context
 * object. setNextPick hands in a picture, and optionally a file path, for the next pick to
 * deliver, and a null picture stands for a cancel. Delivery never happens inside the pick call,
 * only later from the event loop, and a context destroyed before then gets nothing. When camera
 * availability is switched off, a camera pick delivers a null image, and with nothing handed in, a
 * file dialog is opened as a child of the window and must fit inside it.
 */
#include "platform/ImagePicker.h"
#include "platform/Window.h"
#include "tests/support/platform/Ui.h"

#include <QFileDialog>
#include <QtTest>

using platform::ImagePicker;
using testsupport::Ui;

class ImagePickerTest : public QObject {
    Q_OBJECT

private slots:
    void theHandedPictureIsPickedOnce() {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // The handed-in picture is delivered to the next pick instead of asking anyone.
        ImagePicker::setNextPick(picture);
        QObject context;
        QList<QImage> picked;
        ImagePicker::pick(ImagePicker::Source::PhotoLibrary, &context, [&](const QImage& i) { picked << i; });
        // The callback does not run inside pick.
        QVERIFY(picked.isEmpty()); // from the event loop
        QVERIFY(Ui::waitFor([&] { return picked.size() == 1; }));
        QCOMPARE(picked.first(), picture);

        // A null picture handed in is delivered as null, which counts as a cancel.
        ImagePicker::setNextPick(QImage()); // cancelled
        ImagePicker::pick(ImagePicker::Source::PhotoLibrary, &context, [&](const QImage& i) { picked << i; });
        QVERIFY(Ui::waitFor([&] { return picked.size() == 2; }));
        QVERIFY(picked.last().isNull());
    }

    void aPickWithFileHandsThePathAlong() {
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        // The path, upper-case extension and all, is passed along as it was given.
        ImagePicker::setNextPick(picture, QStringLiteral("/pictures/wave.GIF"));
        QObject context;
        QList<ImagePicker::Picked> picked;
        ImagePicker::pickWithFile(ImagePicker::Source::PhotoLibrary, &context,
                                  [&](const ImagePicker::Picked& p) { picked << p; });
        QVERIFY(Ui::waitFor([&] { return picked.size() == 1; }));
        QCOMPARE(picked.first().image, picture);
        QCOMPARE(picked.first().filePath, QStringLiteral("/pictures/wave.GIF"));
        // A pick that carries a picture is not a cancel.
        QVERIFY(!picked.first().isCancelled());

        // A file that does not decode still names its file; nothing at all is a cancel.
        ImagePicker::setNextPick(QImage(), QStringLiteral("/pictures/broken.gif"));
        ImagePicker::pickWithFile(ImagePicker::Source::PhotoLibrary, &context,
                                  [&](const ImagePicker::Picked& p) { picked << p; });
        QVERIFY(Ui::waitFor([&] { return picked.size() == 2; }));
        // A null image with a file path is still not a cancel.
        QVERIFY(!picked.last().isCancelled());
        ImagePicker::setNextPick(QImage());
        ImagePicker::pickWithFile(ImagePicker::Source::PhotoLibrary, &context,
                                  [&](const ImagePicker::Picked& p) { picked << p; });
        QVERIFY(Ui::waitFor([&] { return picked.size() == 3; }));
        // With neither a picture nor a path, the pick is a cancel.
        QVERIFY(picked.last().isCancelled());

        // The picture-only pick of the same hand-in gets the picture alone.
        ImagePicker::setNextPick(picture, QStringLiteral("/pictures/wave.gif"));
        QList<QImage> images;
        // The picture-only pick takes the same hand-in as pickWithFile but gets just the image.
        ImagePicker::pick(ImagePicker::Source::PhotoLibrary, &context, [&](const QImage& i) { images << i; });
        QVERIFY(Ui::waitFor([&] { return images.size() == 1; }));
        QCOMPARE(images.first(), picture);
    }

    void withoutACameraTheCameraPicksNothing() {
        // With the camera switched off, only the camera source reports itself unavailable; the
        // photo library stays available.
        ImagePicker::setCameraAvailable(false);
        QVERIFY(!ImagePicker::isSourceTypeAvailable(ImagePicker::Source::Camera));
        QVERIFY(ImagePicker::isSourceTypeAvailable(ImagePicker::Source::PhotoLibrary));
        QObject context;
        bool called = false;
        // got starts as a non-null image, so a null image afterwards shows that the callback set
        // it.
        QImage got(1, 1, QImage::Format_RGB32);
        ImagePicker::pick(ImagePicker::Source::Camera, &context, [&](const QImage& i) {
            called = true;
            got = i;
        });
        // A camera pick without a camera still calls back, with a null image.
        QVERIFY(Ui::waitFor([&] { return called; }));
        QVERIFY(got.isNull());
    }

    // With no picture handed in, the desktop's file dialog asks: it lies over the phone window, no larger.
    void theFileDialogFitsTheWindow() {
        // A 320 x 568 window; the dialog's frame must fit within it.
        platform::Window window(QRect(0, 0, 320, 568));
        window.makeKeyAndVisible();
        QObject context;
        QList<QImage> picked;
        ImagePicker::pick(ImagePicker::Source::PhotoLibrary, &context, [&](const QImage& i) { picked << i; });
        QFileDialog* dialog = nullptr;
        // Polls until the window has a QFileDialog child and that dialog is visible.
        QVERIFY(Ui::waitFor([&] {
            dialog = window.findChild<QFileDialog*>();
            return dialog && dialog->isVisible();
        }));
        QVERIFY2(dialog->frameGeometry().width() <= 320 && dialog->frameGeometry().height() <= 568,
                 qPrintable(QStringLiteral("%1x%2").arg(dialog->frameGeometry().width())
                                .arg(dialog->frameGeometry().height())));
        // Rejecting the dialog delivers a null image.
        dialog->reject();
        QVERIFY(Ui::waitFor([&] { return picked.size() == 1; }));
        QVERIFY(picked.first().isNull());
    }

    void aGoneContextHearsNothing() {
        // A picture is handed in, so the pick has something it could deliver.
        ImagePicker::setNextPick(QImage(2, 2, QImage::Format_RGB32));
        bool called = false;
        {
            QObject context;
            // The context is destroyed when the block ends, before the event loop has run.
            ImagePicker::pick(ImagePicker::Source::PhotoLibrary, &context, [&](const QImage&) { called = true; });
        }
        // Events are processed after the context is gone, and the callback must not run.
        Ui::processEvents();
        QVERIFY(!called);
    }
};

QTEST_MAIN(ImagePickerTest)
#include "tst_imagepicker.moc"
