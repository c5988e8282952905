// The demo server's drug library: loaded into the cache and filed into sections, and an entry found by a
// package's code (any text of a code reaches the server as it was read).
#include "core/Tool.h"
#include "core/YMNetLib.h"
#include "medication/library/ChineseString.h"
#include "medication/library/DrugLibraryCache.h"
#include "medication/library/DrugLibraryLoader.h"
#include "medication/library/MedicationDatabase.h"
#include "platform/Window.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/Ui.h"
#include "testserver/demo/DemoRoutes.h"
#include "testserver/demo/DemoServer.h"
#include "testserver/demo/DrugLibraryRoutes.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

using testsupport::Ui;

namespace {

// Keeps every reply the network layer hands back; a failed request is stored as an invalid
// QVariant, so a waiting test still sees one item and stops waiting.
struct Receiver : YMNetLibDelegate {
    QList<QVariant> replies;
    void NetDoOverSuccess(QVariant reply, const NetRequest&) override { replies.append(reply); }
    void NetDoOverFaild(const QVariantMap&, const NetRequest&) override { replies.append(QVariant()); }
};

} // namespace

class DrugLibraryDemoTest : public QObject {
    Q_OBJECT

    testserver::TestServer server;
    testserver::demo::DemoRoutes routes;
    std::unique_ptr<platform::Window> window;

    // Asks for one drug by code for patient 20001 and waits until the receiver holds a reply. A
    // timed-out wait gives an empty map, and so does a recorded failure, because an invalid
    // QVariant converts to an empty map.
    QVariantMap lookUp(const QString& code) {
        Receiver receiver;
        YMNetLib::getInstance().connectWithAction("drugs/libs/drug?", "GET", {{"patientId", "20001"}, {"drugNo", code}},
                                                  {}, &receiver);
        if (!Ui::waitFor([&] { return !receiver.replies.isEmpty(); }))
            return {};
        return receiver.replies.first().toMap();
    }

private slots:
    void initTestCase() {
        testsupport::TestEnvironment::initSuite();
        // The routes are installed once for the whole suite from the demo fixtures. init only
        // clears the recorded requests, so every case reads the same library data.
        testserver::demo::DrugLibraryRoutes::install(routes, testserver::demo::DemoServer::fixturesRoot());
        // The handler captures this and dispatches to the routes member, which lives as long as
        // the server it is set on.
        server.setHandler([this](const testserver::RecordedRequest& r) { return routes.dispatch(r); });
        QVERIFY(server.listen());
    }
    void init() {
        testsupport::TestEnvironment::resetCase();
        testsupport::TestEnvironment::pointAt(server);
        server.clearRequests();
        // Removing the database file before each case makes the loader fill an empty cache, so the
        // counts below come only from the demo library.
        QFile::remove(Tool::databasePath());
        // Each case gets its own visible key window, and cleanup drops it; the toast check at the
        // end runs while it is shown.
        window = std::make_unique<platform::Window>(QRect(0, 0, 320, 568));
        window->makeKeyAndVisible();
    }
    void cleanup() { window.reset(); }

    void theDemoLibraryIsKeptAndFiled() {
        DrugLibraryLoader loader;
        QSignalSpy loaded(&loader, &DrugLibraryLoader::libraryLoaded);
        loader.load();
        // QSignalSpy::wait stops at its default five-second timeout and then returns false, which
        // fails the case.
        QVERIFY(loaded.wait());
        MedicationDatabase database(Tool::databasePath());
        const QList<DrugLibraryEntry> entries = DrugLibraryCache(database).entries();
        QCOMPARE(entries.size(), 19);
        QCOMPARE(entries.first().name, QString("阿司匹林肠溶片"));
        QCOMPARE(entries.first().drugNo, QString("6901234567892"));
        QCOMPARE(entries.first().id, QString("50001"));

        QStringList names;
        for (const DrugLibraryEntry& e : entries)
            names.append(e.name);
        // The sections are built from the names in the order the cache returns them. The checks
        // expect Latin, digit-led and empty names all to land in the last section, "#".
        const ChineseString::Sections sections = ChineseString::sections(names);
        QCOMPARE(sections.letters.first(), QString("A"));
        QCOMPARE(sections.letters.last(), QString("#"));
        QVERIFY(sections.rows.last().contains("Vitamin C"));
        QVERIFY(sections.rows.last().contains("999感冒灵颗粒"));
        // An entry whose name is empty stays as a row of its own and is not dropped.
        QVERIFY(sections.rows.last().contains(""));
        QVERIFY(Ui::toastText().isEmpty());
    }

    void anEntryIsFoundByItsCode() {
        const QVariantMap entry = lookUp("6901234567892");
        QCOMPARE(entry.value("success").toInt(), 1);
        QCOMPARE(entry.value("drugName").toString(), QString("阿司匹林肠溶片"));
        QCOMPARE(entry.value("productPlace").toString(), QString("拜耳医药保健有限公司"));
    }

    void anUnknownCodeIsRefusedAndArrivesAsRead() {
        // The code holds the query delimiters &, =, # and ?, a '+', a blank and Chinese text. The
        // server-side check compares the decoded drugNo with this whole string, so each character
        // must be encoded. Otherwise "&x=2" would become a second parameter and '+' could turn
        // into a blank.
        const QString code = "drugNo=1&x=2 中文 #?+";
        const QVariantMap reply = lookUp(code);
        QCOMPARE(reply.value("success").toInt(), 0);
        QCOMPARE(server.lastRequest("GET", "drugs/libs/drug").queryValue("drugNo"), code);
    }
};

QTEST_MAIN(DrugLibraryDemoTest)
#include "tst_drug_library_demo.moc"
