// The demo server's plans on the action road: the synchronised list shows the demo patient's plans, and what
// the three-intake form saves or deletes is what the list and the plans of the medication tab show next.
#include "SyncedFixture.h"

#include "medication/plans/UseDrugModel.h"
#include "medication/synced/DrugSecondVC.h"
#include "medication/synced/UseDrugDetailInfoVC.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/widgets/PickerView.h"
#include "platform/widgets/TableView.h"
#include "platform/widgets/TableViewCell.h"
#include "testserver/demo/DemoRoutes.h"
#include "testserver/demo/DemoState.h"
#include "testserver/demo/PlanRoutes.h"

#include <QJsonArray>
#include <QLabel>

using namespace syncedtest;
using testsupport::Ui;

class SyncedDemoTest : public QObject {
    Q_OBJECT
    SyncedFixture f;
    testserver::demo::DemoRoutes routes;
    testserver::demo::DemoState state;
    QPointer<DrugSecondVC> list;

    QStringList rows() {
        QStringList shown;
        platform::TableView* table = list->tableView();
        for (int r = 0; r < table->numberOfRowsInSection(0); ++r)
            shown.append(table->cellForRowAtIndexPath({0, r})->textLabel()->text());
        return shown;
    }

    // The list, as the health file opens it: over a root, with the plans of its own first fetch.
    void openList() {
        list = qobject_cast<DrugSecondVC*>(makeSyncedMedicationList(f.sideMenuPatient(), nullptr));
        f.push(list);
        list->updateDrugInfo();
        QVERIFY(f.server.waitForRequest("GET", kSync));
        QVERIFY(f.settle());
    }

    // The form over the list, on the list's plan of that row.
    UseDrugDetailInfoVC* openForm(int row) {
        auto* form = new UseDrugDetailInfoVC(f.sideMenuPatient());
        if (row >= 0)
            form->selectUseDrug(list->useDrugArray().at(row), false);
        f.nav->pushViewController(form, false);
        Ui::processEvents();
        return form;
    }

    // The demo patient's plans on the REST road, as the medication tab reads them.
    QStringList restPlanNames() {
        QStringList names;
        for (const QJsonValue& plan : state.plans().value("20001"))
            names.append(plan.toObject().value("drugName").toString());
        return names;
    }

private slots:
    void initTestCase() {
        f.startSuite();
        f.server.setHandler([this](const testserver::RecordedRequest& r) { return routes.dispatch(r); });
    }
    void init() {
        f.startCase();
        routes = testserver::demo::DemoRoutes();
        state = testserver::demo::DemoState();
        testserver::demo::PlanRoutes::install(routes, state);
    }
    void cleanup() { f.endCase(); }

    void aSavedPlanIsWhatTheListShowsNext() {
        openList();
        const QStringList seeded = rows();
        QCOMPARE(seeded, restPlanNames());
        QVERIFY(seeded.size() >= 2);

        // The first plan, twice a day, becomes once a day.
        UseDrugDetailInfoVC* form = openForm(0);
        QCOMPARE(form->countField()->text(), QStringLiteral("2"));
        QVERIFY(Ui::tap(form->countField()));
        form->numPicker()->turnToRow(0);
        QVERIFY(Ui::tapText(form->countField()->inputAccessoryView(), "完成"));
        QWidget* sure = Ui::byName(form->view(), "sureButton");
        SyncedFixture::reveal(form->view(), sure);
        QVERIFY(Ui::tap(sure));
        QVERIFY(f.waitForTop("DrugSecondVC"));
        QVERIFY(Ui::waitFor([&] { return list->useDrugArray().at(0).timesPerDayM == "1"; }));
        QCOMPARE(f.server.requestCount("GET", kSync), 2);
        QCOMPARE(rows(), seeded);
        QCOMPARE(list->useDrugArray().at(0).timesPerDayM, QStringLiteral("1"));
        QCOMPARE(state.plans().value("20001").at(0).toObject().value("timesPerDay").toInt(), 1);
    }

    void aDeletedPlanLeavesTheListAndTheTab() {
        openList();
        const QString gone = rows().at(0);
        UseDrugDetailInfoVC* form = openForm(0);
        QVERIFY(Ui::tap(form->navigationItem()->rightBarItem()));
        QVERIFY(Ui::answerAlert("确定"));
        QVERIFY(f.waitForTop("DrugSecondVC"));
        QVERIFY(Ui::waitFor([&] { return !rows().contains(gone); }));
        QCOMPARE(f.server.requestCount("GET", kSync), 2);
        QVERIFY(!restPlanNames().contains(gone));
    }
};

QTEST_MAIN(SyncedDemoTest)
#include "tst_synced_demo.moc"
