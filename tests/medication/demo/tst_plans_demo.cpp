// The demo server's medication plans: the list shows the demo patient's plans, and a deleted plan stays
// deleted at the next load.
#include "../plans/PlansFixture.h"

#include "medication/plans/AddedCell.h"
#include "testserver/demo/DemoRoutes.h"
#include "testserver/demo/PlanRoutes.h"

#include <QLabel>

using namespace plantest;
using testsupport::Ui;

class PlansDemoTest : public QObject {
    Q_OBJECT
    PlansFixture f;
    testserver::demo::DemoRoutes routes;

    QString rowName(int r) {
        auto* cell = qobject_cast<AddedCell*>(f.rowCell(r));
        return cell ? cell->title()->text() : QString();
    }

private slots:
    void initTestCase() {
        f.startSuite();
        testserver::demo::PlanRoutes::install(routes);
        f.server.setHandler([this](const testserver::RecordedRequest& r) { return routes.dispatch(r); });
    }
    void init() { f.startCase(); }
    void cleanup() { f.endCase(); }

    void theDemoPatientsPlansCanBeDeleted() {
        f.show();
        QCOMPARE(f.rowCount(), 4);
        QCOMPARE(rowName(2), QStringLiteral("阿司匹林肠溶片"));
        f.list->navigationDelete(qobject_cast<AddedCell*>(f.rowCell(2)));
        QVERIFY(Ui::answerAlert("确定"));
        QVERIFY(Ui::waitFor([&] { return f.rowCount() == 3; }));
        f.list->loadData();
        QVERIFY(f.settle());
        QCOMPARE(f.server.requestCount("GET", kPlans), 2);
        QCOMPARE(f.rowCount(), 3);
        QCOMPARE(rowName(2), QStringLiteral("阿托伐他汀钙片"));
    }
};

QTEST_MAIN(PlansDemoTest)
#include "tst_plans_demo.moc"
