// The demo server's meters driven through the screens: the demo patient's glucose meter marked, a pressure
// meter bound (refused when unknown or bound elsewhere, the other kind kept), and unbound again.
#include "measurements/MeasurementScreens.h"
#include "measurements/meters/BindingMainVC.h"
#include "measurements/meters/MDVBindingVC.h"
#include "measurements/meters/MDVInputDeviceNumVC.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/TextField.h"
#include "platform/Toast.h"
#include "platform/Window.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/Ui.h"
#include "testserver/demo/DemoRoutes.h"
#include "testserver/demo/DemoState.h"
#include "testserver/demo/MeterRoutes.h"
#include "testserver/TestServer.h"

#include <QtTest>

#include <memory>

using testsupport::Ui;

// Each case gets a fresh demo state, route table, window and selection screen in init(). The
// server and its handler are set up once for the whole suite.
class MeterDemoTest : public QObject {
    Q_OBJECT

    testserver::TestServer server;
    // The server's handler forwards to this member. Assigning a new table in init() therefore
    // clears the routes of the previous case while the lambda keeps reaching the same object.
    testserver::demo::DemoRoutes routes;
    // This is renamed per case, so a meter bound in one case is never seen as bound in the next.
    // It is replaced before MeterRoutes::install receives it.
    std::unique_ptr<testserver::demo::DemoState> state;
    std::unique_ptr<platform::Window> window;
    platform::NavigationController* nav = nullptr;
    // QPointer reads as null once the selection screen is destroyed, instead of dangling.
    QPointer<MDVBindingVC> selection;

    // For rows 1 to 3, this reports whether the selection view holds a label named statusLbl<row>.
    // For example, {false, false, true} means only the third row is marked.
    QList<bool> marks() const {
        QList<bool> shown;
        for (int row = 1; row <= 3; ++row)
            shown << (Ui::byName(selection->view(), QStringLiteral("statusLbl%1").arg(row)) != nullptr);
        return shown;
    }

    // Back to the selection, waiting for its fresh list.
    bool backToSelection() {
        // The count is taken before popping. Waiting for asked + 1 therefore matches the reload
        // the selection makes on reappearing, not a request from earlier in the case.
        const int asked = server.requestCount("GET", MDVBindingVC::kPath);
        nav->popToViewController(selection, false);
        return Ui::waitFor([&] { return server.requestCount("GET", MDVBindingVC::kPath) == asked + 1; }) &&
               testsupport::TestEnvironment::settle();
    }

    // The toast read, then let go, so that the next step starts with none.
    bool sawToast(const QString& text) {
        // This returns false if no toast with exactly this text appears within waitFor's limit.
        if (!Ui::waitFor([&] { return Ui::toastText() == text; }))
            return false;
        platform::Toast::shared().close();
        return true;
    }

    // From the second pressure row through the guide to the number screen, then "绑定" with this number.
    bool bindSecondPressureMeter(const QString& number) {
        // The second row's button leads to the guide only while that meter is unbound.
        if (!Ui::tap(Ui::byName(selection->view(), QStringLiteral("meterButton2"))))
            return false;
        // qobject_cast gives null when the top screen is of another type, so an unexpected
        // navigation ends in false rather than a crash.
        auto* guide = qobject_cast<BindingMainVC*>(nav->topViewController());
        if (!guide || !Ui::tapText(guide->view(), QStringLiteral("立即绑定")))
            return false;
        auto* screen = qobject_cast<MDVInputDeviceNumVC*>(nav->topViewController());
        return screen && Ui::type(Ui::byName(screen->view(), QStringLiteral("numT")), number) &&
               Ui::tapText(screen->view(), QStringLiteral("绑定"));
    }

private slots:
    void initTestCase() {
        testsupport::TestEnvironment::initSuite();
        registerMeasurementScreens();
        // The lambda captures this, so it reaches the routes member even after init() reassigns
        // it.
        server.setHandler([this](const testserver::RecordedRequest& r) { return routes.dispatch(r); });
        QVERIFY(server.listen());
    }

