// The demo server's health file road: the demo patient's record, a group saved and shown, a lab value added
// in its history and the tree refreshed on the way back, and a record photo uploaded into the grid.
#include "core/YMUIUtil.h"
#include "healthfile/HealthFileScreens.h"
#include "healthfile/labs/HistoryValueListVC.h"
#include "healthfile/labs/InputNumViewController.h"
#include "healthfile/photos/JHGridTableView.h"
#include "platform/ImagePicker.h"
#include "platform/NotificationCenter.h"
#include "platform/TextField.h"
#include "tests/healthfile/file/HealthFileFixture.h"
#include "testserver/demo/DemoRoutes.h"
#include "testserver/demo/DemoServer.h"
#include "testserver/demo/DemoState.h"
#include "testserver/demo/HealthFileRoutes.h"

#include <QImage>

using testsupport::Ui;

// Runs the health file against the demo routes and DemoState instead of canned replies, so a save
// or an added value changes what later loads return.
class HealthFileDemoTest : public QObject {
    Q_OBJECT
    healthfiletest::HealthFileFixture f;
    testserver::demo::DemoState state;
    testserver::demo::DemoRoutes routes;

    // No record is queued; the demo routes answer the load, and the wait ends once the screen's
    // healthFileDic holds the record.
    void openDemo() {
        f.screen = new FileViewController(healthfiletest::HealthFileFixture::userOne());
        f.show(f.screen);
        QVERIFY(f.settle());
        QVERIFY(Ui::waitFor([&] { return !f.screen->healthFileDic().isEmpty(); }));
    }

private slots:
    void initTestCase() {
        f.startSuite();
        // Routes are installed once for the suite, and every request the fixture's server receives
        // is passed to routes.dispatch.
        testserver::demo::HealthFileRoutes::install(routes, state);
        f.server.setHandler([this](const testserver::RecordedRequest& r) { return routes.dispatch(r); });
    }
    void init() {
        f.startCase();
        // Drops the replies startCase just set, so requests are left to the demo routes.
        f.server.clearReplies();
    }
    void cleanup() { f.endCase(); }

    void savingAGroupShowsItInTheTree() {
        openDemo();
        QVERIFY(f.tapRow("健康信息"));
        // The demo patient's record starts with smoking only and 轻体力.
        QCOMPARE(f.valueOf("习惯"), "吸烟 ");
        QCOMPARE(f.valueOf("劳动强度"), "轻体力");
        QVERIFY(f.tapRow("习惯"));
        QVERIFY(f.tapChip("饮酒"));
        QVERIFY(Ui::tap(Ui::byName(f.popup(), "sureButton")));
        QVERIFY(Ui::waitFor([&] { return !f.popup(); }));
        // After the save the screen reloads from the demo state, which now holds drinking as well.
        QVERIFY(Ui::waitFor([&] { return f.valueOf("习惯") == "喝酒 吸烟 "; }));
    }

    // Against the whole demo, where my info saves on the same path: a group's save is kept, so the record
    // fetched again still shows it, and the basic profile is left as it was.
    void theWholeDemoKeepsASavedGroup() {
        // A separate full demo server listens on a free port, asked for with 0, and the
        // environment is pointed at it for this case.
        testserver::demo::DemoServer demo;
        QVERIFY(demo.listen(0));
        testsupport::TestEnvironment::pointAt(demo.server());
        const QJsonObject profileBefore = demo.state().profile("20001");
        openDemo();
        QVERIFY(f.tapRow("健康信息"));
        QCOMPARE(f.valueOf("劳动强度"), "轻体力");
        QVERIFY(f.tapRow("劳动强度"));
        QVERIFY(f.tapChip("重体力"));
        QVERIFY(Ui::tap(Ui::byName(f.popup(), "sureButton")));
        QVERIFY(Ui::waitFor([&] { return !f.popup(); }));
        QVERIFY(Ui::waitFor([&] { return f.valueOf("劳动强度") == "重体力"; }));
        platform::NotificationCenter::defaultCenter().post(events::updateHealthFile());
        // Three record loads: the first display, the reload after the save and the one the
        // notification asks for.
        QVERIFY(Ui::waitFor([&] { return demo.server().requestCount("GET", FileViewController::recordPath()) == 3; }));
        QVERIFY(f.settle());
        QCOMPARE(f.valueOf("劳动强度"), "重体力");
        // The basic profile of 20001 must equal the copy taken before the save.
        QCOMPARE(demo.state().profile("20001"), profileBefore);
        // The window and its screens are torn down while demo, a local of this function, still
        // exists.
        f.window.reset();
        Ui::processEvents();
    }

    void anAddedLabValueRefreshesTheTree() {
        openDemo();
        QVERIFY(f.tapRow("体检信息"));
        // The demo patient has no HDL value yet.
        QCOMPARE(f.valueOf("高密度脂蛋白"), "未测量");
        QVERIFY(f.tapRow("高密度脂蛋白"));
        QVERIFY(Ui::waitFor([&] { return qobject_cast<HistoryValueListVC*>(f.top()); }));
        f.settle();
        QVERIFY(Ui::tap(Ui::byName(f.nav->view(), "addButton")));
        auto* field = Ui::byName<platform::TextField>(f.nav->view(), "numTextFiled");
        QVERIFY(Ui::type(field, "1.35"));
        QVERIFY(Ui::tap(Ui::byName(f.nav->view(), "sureButton")));
        auto* list = qobject_cast<HistoryValueListVC*>(f.top());
        QVERIFY(Ui::waitFor([&] { return (list = qobject_cast<HistoryValueListVC*>(f.top())) != nullptr; }));
        // The saved 1.35 becomes the list's one entry, and back on the file it is shown rounded to
        // 1.4mmol/L.
        QVERIFY(Ui::waitFor([&] { return list->dataArray().size() == 1; }));
        f.settle();
        YMUIUtil::getInstance().closeView();
        QVERIFY(Ui::tap(Ui::byName(f.nav->view(), "navBackButton")));
        QVERIFY(Ui::waitFor([&] { return f.top() == f.screen; }));
        QVERIFY(Ui::waitFor([&] { return f.valueOf("高密度脂蛋白") == "1.4mmol/L"; }));
    }

    void anUploadedPhotoJoinsTheGrid() {
        openDemo();
        QVERIFY(f.tapRow("拍照病例"));
        JHGridTableView* grid = f.tree()->gridTableView();
        // With no photos, the grid holds only the add tile.
        QCOMPARE(grid->tiles().first()->isAddTile(), true);
        QImage image(120, 80, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        // The next pick returns this image, so tapping the add tile uploads it without a real
        // picker.
        platform::ImagePicker::setNextPick(image);
        QVERIFY(Ui::tap(grid->tiles().first()));
        // photoItems reaching two leaves the photo in the first tile and the add tile second and
        // visible, while the demo state stores one photo for 20001.
        QVERIFY(Ui::waitFor([&] { return f.tree()->photoItems().size() == 2; }));
        QVERIFY(!grid->tiles().at(0)->isAddTile());
        QVERIFY(grid->tiles().at(1)->isAddTile() && grid->tiles().at(1)->isVisible());
        QCOMPARE(state.healthFiles().value("20001").photos.size(), 1);
    }
};

QTEST_MAIN(HealthFileDemoTest)
#include "tst_health_file_demo.moc"
