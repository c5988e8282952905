// The demo server takes a reading entered by hand into the patient's list, and refuses one it cannot read.
#include "measurements/entry/AddRecordVC.h"
#include "platform/Button.h"
#include "platform/TextField.h"

#include <QJsonArray>
#include "tests/measurements/charts/MeasurementFixture.h"
#include "testserver/demo/DemoRoutes.h"
#include "testserver/demo/DemoState.h"
#include "testserver/demo/ReadingEntryRoutes.h"
#include "testserver/demo/ReadingRoutes.h"

using testsupport::Ui;
using Row = AddRecordVC::Row;

// state and routes last the whole suite, so a reading the entry screen saves stays in state for
// the case to read. answer() uses its own short-lived pair.
class ReadingEntryDemoTest : public QObject {
    Q_OBJECT
    measurementtest::MeasurementFixture f;
    // Shared by the entry routes and the reading routes installed in initTestCase.
    testserver::demo::DemoState state;
    testserver::demo::DemoRoutes routes;

    // Builds a fresh table and state on each call, so the refusal rows neither see each other's
    // readings nor touch the suite's state. Only the entry routes are installed.
    static QJsonObject answer(const QString& path, const testserver::KeyValueList& form) {
        testserver::demo::DemoRoutes table;
        testserver::demo::DemoState fresh;
        testserver::demo::ReadingEntryRoutes::install(table, fresh);
        testserver::RecordedRequest request;
        request.method = "POST";
        // The path goes through TestServer's normalizing so dispatch sees it in the same form as a
        // real request.
        request.path = testserver::TestServer::normalizePath(path);
        request.form = form;
        const auto reply = table.dispatch(request);
        // With no reply, the empty object reads success as 0, the same as a refusal.
        return reply ? QJsonDocument::fromJson(reply->body).object() : QJsonObject();
    }

private slots:
    void initTestCase() {
        f.startSuite();
        // Both route sets share one state, so a reading taken by the entry routes is in the lists
        // the reading routes serve. The handler sends every request of the suite through this
        // table.
        testserver::demo::ReadingEntryRoutes::install(routes, state);
        testserver::demo::ReadingRoutes::install(routes, state);
        f.server.setHandler([this](const testserver::RecordedRequest& r) { return routes.dispatch(r); });
    }
    // Starts each case on the fixture's default clock. The expected entries are stamped 2026-12-12
    // 09:30:00 on that basis.
    void init() { f.startCase(); }
    void cleanup() { f.endCase(); }

    void enteredReadingIsTaken_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("listKey");
        QTest::addColumn<QJsonObject>("entered");
        // The stored entry has the time in dashed form, figures as numbers, and level for pressure
        // or status for glucose. The figures are the pickers' start values.
        QTest::newRow("blood pressure") << "血压" << QList<int>{Row::DateRow, Row::TimeRow, Row::SystolicRow, Row::DiastolicRow, Row::HeartRateRow}
                                        << "bp" << QJsonObject{{"acquisitionTime", "2026-12-12 09:30:00"}, {"systolic", 120}, {"diastolic", 80}, {"heartRate", 80}, {"level", 1}};
        QTest::newRow("glucose") << "血糖" << QList<int>{Row::DateRow, Row::TimeRow, Row::StageRow, Row::GlucoseRow}
                                 << "bs" << QJsonObject{{"acquisitionTime", "2026-12-12 09:30:00"}, {"bloodsugar", 7.0}, {"stage", 3}, {"status", 3}};
    }
    void enteredReadingIsTaken() {
        QFETCH(QString, kind);
        QFETCH(QList<int>, rows);
        QFETCH(QString, listKey);
        QFETCH(QJsonObject, entered);
        auto* screen = new AddRecordVC(Patient{"20001", "王建国", {}});
        f.push(screen);
        // Tapping the kind tab even when it is already open leaves that kind selected.
        // processEvents lets the rows rebuild.
        QVERIFY(Ui::tapText(screen->view(), kind));
        Ui::processEvents();
        // Each field is tapped and committed unchanged, so every field holds its start value.
        for (int row : rows) {
            QVERIFY(Ui::tap(screen->field(row)));
            QVERIFY(Ui::tapText(f.window.get(), "完成"));
        }
        QVERIFY(Ui::tap(screen->sureButton()));
        // The screen closes only on a saved reading, so this wait also shows the demo server
        // answered success.
        QVERIFY(Ui::waitFor([&] { return f.top() != screen; }));
        // Readings are keyed by patient id, here the screen's 20001. The failure message prints
        // the whole list.
        const QJsonArray list = (listKey == "bp" ? state.bloodPressureReadings() : state.glucoseReadings()).value("20001");
        QVERIFY2(list.contains(entered), QJsonDocument(list).toJson().constData());
    }

    void unreadableReadingIsRefused_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<testserver::KeyValueList>("form");
        QTest::addColumn<int>("success");
        const QString bp = AddRecordVC::pressurePath();
        const QString bs = AddRecordVC::glucosePath();
        using KV = testserver::KeyValueList;
        // The first row of each kind is a complete form and is taken. Each later row breaks one
        // thing: a dashed time, no heart rate, stage 5, a glucose that is not a number, or no
        // patient.
        QTest::newRow("pressure") << bp << KV{{"patientId", "1"}, {"acquisitionTime", "20160301080509"}, {"systolic", "120"}, {"diastolic", "80"}, {"heartRate", "80"}} << 1;
        QTest::newRow("pressure, bad time") << bp << KV{{"patientId", "1"}, {"acquisitionTime", "2016-03-01"}, {"systolic", "120"}, {"diastolic", "80"}, {"heartRate", "80"}} << 0;
        QTest::newRow("pressure, no heart rate") << bp << KV{{"patientId", "1"}, {"acquisitionTime", "20160301080509"}, {"systolic", "120"}, {"diastolic", "80"}} << 0;
        QTest::newRow("glucose") << bs << KV{{"patientId", "1"}, {"acquisitionTime", "20160301080509"}, {"bloodsugar", "5.0"}, {"stage", "3"}} << 1;
        QTest::newRow("glucose, unknown stage") << bs << KV{{"patientId", "1"}, {"acquisitionTime", "20160301080509"}, {"bloodsugar", "5.0"}, {"stage", "5"}} << 0;
        QTest::newRow("glucose, not a number") << bs << KV{{"patientId", "1"}, {"acquisitionTime", "20160301080509"}, {"bloodsugar", "high"}, {"stage", "1"}} << 0;
        QTest::newRow("glucose, no patient") << bs << KV{{"acquisitionTime", "20160301080509"}, {"bloodsugar", "5.0"}, {"stage", "1"}} << 0;
    }
    void unreadableReadingIsRefused() {
        QFETCH(QString, path);
        QFETCH(testserver::KeyValueList, form);
        QFETCH(int, success);
        // Only the success flag is compared.
        QCOMPARE(answer(path, form).value("success").toInt(), success);
    }
};

QTEST_MAIN(ReadingEntryDemoTest)
#include "tst_reading_entry_demo.moc"
