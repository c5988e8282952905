// The demo server's medication day: the tab shows the demo patient's doses from it, and a change of the
// taken switch is kept there for the next load.
#include "../tab/TabFixture.h"

#include "core/Events.h"
#include "platform/NotificationCenter.h"
#include "testserver/demo/DemoRoutes.h"
#include "testserver/demo/DemoState.h"
#include "testserver/demo/MedicationRoutes.h"

using namespace medtest;
using testsupport::Ui;

class MedicationDemoTest : public QObject {
    Q_OBJECT
    TabFixture f;
    testserver::demo::DemoState state;
    testserver::demo::DemoRoutes routes;

private slots:
    void initTestCase() {
        f.startSuite();
        testserver::demo::MedicationRoutes::install(routes, state);
        f.server.setHandler([this](const testserver::RecordedRequest& r) { return routes.dispatch(r); });
    }
    void init() { f.startCase(); }
    void cleanup() { f.endCase(); }

    void theDemoPatientsDayAndItsTakenSwitch() {
        f.show();
        QCOMPARE(f.rowCount(), 5);
        QCOMPARE(f.drawnPositions().size(), 5);
        QCOMPARE(scheduled().size(), 5);
        MDVAlarmCell* row = f.row(2);
        QCOMPARE(row->name()->text(), QStringLiteral("阿司匹林肠溶片"));
        QVERIFY(row->takeStatus()->isOn()); // not taken yet
        QVERIFY(Ui::tap(row->takeStatus()));
        QVERIFY(f.server.waitForRequest("PUT", kPath));
        QVERIFY(f.settle());
        QVERIFY(Ui::toastText().isEmpty());
        QCOMPARE(f.tab->drugMutableArray().at(2).isTake, 1);
        // Loaded again, the day keeps the change.
        platform::NotificationCenter::defaultCenter().post(events::updateReminds());
        QVERIFY(f.settle());
        QCOMPARE(f.requestCount(), 2);
        QVERIFY(!f.row(2)->takeStatus()->isOn());
    }

    void aPatientWithoutPlansHasNoData() {
        UserModel::getInstance().setUserDic(QVariantMap{{"userId", "10001"}, {"patientId1", "20002"}});
        f.show();
        QCOMPARE(f.rowCount(), 0);
        QVERIFY(scheduled().isEmpty());
        QVERIFY(Ui::toastText().isEmpty());
    }
};

QTEST_MAIN(MedicationDemoTest)
#include "tst_medication_demo.moc"
