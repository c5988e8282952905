// The platform's image loader against the loopback peer: which addresses it loads at all, the time limit,
// the memory cache, completions that never reach a receiver that has gone, and the plain transfers of bytes.
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/NetworkTransfer.h"
#include "testserver/TestServer.h"
#include "tests/support/platform/PlatformEnvironment.h"
#include "tests/support/platform/Ui.h"
#include "tests/support/platform/Pictures.h"

#include <QBuffer>
#include <QTcpServer>
#include <QtTest>

// CannedReply is used as a data column, which needs it registered as a metatype.
Q_DECLARE_METATYPE(testserver::CannedReply)

using platform::ImageLoader;
using testserver::CannedReply;
using testsupport::Ui;

namespace {

QByteArray png(const QColor& colour) { return testsupport::pngBytes(colour); }

// A 200 reply carrying a PNG of one colour, sent after delayMs.
CannedReply picture(const QColor& colour, int delayMs = 0) {
    return CannedReply{200, "image/png", png(colour), delayMs};
}

// Every completion a receiver got.
struct Results : QObject {
    // images and errors are appended together, so index i of each belongs to the same completion.
    QList<QImage> images;
    QStringList errors;
    int count() const { return int(images.size()); }
    // The callback captures this; each case passes the same object as receiver, so a deleted
    // Results must never be reached through it.
    ImageLoader::ImageDone done() {
        return [this](const QImage& image, const QString& error) {
            images.append(image);
            errors.append(error);
        };
    }
    // Spins the event loop until n completions have arrived; false if Ui::waitFor gives up first.
    bool waitFor(int n) { return Ui::waitFor([&] { return count() >= n; }); }
};

} // namespace

class ImageLoaderTest : public QObject {
    Q_OBJECT

    testserver::TestServer server;

    // Joins the server's base address with a path.
    QUrl at(const QString& path) const { return QUrl(server.baseUrl() + path); }

private slots:
    void initTestCase() {
        testsupport::PlatformEnvironment::initSuite();
        // The loopback server listens once for the whole suite.
        QVERIFY(server.listen());
    }
    // Each case starts with an empty memory cache, the time limit set back to 0 and no canned
    // replies or recorded requests, then serves red.png by default so it can be fetched any number
    // of times.
    void init() {
        testsupport::PlatformEnvironment::resetCase();
        ImageLoader::shared().clearMemoryCache();
        platform::NetworkTransfer::setTimeLimitMs(0);
        server.clearReplies();
        server.clearRequests();
        server.setDefaultReply("GET", "/pics/red.png", picture(Qt::red));
    }
    // Resetting the limit here keeps a value set by one case from outlasting the suite.
    void cleanupTestCase() { platform::NetworkTransfer::setTimeLimitMs(0); }

