// The demo account's home tab as scripts/run shows it: user one's real readings, the demo relative in the
// switcher, and that relative's own readings once picked.
#include "tests/measurements/home/HomeFixture.h"

#include "measurements/home/LCGridElement.h"
#include "measurements/home/PersonSwitcher.h"
#include "testserver/demo/DemoRoutes.h"
#include "testserver/demo/DemoState.h"
#include "testserver/demo/MeasurementRoutes.h"
#include "testserver/demo/ReadingRoutes.h"
#include "testserver/demo/RelativeRoutes.h"

#include <QDate>

using testsupport::Ui;

class HomeDemoTest : public QObject {
    Q_OBJECT
    hometest::HomeFixture f;
    testserver::demo::DemoState state;
    testserver::demo::DemoRoutes routes;

    // The demo's latest reading of a patient, as the server lists it.
    QJsonObject latest(const QString& patientId) { return state.bloodPressureReadings().value(patientId).last().toObject(); }

private slots:
    void initTestCase() {
        f.startSuite();
        testserver::demo::RelativeRoutes::install(routes, state);
        testserver::demo::MeasurementRoutes::install(routes, state);
        testserver::demo::ReadingRoutes::install(routes, state);
        f.server.setHandler([this](const testserver::RecordedRequest& r) { return routes.dispatch(r); });
    }
    void init() {
        f.startCase();
        f.server.clearReplies(); // the demo answers everything
    }
    void cleanup() { f.endCase(); }

    void theDemoAccountsReadingsAndRelative() {
        f.app = testsupport::AppLauncher::launch();
        f.app->homeView();
        f.app->homeTabVC()->clickTab(Tab::Home);
        f.home = qobject_cast<HomeViewController*>(f.app->homeViewController());
        QVERIFY(f.home);
        QVERIFY(Ui::waitFor([&] { return f.home->shownCount() > 0; }));
        QCOMPARE(f.home->shownCount(), state.bloodPressureReadings().value("20001").size());
        QCOMPARE(f.text("updateTimeLabel"), latest("20001").value("acquisitionTime").toString());
        QVERIFY(f.text("updateTimeLabel").startsWith(QDate::currentDate().toString("yyyy-MM-dd")));
        QCOMPARE(f.text("systolicNum"), QString::number(latest("20001").value("systolic").toInt()));

        QVERIFY(f.tap("userControl"));
        QVERIFY(Ui::waitFor([&] { return f.home->switcher()->grid() != nullptr; }));
        LCGridElement* relative = nullptr;
        for (LCGridElement* cell : f.home->switcher()->grid()->elements())
            if (cell->data().labelName == "李秀英")
                relative = cell;
        QVERIFY(relative);
        QVERIFY(Ui::tap(relative));
        QCOMPARE(f.text("titleLabel"), "李秀英");
        QVERIFY(Ui::waitFor([&] { return f.text("updateTimeLabel") == latest("20003").value("acquisitionTime").toString(); }));
        QCOMPARE(f.home->shownCount(), state.bloodPressureReadings().value("20003").size());
        // The demo answers the meal of the hour: at the tests' half past nine, the breakfast snack.
        QVERIFY(Ui::waitFor([&] { return f.home->banner()->energyText() == "150kcal"; }));
        QCOMPARE(f.text("dateLbl"), "今天早餐加餐需摄入");
    }
};

QTEST_MAIN(HomeDemoTest)
#include "tst_home_demo.moc"
