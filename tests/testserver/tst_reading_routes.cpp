// The demo server's reading lists: dated back from today, oldest first, per patient, "no data" for a
// patient without readings.
#include "testserver/TestServer.h"
#include "testserver/demo/DemoRoutes.h"
#include "testserver/demo/DemoState.h"
#include "testserver/demo/ReadingRoutes.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using testserver::RecordedRequest;
using namespace testserver::demo;

// Calls ReadingRoutes in process through DemoRoutes, with no network. state and routes live for
// the whole run, so every data row sees the same installed routes.
class ReadingRoutesTest : public QObject {
    Q_OBJECT
    DemoState state;
    DemoRoutes routes;

    // Sets only path and decoded query. rawQuery stays empty, which the reading routes must
    // tolerate, because they read patientId from the decoded pairs.
    QJsonObject get(const QString& path, const QString& patientId) {
        RecordedRequest request;
        request.method = "GET";
        request.path = testserver::TestServer::normalizePath(path);
        request.query = {{"patientId", patientId}};
        const auto reply = routes.dispatch(request);
        return reply ? QJsonDocument::fromJson(reply->body).object() : QJsonObject{{"unrouted", true}};
    }

private slots:
    void initTestCase() { ReadingRoutes::install(routes, state); }

    void listsPerPatient_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("key");
        QTest::newRow("blood pressure") << "measurements/bps/patientBps?" << "patientBpList";
        QTest::newRow("glucose") << "measurements/bss/patientBss?" << "patientBsList";
    }
    void listsPerPatient() {
        QFETCH(QString, path);
        QFETCH(QString, key);
        // Each of the three demo patients must have a non-empty list for both kinds of reading.
        for (const QString patient : {"20001", "20002", "20003"}) {
            const QJsonObject reply = get(path, patient);
            QCOMPARE(reply.value("success").toInt(), 1);
            const QJsonArray list = reply.value(key).toArray();
            QVERIFY2(!list.isEmpty(), qPrintable(patient));
            QString previous;
            for (const QJsonValue& item : list) {
                const QString time = item.toObject().value("acquisitionTime").toString();
                QVERIFY(QDateTime::fromString(time, "yyyy-MM-dd HH:mm:ss").isValid());
                // A plain string comparison is enough because the checked format has fixed-width,
                // zero-padded fields, so text order is time order. The empty previous sorts before
                // any first item.
                QVERIFY2(previous <= time, qPrintable(time));
                // The reply carries only the resolved acquisitionTime and never a daysAgo key.
                QVERIFY(!item.toObject().contains("daysAgo"));
                previous = time;
            }
            // The demo's latest readings are today's, so the charts' windows all have something to show.
            QCOMPARE(previous.left(10), QDate::currentDate().toString("yyyy-MM-dd"));
        }
        // A patient id the demo does not know answers success 0 with error 4230 instead of an
        // empty list.
        const QJsonObject stranger = get(path, "99999");
        QCOMPARE(stranger.value("success").toInt(), 0);
        QCOMPARE(stranger.value("error").toInt(), 4230);
    }
};

QTEST_MAIN(ReadingRoutesTest)
#include "tst_reading_routes.moc"