    // Only web addresses are loaded; anything else fails from the event loop and sends nothing.
    void onlyWebAddressesAreLoaded_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("loaded");
        // SERVER and PICTUREFILE are replaced in the case with the server's base address and the
        // file address of a PNG written for it.
        QTest::newRow("http") << "SERVER/pics/red.png" << true;
        QTest::newRow("file") << "file:///etc/hostname" << false;
        QTest::newRow("file of a real picture") << "PICTUREFILE" << false;
        // The data address carries a valid red PNG, so its refusal comes from the scheme alone.
        QTest::newRow("data") << QString("data:image/png;base64," + png(Qt::red).toBase64()) << false;
        QTest::newRow("qrc") << ":/images/nav_back.svg" << false;
        QTest::newRow("qrc scheme") << "qrc:/images/nav_back.svg" << false;
        QTest::newRow("ftp") << "ftp://127.0.0.1/pics/red.png" << false;
        QTest::newRow("empty") << "" << false;
        // Has a web scheme but an empty host.
        QTest::newRow("no host") << "http:///pics/red.png" << false;
        QTest::newRow("relative") << "/pics/red.png" << false;
    }
    void onlyWebAddressesAreLoaded() {
        QFETCH(QString, address);
        QFETCH(bool, loaded);
        // The folder and the PNG written into it are removed when the case ends.
        QTemporaryDir folder;
        const QString file = folder.filePath("red.png");
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(png(Qt::red));
        out.close();
        address.replace("SERVER", server.baseUrl());
        address.replace("PICTUREFILE", QUrl::fromLocalFile(file).toString());

        Results results;
        ImageLoader::shared().loadImage(QUrl(address), &results, results.done());
        QCOMPARE(results.count(), 0); // never inside the call
        QVERIFY(results.waitFor(1));
        // More events are processed after the first completion, so a second, late completion would
        // show in the count.
        Ui::processEvents(5);
        QCOMPARE(results.count(), 1);
        QCOMPARE(results.errors.first(), loaded ? QString() : QStringLiteral("not a web address"));
        QCOMPARE(results.images.first().isNull(), !loaded);
        if (loaded)
            QCOMPARE(results.images.first().pixelColor(4, 4), QColor(Qt::red));
        // A refused address never reaches the server.
        QCOMPARE(server.requests().size(), loaded ? 1 : 0);
    }

    void failuresReachTheReceiverOnce_data() {
        QTest::addColumn<CannedReply>("reply");
        // Failures of three kinds: an error status with text, an error status with a valid PNG
        // body, and a success status whose body is not a picture.
        QTest::newRow("missing") << CannedReply{404, "text/plain", "no", 0};
        QTest::newRow("server error") << CannedReply{500, "image/png", png(Qt::red), 0};
        QTest::newRow("not a picture") << CannedReply{200, "image/png", "hello", 0};
    }
    void failuresReachTheReceiverOnce() {
        QFETCH(CannedReply, reply);
        // A queued reply answers a single request on that path.
        server.queueReply("GET", "/pics/odd.png", reply);
        Results results;
        // a signed address: the failure tells why without the query's token and code
        ImageLoader::shared().loadImage(at("/pics/odd.png?token=tokA1%20zq&code=482913"), &results,
                                        results.done());
        QVERIFY(results.waitFor(1));
        Ui::processEvents(5);
        QCOMPARE(results.count(), 1);
        QVERIFY(!results.errors.first().isEmpty());
        // Each part of the query's token and code must be missing from the error text, which is
        // printed if the check fails.
        for (const char* secret : {"tokA1", "zq", "482913"})
            QVERIFY2(!results.errors.first().contains(secret), qPrintable(results.errors.first()));
        QVERIFY(results.images.first().isNull());
    }

    void aSilentServerEndsAfterTheTimeLimit() {
        // The connection is accepted by the socket, but nothing is ever written back.
        QTcpServer silent; // takes the connection and never answers
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        // A 300 ms limit, so the silent server is given up on quickly.
        platform::NetworkTransfer::setTimeLimitMs(300);
        const QUrl url(QStringLiteral("http://127.0.0.1:%1/pics/red.png").arg(silent.serverPort()));
        // bytes serves only as a counter: the download callback appends a null image so waitFor
        // can count it.
        Results picture, bytes;
        ImageLoader::shared().loadImage(url, &picture, picture.done());
        QString downloadError;
        ImageLoader::shared().download(url, &bytes, [&](const QByteArray&, const QString& error) {
            downloadError = error;
            bytes.images.append(QImage());
        });
        QVERIFY(picture.waitFor(1));
        QVERIFY(bytes.waitFor(1));
        // Both the image load and the raw download report the timeout with "no answer" in the
        // error.
        QVERIFY(picture.errors.first().contains("no answer"));
        QVERIFY(downloadError.contains("no answer"));
        Ui::processEvents(5);
        // Even after more events, the timed-out load completes only once.
        QCOMPARE(picture.count(), 1);
    }

    void aSlowServerWithinTheLimitStillAnswers() {
        // 30000 ms leaves ample room for the reply's 300 ms delay.
        platform::NetworkTransfer::setTimeLimitMs(30000);
        server.queueReply("GET", "/pics/slow.png", picture(Qt::blue, 300));
        Results results;
        ImageLoader::shared().loadImage(at("/pics/slow.png"), &results, results.done());
        QVERIFY(results.waitFor(1));
        QVERIFY(results.errors.first().isEmpty());
        QCOMPARE(results.images.first().pixelColor(4, 4), QColor(Qt::blue));
    }

    void aPictureInMemoryIsNotFetchedAgain() {
        Results first;
        ImageLoader::shared().loadImage(at("/pics/red.png"), &first, first.done());
        QVERIFY(first.waitFor(1));
        QVERIFY(first.errors.first().isEmpty());

        Results again;
        ImageLoader::shared().loadImage(at("/pics/red.png"), &again, again.done());
        // A cache hit is still not delivered inside the call.
        QCOMPARE(again.count(), 0); // a hit is answered from the event loop too
        QVERIFY(again.waitFor(1));
        QCOMPARE(again.images.first().pixelColor(4, 4), QColor(Qt::red));
        // The second load reached the server not at all.
        QCOMPARE(server.requestCount("GET", "/pics/red.png"), 1);
    }

    void aReceiverThatGoesFirstIsNeverCalled() {
        // A held reply is kept by the server until releaseHeld lets it go.
        CannedReply held = picture(Qt::green);
        held.held = true;
        server.setDefaultReply("GET", "/pics/slow.png", held);
        // Made on the heap so it can be deleted while its requests are still in flight.
        auto* gone = new Results;
        int goneCalls = 0;
        // The callbacks count into goneCalls, which outlives gone, so a call after the deletion
        // shows as a count.
        ImageLoader::shared().loadImage(at("/pics/slow.png"), gone, [&](const QImage&, const QString&) {
            ++goneCalls;
        });
        ImageLoader::shared().download(at("/pics/slow.png"), gone, [&](const QByteArray&, const QString&) {
            ++goneCalls;
        });
        // Waits until the server holds a request on that path, so the loader's request is in
        // flight when the receivers go.
        QVERIFY(server.waitForHeld("GET", "/pics/slow.png"));
        auto* refusedGone = new Results;
        // A refused address completes later from the event loop, so deleting refusedGone before
        // that must drop this completion too.
        ImageLoader::shared().loadImage(QUrl("file:///etc/hostname"), refusedGone,
                                        [&](const QImage&, const QString&) { ++goneCalls; });
        delete gone;
        delete refusedGone;

        // the abandoned requests are answered now, and a request sent later on the same path after them
        while (server.releaseHeld("GET", "/pics/slow.png")) {
        }
        // From here on the same path answers green at once, without being held.
        server.setDefaultReply("GET", "/pics/slow.png", picture(Qt::green));
        Results alive;
        ImageLoader::shared().loadImage(at("/pics/slow.png"), &alive, alive.done());
        QVERIFY(alive.waitFor(1));
        Ui::processEvents(5);
        // None of the three callbacks whose receivers were deleted ran.
        QCOMPARE(goneCalls, 0);
        QCOMPARE(alive.count(), 1);
    }

    // A view shows only the latest address asked of it, and a picture set since is never replaced.
    void aViewShowsOnlyWhatWasAskedLast() {
        CannedReply slow = picture(Qt::green);
        slow.held = true;
        server.setDefaultReply("GET", "/pics/slow.png", slow);
        server.setDefaultReply("GET", "/pics/blue.png", picture(Qt::blue));
        server.setDefaultReply("GET", "/pics/later.png", picture(Qt::red));
        // The slow answer goes out before the later picture is asked for: once that is in, the slow one has
        // come too.
        const auto afterTheSlowAnswer = [&] {
            // The helper waits for the held slow request, releases it, waits until no held replies
            // remain, then downloads later.png and waits for it; any step timing out makes it
            // return false.
            if (!server.waitForHeld("GET", "/pics/slow.png") || !server.releaseHeld("GET", "/pics/slow.png")
                || !Ui::waitFor([&] { return server.heldRepliesPending() == 0; }))
                return false;
            bool in = false;
            // A local receiver that lives only as long as the download is awaited.
            QObject receiver;
            ImageLoader::shared().download(at("/pics/later.png"), &receiver,
                                           [&](const QByteArray&, const QString&) { in = true; });
            return Ui::waitFor([&] { return in; });
        };
        platform::ImageView view;
        view.setImageURL(at("/pics/slow.png").toString());
        // The second address replaces the first while the slow one is still held.
        view.setImageURL(at("/pics/blue.png").toString());
        QVERIFY(Ui::waitFor([&] { return view.image().toImage().pixelColor(0, 0) == QColor(Qt::blue); }));
        QVERIFY(afterTheSlowAnswer());
        // The slow path was requested once, although the view had moved on before its answer came.
        QCOMPARE(server.requestCount("GET", "/pics/slow.png"), 1);
        // The slow green answer arrived after blue, yet blue is still shown.
        QCOMPARE(view.image().toImage().pixelColor(0, 0), QColor(Qt::blue));

        QPixmap picked(4, 4);
        picked.fill(Qt::yellow);
        // The query makes a new address, so a second request goes out, as the count of 2 below
        // checks.
        view.setImageURL(at("/pics/slow.png").toString() + "?again");
        // A picture set after the address was asked for must not be replaced by that address's
        // later answer.
        view.setImage(picked);
        QVERIFY(afterTheSlowAnswer());
        QCOMPARE(server.requestCount("GET", "/pics/slow.png"), 2);
        QCOMPARE(view.image().toImage().pixelColor(0, 0), QColor(Qt::yellow));
    }

    // A photo from the web keeps its shape: in a frame of another shape it fills and is cropped, unless the
    // view's owner chose a mode; a picture of our own is drawn as its view's mode says.
    void webPhotosKeepTheirAspect_data() {
        QTest::addColumn<bool>("fromWeb");
        // When a mode is chosen, the int is cast back to ContentMode.
        QTest::addColumn<int>("mode"); // -1: none chosen
        QTest::addColumn<QColor>("leftEdge");
        // 300 x 100 filling a 64 x 64 view scales to 192 x 64 and is centred, cutting 64 points
        // off each side; view x 1 then shows source x about 101, the green third.
        QTest::newRow("photo in a square") << true << -1 << QColor(Qt::green);
        // Stretched to fill, the whole 300 width fits into 64, so view x 1 shows source x about 5,
        // red.
        QTest::newRow("photo, stretched on purpose")
            << true << int(platform::ImageView::ContentMode::ScaleToFill) << QColor(Qt::red);
        // A picture of our own, with no mode chosen, shows its whole width: red at the left edge.
        QTest::newRow("own picture") << false << -1 << QColor(Qt::red);
    }

    void webPhotosKeepTheirAspect() {
        QFETCH(bool, fromWeb);
        QFETCH(int, mode);
        QFETCH(QColor, leftEdge);
        // 300 x 100: red, green and blue thirds.
        QImage wide(300, 100, QImage::Format_RGB32);
        wide.fill(Qt::green);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                wide.setPixelColor(x, y, Qt::red);
                wide.setPixelColor(299 - x, y, Qt::blue);
            }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        wide.save(&buffer, "PNG");
        server.setDefaultReply("GET", "/pics/wide.png", CannedReply{200, "image/png", bytes, 0});

        platform::ImageView view;
        view.resize(64, 64);
        if (mode >= 0)
            view.setContentMode(platform::ImageView::ContentMode(mode));
        if (fromWeb) {
            view.setImageURL(at("/pics/wide.png").toString());
            QVERIFY(Ui::waitFor([&] { return !view.image().isNull(); }));
        } else {
            view.setImage(QPixmap::fromImage(wide));
        }
        // The view is rendered into a pixmap to read what is drawn.
        const QImage shown = view.grab().toImage();
        QCOMPARE(shown.pixelColor(1, 32), leftEdge);
        // The centre column shows the green third in every row.
        QCOMPARE(shown.pixelColor(32, 32), QColor(Qt::green));
    }

    void bytesGoUpAndComeDown() {
        server.queueReply("PUT", "/files/a.bin", CannedReply::json("{\"url\":\"http://x/a.bin\"}"));
        server.queueReply("PUT", "/files/b.bin", CannedReply::json("{\"error\":1}", 500));
        server.queueReply("GET", "/files/c.bin", CannedReply{200, "application/octet-stream", "\x01\x02", 0});
        QObject receiver;
        QStringList answers;
        // A success records the body as hex and text joined by "|"; any error records only
        // "failed".
        auto record = [&](const QByteArray& data, const QString& error) {
            answers.append(error.isEmpty() ? QString::fromLatin1(data.toHex()) + "|" + QString::fromUtf8(data)
                                           : QStringLiteral("failed"));
        };
        ImageLoader::shared().upload(at("/files/a.bin"), "abc", "application/octet-stream", &receiver, record);
        QVERIFY(Ui::waitFor([&] { return answers.size() == 1; }));
        ImageLoader::shared().upload(at("/files/b.bin"), "abc", "application/octet-stream", &receiver, record);
        QVERIFY(Ui::waitFor([&] { return answers.size() == 2; }));
        ImageLoader::shared().download(at("/files/c.bin"), &receiver, record);
        QVERIFY(Ui::waitFor([&] { return answers.size() == 3; }));
        // The upload hands back the server's reply body.
        QVERIFY(answers.at(0).endsWith("{\"url\":\"http://x/a.bin\"}"));
        // The 500 reply counts as a failure, though it has a JSON body.
        QCOMPARE(answers.at(1), QStringLiteral("failed"));
        // The two bytes 0x01 and 0x02 show as "0102".
        QVERIFY(answers.at(2).startsWith("0102|"));
        // The upload sends its bytes as the PUT body.
        QCOMPARE(server.lastRequest("PUT", "/files/a.bin").body, QByteArray("abc"));
    }
};

QTEST_MAIN(ImageLoaderTest)
#include "tst_imageloader.moc"
