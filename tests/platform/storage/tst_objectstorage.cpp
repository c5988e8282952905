/*
 * Checks ObjectStorage uploads against a local test server: a successful PUT of bytes under a key
 * with a token in the query, failure replies that must reach the callback as an error, and the
 * shape of generated keys. The upload callback runs asynchronously, so each case spins the event
 * loop with Ui::waitFor until it has run. base() points every upload at the server's "/bucket"
 * path. init empties the server's queued replies and recorded requests, so no case sees another's
 * traffic.
 */
#include "platform/NetworkTransfer.h"
#include "platform/ObjectStorage.h"
#include "tests/support/platform/PlatformEnvironment.h"
#include "tests/support/platform/Ui.h"
#include "testserver/TestServer.h"

#include <QtTest>

using platform::ObjectStorage;
using testsupport::Ui;

// Needed so CannedReply can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(testserver::CannedReply)

class ObjectStorageTest : public QObject {
    Q_OBJECT
    testserver::TestServer server;

    QUrl base() const { return QUrl(server.baseUrl() + "/bucket"); }

private slots:
    void initTestCase() {
        testsupport::PlatformEnvironment::initSuite();
        // The server listens once for the whole suite, and base() reads its URL after that.
        QVERIFY(server.listen());
    }
    void init() {
        testsupport::PlatformEnvironment::resetCase();
        // Without this, a reply queued by one data row could answer the next row, and
        // requests().last() could show an earlier case's request.
        server.clearReplies();
        server.clearRequests();
    }

    void putsTheBytesUnderTheKeyWithTheToken() {
        // The peer stores what it is given and answers as the storage service does.
        server.setHandler([](const testserver::RecordedRequest& r) -> std::optional<testserver::CannedReply> {
            // Any request that is not a PUT under "/bucket/" carrying a non-empty token gets no
            // reply from this handler.
            if (r.method != "PUT" || !r.path.startsWith("/bucket/") || r.queryValue("token").isEmpty())
                return std::nullopt;
            // The key is whatever follows "/bucket/", e.g. "/bucket/20261212083000ab12cd" gives
            // "20261212083000ab12cd". It is echoed back as "name", so the check on "name" proves
            // the key reached the path.
            const QString key = r.path.mid(QStringLiteral("/bucket/").size());
            return testserver::CannedReply::json("{\"name\":\"" + key.toUtf8() + "\",\"hash\":\"Fh8x\"}");
        });
        QObject context;
        QVariantMap answer;
        // The "unset" sentinel tells "callback not yet run" apart from an empty error string,
        // which means success.
        QString error = "unset";
        // The token holds '&' and '='. The check on the recorded token only passes if put encodes
        // them, so the query is not split into "tok" and "en=1".
        ObjectStorage::put(base(), "20261212083000ab12cd", "tok&en=1", "PNGDATA", "image/png", &context,
                           [&](const QVariantMap& reply, const QString& e) {
                               answer = reply;
                               error = e;
                           });
        QVERIFY(Ui::waitFor([&] { return error != "unset"; }));
        QCOMPARE(error, QString());
        QCOMPARE(answer.value("name").toString(), QStringLiteral("20261212083000ab12cd"));
        const testserver::RecordedRequest r = server.requests().last();
        QCOMPARE(r.body, QByteArray("PNGDATA"));
        QCOMPARE(r.queryValue("token"), QStringLiteral("tok&en=1"));
        QCOMPARE(r.headers.value("content-type"), QByteArray("image/png"));
        // Removing the handler lets later cases be answered from queued replies again.
        server.setHandler({});
    }

    void failuresAreReported_data() {
        QTest::addColumn<testserver::CannedReply>("reply");
        // One row is a 401 with a JSON error body. The other is a body that cannot be parsed as
        // JSON. Both must come back as a non-empty error.
        QTest::newRow("refused") << testserver::CannedReply::json("{\"error\":\"bad token\"}", 401);
        QTest::newRow("not JSON") << testserver::CannedReply::json("<html>");
    }

    void failuresAreReported() {
        QFETCH(testserver::CannedReply, reply);
        // The queued reply matches only PUT "/bucket/k1", which is where put sends the key "k1".
        server.queueReply("PUT", "/bucket/k1", reply);
        QObject context;
        QString error;
        bool called = false;
        ObjectStorage::put(base(), "k1", "t", "x", "image/png", &context, [&](const QVariantMap& r, const QString& e) {
            called = true;
            error = e;
            QVERIFY(r.isEmpty());
        });
        QVERIFY(Ui::waitFor([&] { return called; }));
        QVERIFY(!error.isEmpty());
    }

    // Two keys for the same second must differ: the first 14 characters are the time's digits from
    // year to second, and the remaining 6 of the 20 must vary between calls.
    void keysOfOneSecondDiffer() {
        const QDateTime now(QDate(2026, 12, 12), QTime(8, 30, 0));
        const QString a = ObjectStorage::uniqueKey(now);
        const QString b = ObjectStorage::uniqueKey(now);
        QVERIFY(a.startsWith("20261212083000"));
        QCOMPARE(a.size(), 20);
        QVERIFY(a != b);
    }
};

QTEST_MAIN(ObjectStorageTest)
#include "tst_objectstorage.moc"
