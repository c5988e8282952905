// The demo server takes a side-menu blood-pressure reading into the patient's readings, answers its level,
// and lists it in the side menu's history; a reading it cannot read is refused.
#include "measurements/sidemenu/MDVAddBloodPressureVC.h"
#include "measurements/sidemenu/MDVAddResultVC.h"
#include "measurements/sidemenu/MDVBloodPressureViewController.h"
#include "platform/Button.h"
#include "tests/measurements/sidemenu/SideBpFixture.h"
#include "testserver/demo/DemoRoutes.h"
#include "testserver/demo/DemoState.h"
#include "testserver/demo/ReadingEntryRoutes.h"
#include "testserver/demo/ReadingRoutes.h"

#include <QJsonDocument>
#include <QJsonObject>

using sidebptest::Ui;

// The demo routes answer every request from the shared state instead of canned replies. That state
// lives for the whole suite.
class SideBpDemoTest : public QObject {
    Q_OBJECT
    sidebptest::SideBpFixture f;
    // Holds the readings the routes store. The refusal test reads it directly.
    testserver::demo::DemoState state;
    testserver::demo::DemoRoutes routes;

private slots:
    // Both route sets are installed over the same state, then every request the fixture server
    // receives is passed to routes.dispatch.
    void initTestCase() {
        f.startSuite();
        testserver::demo::ReadingEntryRoutes::install(routes, state);
        testserver::demo::ReadingRoutes::install(routes, state);
        f.server.setHandler([this](const testserver::RecordedRequest& r) { return routes.dispatch(r); });
    }
    void cleanup() { f.endCase(); }

    // Each of the four rows is tapped and confirmed, with the pressure wheels turned to rows 150
    // and 95. The demo's answer must lead to the "add-one" picture.
    void anEnteredReadingJoinsTheHistory() {
        f.startCase("30077");
        auto* entry = f.open<MDVAddBloodPressureVC>("MDVAddBloodPressureVC");
        QVERIFY(entry);
        for (int row : {0, 1, 2, 3}) {
            QVERIFY(Ui::tap(entry->field(row)));
            if (row == MDVAddBloodPressureVC::PressureRow) {
                entry->systolicPicker()->turnToRow(150);
                entry->diastolicPicker()->turnToRow(95);
            }
            QVERIFY(Ui::tapText(f.window.get(), "完成"));
        }
        QVERIFY(Ui::tap(entry->sureButton()));
        QVERIFY(f.waitForTop("MDVAddResultVC"));
        QCOMPARE(qobject_cast<MDVAddResultVC*>(f.top())->shownLevelImage(), QString("add-one"));

        // From the result, the history link opens the history screen. The history loads after the
        // push, so the test waits for one bar.
        QVERIFY(Ui::tapText(f.top()->view(), "查看历史记录"));
        QVERIFY(f.waitForTop("MDVBloodPressureViewController"));
        auto* history = qobject_cast<MDVBloodPressureViewController*>(f.top());
        QVERIFY(Ui::waitFor([&] { return history->bars().size() == 1; }));
        const QVariantMap shown = history->currentArray().value(0).toMap();
        // The stored reading comes back with its time, systolic 150 and status 2.
        QCOMPARE(shown.value("acquisitionTime").toString(), QString("2026-12-12T09:30:00"));
        QCOMPARE(shown.value("systolic").toInt(), 150);
        QCOMPARE(shown.value("status").toInt(), 2);
    }

    // The bodies cover an empty patient id, an empty time, a systolic that is a word, and a text
    // that is not JSON.
    void anUnreadableReadingIsRefused_data() {
        QTest::addColumn<QString>("body");
        QTest::newRow("no patient") << R"({"BPs":[{"acquisitionTime":"2026-3-5T08:07:09","systolic":"120","diastolic":"80","heartRate":"70"}],"patientId":""})";
        QTest::newRow("no time") << R"({"BPs":[{"acquisitionTime":"","systolic":"120","diastolic":"80","heartRate":"70"}],"patientId":"1"})";
        QTest::newRow("a word") << R"({"BPs":[{"acquisitionTime":"2026-3-5T08:07:09","systolic":"high","diastolic":"80","heartRate":"70"}],"patientId":"1"})";
        QTest::newRow("not JSON") << "BPs";
    }
    // Sends a hand-built request straight to the routes, bypassing the UI. The upload path is
    // normalized the same way the test server does it. The reply must carry success 0, and nothing
    // may be stored for patient "1".
    void anUnreadableReadingIsRefused() {
        QFETCH(QString, body);
        testserver::RecordedRequest request;
        request.method = "GET";
        request.path = testserver::TestServer::normalizePath(MDVAddBloodPressureVC::uploadAction());
        request.query = {{"BPs", body}};
        const auto reply = routes.dispatch(request);
        QVERIFY(reply);
        QCOMPARE(QJsonDocument::fromJson(reply->body).object().value("success").toInt(), 0);
        QVERIFY(state.bloodPressureReadings().value("1").isEmpty());
    }
};

QTEST_MAIN(SideBpDemoTest)
#include "tst_side_bp_demo.moc"
