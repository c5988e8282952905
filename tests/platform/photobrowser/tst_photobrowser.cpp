// The photo browser: opens on the given picture, moves between pictures, saves the one shown, and shows a
// note for a picture that does not decode.
#include "platform/NavigationController.h"
#include "platform/PhotoBrowser.h"
#include "platform/Window.h"
#include "tests/support/platform/PlatformEnvironment.h"
#include "tests/support/platform/Ui.h"
#include "tests/support/platform/WindowFixture.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

using platform::PhotoBrowser;
using testsupport::Ui;

class PhotoBrowserTest : public QObject {
    Q_OBJECT

private:
    testsupport::WindowFixture m_window;
    QTemporaryDir m_dir;
    QStringList m_paths;

    // Wraps the browser in a NavigationController, because the save control lives in that
    // controller's view. Returns nullptr when the window fixture cannot open it, and the callers'
    // QVERIFY then fails.
    PhotoBrowser* open(int index) {
        auto* browser = new PhotoBrowser(m_paths, index);
        if (!m_window.open(new platform::NavigationController(browser)))
            return nullptr;
        return browser;
    }

private slots:
    // Builds three files: two solid 60x40 PNGs (red, then green) and broken.jpg holding plain
    // text. Index 2 therefore never decodes.
    void initTestCase() {
        testsupport::PlatformEnvironment::initSuite();
        const QColor colors[] = {Qt::red, Qt::green};
        for (int i = 0; i < 2; ++i) {
            QImage image(60, 40, QImage::Format_RGB32);
            image.fill(colors[i]);
            m_paths << m_dir.filePath(QStringLiteral("p%1.png").arg(i));
            QVERIFY(image.save(m_paths.last()));
        }
        m_paths << m_dir.filePath(QStringLiteral("broken.jpg"));
        QFile broken(m_paths.last());
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
    }

    void cleanup() { m_window.close(); }

    void movesBetweenPictures() {
        PhotoBrowser* browser = open(1);
        QVERIFY(browser);
        QCOMPARE(browser->currentIndex(), 1);
        // The title is the one-based position over the count: index 1 of three shows "2 / 3".
        QCOMPARE(browser->title(), QStringLiteral("2 / 3"));
        QVERIFY(browser->isShowingPicture());
        QVERIFY(Ui::tap(Ui::byName(browser->view(), QStringLiteral("previousPhoto"))));
        QCOMPARE(browser->currentIndex(), 0);
        // On the first picture the previous control is removed, so byName finds nothing.
        QVERIFY(!Ui::byName(browser->view(), QStringLiteral("previousPhoto")));

        // A picture that does not decode shows the note, nothing breaks.
        browser->setCurrentIndex(2);
        QVERIFY(!browser->isShowingPicture());
        QVERIFY(Ui::byText(browser->view(), QStringLiteral("图片无法显示")));
        // With no decoded picture shown, saving writes nothing and returns an empty string.
        QCOMPARE(browser->saveCurrentPhoto(), QString());
    }

    void savesThePictureShown() {
        PhotoBrowser* browser = open(0);
        QVERIFY(browser);
        QVERIFY(Ui::tap(Ui::byName(browser->navigationController()->view(), QStringLiteral("savePhoto"))));
        // The copy keeps the source file name inside savedPicturesFolder().
        const QString saved = QDir(PhotoBrowser::savedPicturesFolder()).filePath(QStringLiteral("p0.png"));
        QVERIFY(QFile::exists(saved));
        QCOMPARE(QImage(saved).pixelColor(0, 0), QColor(Qt::red));
        // Saving again never overwrites the earlier copy.
        const QString again = browser->saveCurrentPhoto();
        // A second save of the same picture returns a path other than the first copy's.
        QVERIFY(!again.isEmpty() && again != saved);
    }
};

QTEST_MAIN(PhotoBrowserTest)
#include "tst_photobrowser.moc"
