// The movie player: presented on a local file it opens that file, a file that is no movie shows a note,
// and the close button takes it away again.
#include "platform/Button.h"
#include "platform/MoviePlayer.h"
#include "platform/ViewController.h"
#include "tests/support/platform/PlatformEnvironment.h"
#include "tests/support/platform/Ui.h"
#include "tests/support/platform/WindowFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using platform::MoviePlayer;
using testsupport::Ui;

class MoviePlayerTest : public QObject {
    Q_OBJECT

private:
    testsupport::WindowFixture m_window;
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { testsupport::PlatformEnvironment::initSuite(); }
    void cleanup() { m_window.close(); }

    void opensOnTheFileAndClosesAgain() {
        const QString path = m_dir.filePath(QStringLiteral("clip.mp4"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a movie at all");
        file.close();

        auto* root = new platform::ViewController;
        QVERIFY(m_window.open(root));
        QPointer<MoviePlayer> player = new MoviePlayer(QUrl::fromLocalFile(path));
        root->presentViewController(player, true);
        Ui::processEvents();
        QCOMPARE(root->presentedViewController(), player.data());
        QVERIFY(player->view()->isVisible());
        QCOMPARE(player->playerSource(), QUrl::fromLocalFile(path));
        // What cannot be played says so, and the close button stays in reach.
        QVERIFY(Ui::waitFor([&] { return player->isShowingError(); }, 10000));

        QVERIFY(Ui::tap(player->closeButton()));
        QVERIFY(Ui::waitFor([&] { return !root->presentedViewController(); }));
        QVERIFY(Ui::waitFor([&] { return player.isNull(); }));
    }
};

QTEST_MAIN(MoviePlayerTest)
#include "tst_movieplayer.moc"
