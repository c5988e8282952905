// The drug library's request against the loopback server: what is sent, what a library answer leaves in
// the cache and the stored version, and that every other answer leaves both as they were, with the
// library's failure toast unless the library is current.
#include "core/Tool.h"
#include "core/YMNetLib.h"
#include "medication/library/DrugLibraryCache.h"
#include "medication/library/DrugLibraryLoader.h"
#include "medication/library/MedicationDatabase.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/Ui.h"
#include "testserver/TestServer.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Registering CannedReply as a metatype lets it serve as a QTest data column in the _data
// function.
Q_DECLARE_METATYPE(testserver::CannedReply)

using testserver::CannedReply;
using testsupport::Ui;

namespace {

const QString kPath = QStringLiteral("drugs/libs/drugs");

// The version is spliced in as raw JSON, so the default carries its own quotes and a caller may
// pass any JSON value, such as "\"old\"".
CannedReply library(const QByteArray& drugs, const QByteArray& version = "\"20261201\"") {
    return CannedReply::json("{\"success\":1,\"currentVersion\":" + version + ",\"drugs\":" + drugs + "}");
}

// Opens a new database handle on each call, so each check reads back what has been written to the
// file.
QList<DrugLibraryEntry> cached() {
    MedicationDatabase database(Tool::databasePath());
    return DrugLibraryCache(database).entries();
}

// An invalid QVariant here means no version is stored under the loader's key.
QVariant storedVersion() {
    return platform::UserDefaults::standard().objectForKey(DrugLibraryLoader::kVersionKey);
}

} // namespace

class DrugLibraryLoaderTest : public QObject {
    Q_OBJECT

    testserver::TestServer server;
    std::unique_ptr<platform::Window> window;

    // Loads once and waits until the answer has been handled.
    bool loadOnce(DrugLibraryLoader& loader) {
        // The spy listens to the network layer's answerHanded rather than the loader's
        // libraryLoaded, because answers that keep the cache never emit libraryLoaded. The spy
        // exists before load() is called, so an early emission is still counted.
        QSignalSpy handled(&YMNetLib::getInstance(), &YMNetLib::answerHanded);
        loader.load();
        return Ui::waitFor([&] { return handled.count() > 0; });
    }

    // A library already kept from an earlier answer.
    void keepFormerLibrary() {
        DrugLibraryLoader loader;
        // Seeds one entry with the version "old", so later cases can tell whether an answer
        // replaced the cache and version or left them alone.
        server.queueReply("GET", kPath, library("[{\"drugName\":\"旧药\",\"id\":1}]", "\"old\""));
        QVERIFY(loadOnce(loader));
        QCOMPARE(cached().size(), 1);
    }

private slots:
    void initTestCase() {
        testsupport::TestEnvironment::initSuite();
        QVERIFY(server.listen());
    }
    void init() {
        testsupport::TestEnvironment::resetCase();
        testsupport::TestEnvironment::pointAt(server);
        server.clearReplies();
        server.clearRequests();
        QFile::remove(Tool::databasePath());
        // With the stored version removed, a fresh loader asks for the whole library, which the
        // first case checks as version "00000000".
        platform::UserDefaults::standard().removeObjectForKey(DrugLibraryLoader::kVersionKey);
        window = std::make_unique<platform::Window>(QRect(0, 0, 320, 568));
        window->makeKeyAndVisible();
    }
    void cleanup() { window.reset(); }

    void asksForTheWholeLibrary() {
        DrugLibraryLoader loader;
        // No reply is queued; the server's default answer is still handled, and only the request
        // that was sent is checked here.
        QVERIFY(loadOnce(loader));
        const auto request = server.lastRequest("GET", kPath);
        QCOMPARE(request.queryValue("version"), QString("00000000"));
        QCOMPARE(request.queryValue("versionType"), QString("personal"));
        QCOMPARE(request.queryValue("platform"), QString("ios"));
        // The raw query must end with version, so it is sent as the last parameter.
        QVERIFY(request.rawQuery.endsWith("&version=00000000"));
    }