    // The environment is pointed at the server before the selection screen is made, so its first
    // list request reaches the test server.
    void init() {
        testsupport::TestEnvironment::resetCase();
        testsupport::TestEnvironment::pointAt(server);
        state = std::make_unique<testserver::demo::DemoState>();
        routes = testserver::demo::DemoRoutes();
        testserver::demo::MeterRoutes::install(routes, *state);
        window = std::make_unique<platform::Window>(QRect(0, 0, 320, 568));
        nav = new platform::NavigationController(new platform::ViewController);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        // The selection screen is opened for patient 20001 from the "PersonCenter" entry point.
        selection = qobject_cast<MDVBindingVC*>(makeBindingScreen(Patient{"20001", "王建国", {}}, QStringLiteral("PersonCenter")));
        QVERIFY(selection);
        nav->pushViewController(selection, false);
        // This waits for the initial list, so the first mark comparison reads loaded rows.
        QVERIFY(server.waitForRequest("GET", MDVBindingVC::kPath));
        QVERIFY(testsupport::TestEnvironment::settle());
    }

    // nav is cleared with the window it was set on. Pending events are then processed before the
    // next case builds its own.
    void cleanup() {
        window.reset();
        nav = nullptr;
        Ui::processEvents();
    }

    // The steps run in this order: an unknown number is refused, a full number is bound, the same
    // number is refused for patient 20003, and the meter is then unbound.
    void demoPatientBindsAndUnbindsAPressureMeter() {
        QCOMPARE(marks(), (QList<bool>{false, false, true}));

        // The short number "3817" is answered with "设备不存在". The unchanged marks afterwards show
        // nothing was bound.
        QVERIFY(bindSecondPressureMeter(QStringLiteral("3817")));
        QVERIFY(sawToast(QStringLiteral("设备不存在")));
        QVERIFY(backToSelection());
        QCOMPARE(marks(), (QList<bool>{false, false, true}));

        QVERIFY(bindSecondPressureMeter(QStringLiteral("38176000123")));
        QVERIFY(sawToast(QStringLiteral("绑定成功")));
        QVERIFY(backToSelection());
        // The second row is now marked and the third keeps its mark.
        QCOMPARE(marks(), (QList<bool>{false, true, true}));

        // Bound to this patient now: the meter cannot be bound again, by anyone.
        auto* relative = new MDVInputDeviceNumVC(Patient{"20003", {}, {}});
        // This screen is configured directly with its setters for patient 20003, without passing
        // through the selection or the guide.
        relative->setTypeStr(QStringLiteral("1"));
        relative->setTitleStr(QStringLiteral("设备绑定"));
        relative->setDateD({{"friendPatientId", "20003"}});
        nav->pushViewController(relative, false);
        QVERIFY(Ui::type(Ui::byName(relative->view(), QStringLiteral("numT")), QStringLiteral("38176000123")));
        QVERIFY(Ui::tapText(relative->view(), QStringLiteral("绑定")));
        QVERIFY(sawToast(QStringLiteral("设备已绑定")));
        // Popping to the selection also removes the relative's screen.
        QVERIFY(backToSelection());

        // With the row bound, the same button opens the number screen in unbind mode instead of
        // the guide.
        QVERIFY(Ui::tap(Ui::byName(selection->view(), QStringLiteral("meterButton2"))));
        auto* unbind = qobject_cast<MDVInputDeviceNumVC*>(nav->topViewController());
        QVERIFY(unbind && unbind->isUnbindMode());
        QVERIFY(Ui::tapText(unbind->view(), QStringLiteral("解绑")));
        QVERIFY(sawToast(QStringLiteral("解绑成功")));
        QVERIFY(backToSelection());
        // The marks are back to the starting state.
        QCOMPARE(marks(), (QList<bool>{false, false, true}));
    }
};

QTEST_MAIN(MeterDemoTest)
#include "tst_meter_demo.moc"
