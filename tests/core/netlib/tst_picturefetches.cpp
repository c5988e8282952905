// The pictures the server names (the reminder alert's thumbnail, the stored user picture) load from web
// addresses only, through the platform's image loader.
#include "core/AppDelegate.h"
#include "core/Session.h"
#include "core/SLAlertView.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/UserDefaults.h"
#include "testserver/TestServer.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/Ui.h"
#include "tests/support/platform/Pictures.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using testsupport::Ui;

namespace {

QStringList g_log;
void captureLog(QtMsgType, const QMessageLogContext&, const QString& message) { g_log.append(message); }

// The same bytes are served over HTTP, written to disk and embedded in the data address, so each
// kind of address names the same picture.
QByteArray redPng() { return testsupport::pngBytes(Qt::red, 16); }

} // namespace

class PictureFetchTest : public QObject {
    Q_OBJECT

    testserver::TestServer server;
    // Holds red.png for the file address; QTemporaryDir deletes it when the test object is
    // destroyed.
    QTemporaryDir folder;
    // The handler that was in force before init, put back in cleanup so capture lasts for one test
    // only.
    QtMessageHandler previous = nullptr;

    // A red picture on the server and on disk, under each kind of address.
    QString addressOf(const QString& kind) const {
        if (kind == "http")
            return server.baseUrl() + "/pics/red.png";
        if (kind == "file")
            return QUrl::fromLocalFile(folder.filePath("red.png")).toString();
        if (kind == "data")
            return "data:image/png;base64," + QString::fromLatin1(redPng().toBase64());
        // Any other kind, including "qrc", falls through to a resource path; it only has to be
        // refused, not shown.
        return "qrc:/images/nav_back.svg";
    }
    // True once any captured line contains "refused"; the non-HTTP cases wait for this as the sign
    // that the loader turned the address away.
    static bool refusalLogged() { return !g_log.filter("refused").isEmpty(); }

private slots:
    void initTestCase() {
        testsupport::TestEnvironment::initSuite();
        QVERIFY(server.listen());
        // A default reply rather than a queued one, so every HTTP fetch in every test gets the
        // picture without per-test setup.
        server.setDefaultReply("GET", "/pics/red.png", testserver::CannedReply{200, "image/png", redPng(), 0});
        // Written once for the whole suite, before any test reads the file address.
        QFile file(folder.filePath("red.png"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(redPng());
    }
    void init() {
        testsupport::TestEnvironment::resetCase();
        server.clearRequests();
        g_log.clear();
        previous = qInstallMessageHandler(captureLog);
    }
    void cleanup() { qInstallMessageHandler(previous); }

    // Shared rows; both tests' _data slots call this so they run over the same four kinds.
    void addresses_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("http") << "http";
        QTest::newRow("file") << "file";
        QTest::newRow("data") << "data";
        QTest::newRow("qrc") << "qrc";
    }

    void theAlertsThumbnail_data() { addresses_data(); }
    void theAlertsThumbnail() {
        QFETCH(QString, kind);
        std::unique_ptr<SLAlertView> alert(new SLAlertView);
        // Taken before the address is set, so any later change to the thumbnail is detectable.
        const QImage placeholder = alert->thumbView()->image().toImage();
        alert->setThumbViewUrl(addressOf(kind));
        if (kind == "http") {
            QVERIFY(Ui::waitFor([&] { return alert->thumbView()->image().toImage() != placeholder; }));
            QCOMPARE(alert->thumbView()->image().toImage().pixelColor(8, 8), QColor(Qt::red));
        } else {
            QVERIFY(Ui::waitFor(refusalLogged));
            // Extra event processing after the refusal gives a late load time to show up before
            // the placeholder is compared.
            Ui::processEvents(5);
            QCOMPARE(alert->thumbView()->image().toImage(), placeholder);
            QVERIFY(server.requests().isEmpty());
        }
    }

    void theStoredUserPicture_data() { addresses_data(); }
    void theStoredUserPicture() {
        QFETCH(QString, kind);
        AppDelegate app;
        // The customer number is the user-defaults key under which the picture record is stored;
        // stored() reads it back.
        Session::current().setCustomerNumber("C100");
        app.refreshHeaderImg(addressOf(kind));
        auto stored = [] { return platform::UserDefaults::standard().objectForKey("C100").toMap(); };
        if (kind == "http") {
            // imageName is the last path segment of the HTTP address, here red.png.
            QVERIFY(Ui::waitFor([&] { return stored().value("imageName") == "red.png"; }));
        } else {
            QVERIFY(Ui::waitFor(refusalLogged));
            Ui::processEvents(5);
            QVERIFY(stored().isEmpty());
        }
    }
};

QTEST_MAIN(PictureFetchTest)
#include "tst_picturefetches.moc"