    void aLibraryReplacesTheCacheAndItsVersion() {
        keepFormerLibrary();
        DrugLibraryLoader loader;
        QSignalSpy loaded(&loader, &DrugLibraryLoader::libraryLoaded);
        // The answer mixes a full entry, a null name with a string id, an item that is not an
        // object, and a numeric drugNo. In the expected cache the non-object is skipped, null
        // becomes "", the numbers 101 and 12345 become strings, and the blanks around the name are
        // kept.
        server.queueReply("GET", kPath, library("["
            "{\"drugName\":\" 阿司匹林 \",\"id\":101,\"productPlace\":\"拜耳\",\"spec\":\"100mg\",\"drugImgUrl\":\"http://i/a.png\","
            "\"drugNo\":\"6901234567892\"},"
            "{\"drugName\":null,\"id\":\"102\"},"
            "\"not an entry\","
            "{\"drugName\":\"阿司匹林\",\"id\":103,\"drugNo\":12345}]"));
        QVERIFY(loadOnce(loader));

        // Each initializer lists name, id, productPlace, spec, image URL and drugNo, matching the
        // JSON fields of the first entry.
        const QList<DrugLibraryEntry> want{
            {" 阿司匹林 ", "101", "拜耳", "100mg", "http://i/a.png", "6901234567892"},
            {"", "102", "", "", "", ""},
            {"阿司匹林", "103", "", "", "", "12345"},
        };
        QCOMPARE(cached(), want);
        QCOMPARE(loaded.count(), 1);
        // libraryLoaded carries the cached list as its first argument, so listeners get exactly
        // what was stored.
        QCOMPARE(loaded.first().first().value<QList<DrugLibraryEntry>>(), want);
        QCOMPARE(storedVersion().toString(), QString("20261201"));
        QVERIFY(Ui::toastText().isEmpty());
    }

    void anAnswerWithoutALibraryChangesNothing_data() {
        QTest::addColumn<CannedReply>("reply");
        QTest::addColumn<QString>("toast");
        const QString failure = QStringLiteral("获取药物列表失败");
        // The toast is empty for the current answer (4210), for a success with no library and for
        // a drugs field that is not a list. The failure toast appears for a refusal, a body that
        // is not JSON and a 500 status. In every row the cache keeps its one seeded entry and
        // libraryLoaded never fires.
        QTest::newRow("current (4210)") << CannedReply::json("{\"success\":0,\"error\":4210}") << "";
        QTest::newRow("refused") << CannedReply::json("{\"success\":0,\"error\":4000}") << failure;
        QTest::newRow("not JSON") << CannedReply::json("<html>busy</html>") << failure;
        // The 500 status decides the outcome even though the body would be a valid library.
        QTest::newRow("error status") << CannedReply::json("{\"success\":1,\"drugs\":[]}", 500) << failure;
        QTest::newRow("success without a library") << CannedReply::json("{\"success\":1}") << "";
        QTest::newRow("drugs not a list") << CannedReply::json("{\"success\":1,\"drugs\":\"x\"}") << "";
    }
    void anAnswerWithoutALibraryChangesNothing() {
        QFETCH(CannedReply, reply);
        QFETCH(QString, toast);
        keepFormerLibrary();
        DrugLibraryLoader loader;
        QSignalSpy loaded(&loader, &DrugLibraryLoader::libraryLoaded);
        server.queueReply("GET", kPath, reply);
        QVERIFY(loadOnce(loader));
        QCOMPARE(Ui::toastText(), toast);
        QCOMPARE(cached().size(), 1);
        QCOMPARE(loaded.count(), 0);
    }

    void aRequestThatFailsShowsTheToast() {
        // The server listens and is then closed, which leaves the address with no listener, so the
        // request fails to connect instead of getting an answer.
        testserver::TestServer closed;
        QVERIFY(closed.listen());
        testsupport::TestEnvironment::pointAt(closed);
        closed.close();
        DrugLibraryLoader loader;
        QVERIFY(loadOnce(loader));
        QCOMPARE(Ui::toastText(), QString("获取药物列表失败"));
    }

    // A successful answer without currentVersion removes the stored version, yet its empty drugs
    // list does not empty the cache, which keeps its one entry.
    void aVersionLeftOutIsForgotten() {
        keepFormerLibrary();
        QVERIFY(storedVersion().isValid());
        DrugLibraryLoader loader;
        server.queueReply("GET", kPath, CannedReply::json("{\"success\":1,\"drugs\":[]}"));
        QVERIFY(loadOnce(loader));
        QVERIFY(!storedVersion().isValid());
        QCOMPARE(cached().size(), 1);
    }
};

QTEST_MAIN(DrugLibraryLoaderTest)
#include "tst_drug_library_loader.moc"
