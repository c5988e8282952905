// The demo's consultation routes: "friends?" with the consultant query lists the consultants while the
// relatives keep the plain "friends?", and "employees/info?" answers a consultant's details.
#include "testserver/TestServer.h"
#include "testserver/demo/ConsultRoutes.h"
#include "testserver/demo/DemoRoutes.h"
#include "testserver/demo/DemoServer.h"
#include "testserver/demo/DemoState.h"
#include "testserver/demo/RelativeRoutes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace testserver::demo;

// Dispatches requests straight into DemoRoutes in process, with no socket or server. state and
// routes are built once and shared by every case, so the routes are installed a single time in
// initTestCase.
class ConsultRoutesTest : public QObject {
    Q_OBJECT
    DemoState state;
    DemoRoutes routes;

    // Builds the request the way the server would record it and dispatches it. An unrouted request
    // yields {"unrouted":true}, so a later check on "success" fails visibly instead of crashing on
    // a missing reply.
    QJsonObject get(const QString& pathAndQuery) {
        testserver::RecordedRequest request;
        request.method = "GET";
        request.path = testserver::TestServer::normalizePath(pathAndQuery);
        // Keeps everything after the first '?' as the raw query, so "friends?userId=10001" gives
        // "userId=10001" while the path is normalized separately.
        request.rawQuery = pathAndQuery.section('?', 1);
        request.query = testserver::RecordedRequest::decodePairs(request.rawQuery.toUtf8(), false);
        const auto reply = routes.dispatch(request);
        return reply ? QJsonDocument::fromJson(reply->body).object() : QJsonObject{{"unrouted", true}};
    }

private slots:
    void initTestCase() {
        // As the demo server installs them: the consultants before the relatives' "friends?".
        ConsultRoutes::install(routes, DemoServer::fixturesRoot());
        RelativeRoutes::install(routes, state);
    }

    void consultantsAndRelativesShareThePath() {
        // The branchStoreId query picks the consultant route over the relatives' route on the same
        // path. The list is only required to reach two entries, not to match size exactly.
        const QJsonObject consultants = get("friends?branchStoreId=0000001&currentPage=1&size=2");
        QCOMPARE(consultants.value("success").toInt(), 1);
        const QJsonArray list = consultants.value("patientList").toArray();
        QVERIFY(list.size() >= 2);
        const QJsonObject first = list.first().toObject();
        for (const char* key : {"voipAccount", "userName", "telephone", "email", "userId", "headImgUrl"})
            QVERIFY2(first.contains(key), key);
        // Consultant entries in the list carry no "details" key.
        QVERIFY(!first.contains("details"));

        // With only userId, the same path is answered by the relatives' route, whose reply has
        // friendList and no patientList.
        const QJsonObject relatives = get("friends?userId=10001");
        QVERIFY(relatives.contains("friendList"));
        QVERIFY(!relatives.contains("patientList"));
    }

    void detailsOfAKnownConsultantOnly() {
        const QJsonObject details = get("employees/info?employeeUserId=50001");
        QCOMPARE(details.value("success").toInt(), 1);
        QCOMPARE(details.value("realName").toString(), QString("李明"));
        QVERIFY(details.value("latitude").isDouble());
        // An id that names no consultant answers success 0, not an empty object.
        QCOMPARE(get("employees/info?employeeUserId=nobody").value("success").toInt(), 0);
    }
};

QTEST_MAIN(ConsultRoutesTest)
#include "tst_consultroutes.moc"
