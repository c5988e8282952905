// The demo server's older health-file road: the demo patient's record in the side-menu health file, a
// disease history saved and shown, and the medication list made from the patient's plans.
#include "medication/synced/DrugSecondVC.h"
#include "tests/healthfile/sidemenu/SideFileFixture.h"
#include "testserver/demo/DemoRoutes.h"
#include "testserver/demo/DemoState.h"
#include "testserver/demo/HealthFileRoutes.h"

using namespace sidefiletest;

class SideFileDemoTest : public QObject {
    Q_OBJECT
    SideFileFixture f;
    // The demo data the routes read and write; the save test checks the stored record here after
    // the save.
    testserver::demo::DemoState state;
    // The routes that answer every request from state.
    testserver::demo::DemoRoutes routes;

    void openDemo() {
        f.pushScreen();
        // The screen's record dictionary filling up shows the demo record has arrived.
        QVERIFY(Ui::waitFor([&] { return !f.screen->healthFileDic().isEmpty(); }));
        QVERIFY(f.settle());
    }

private slots:
    void initTestCase() {
        f.startSuite();
        // Installed once per suite; the handler then answers each request by dispatching it to the
        // routes.
        testserver::demo::HealthFileRoutes::install(routes, state);
        f.server.setHandler([this](const testserver::RecordedRequest& r) { return routes.dispatch(r); });
    }
    void init() {
        f.startCase();
        // Each case works on the demo patient 20001.
        f.choosePatient("20001");
    }
    void cleanup() { f.endCase(); }

    void savedHistoryIsShownFromTheRecord() {
        openDemo();
        QCOMPARE(f.detailOf("疾病史"), "高血脂 ");
        QCOMPARE(f.detailOf("服药史"), "抗高血压药 降低脂质药物 ");
        QVERIFY(f.tapRow("疾病史"));
        QVERIFY(Ui::tap(f.chip("糖尿病")));
        QVERIFY(Ui::tap(f.editor()->sureButton()));
        QVERIFY(Ui::waitFor([&] { return !f.popupShown(); }));
        QVERIFY(f.settle());
        // The disease save is written into the demo state for 20001.
        QCOMPARE(state.healthFiles()["20001"].record.value("isHavingDm").toString(), "1");
        // The drug flag already in the demo record stays 1 after a save made in disease mode.
        QCOMPARE(state.healthFiles()["20001"].record.value("isTakingAhds").toString(), "1");
        // The screen's dictionary picks up the stored flag after the reload.
        QVERIFY(Ui::waitFor([&] { return f.screen->healthFileDic().value("isHavingDm") == "1"; }));
    }

    void medicationListComesFromThePlans() {
        openDemo();
        QVERIFY(f.tapMedication());
        QVERIFY(f.waitForTop("DrugSecondVC"));
        auto* list = qobject_cast<DrugSecondVC*>(f.top());
        // One list entry per plan of 20001; the first row reads as 2 times a day.
        QCOMPARE(list->useDrugArray().size(), state.plans().value("20001").size());
        QCOMPARE(list->tableView()->cellForRowAtIndexPath({0, 0})->detailTextLabel()->text(), "1天2次");
    }
};

QTEST_MAIN(SideFileDemoTest)
#include "tst_side_file_demo.moc"
