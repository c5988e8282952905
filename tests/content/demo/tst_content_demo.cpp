// The demo server's content road as the demo account sees it: the day's plan with its pictures drawn by the
// server, meal plans that differ from day to day, the recipe, the articles, and the daily sign-in.
#include "content/advice/HealthAdviceVC.h"
#include "content/nutrition/NutritionPlanListCell.h"
#include "content/nutrition/NutritionPlanMainCell.h"
#include "content/nutrition/NutritionPlanMainVC.h"
#include "content/nutrition/NutritionPlanVC.h"
#include "content/points/IntegralMallViewController.h"
#include "platform/ImageView.h"
#include "platform/widgets/TableView.h"
#include "tests/content/ContentFixture.h"
#include "testserver/demo/ContentRoutes.h"
#include "testserver/demo/DemoRoutes.h"
#include "testserver/demo/DemoServer.h"
#include "testserver/demo/DemoState.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QLabel>

using testsupport::Ui;
using testserver::demo::ContentRoutes;

namespace {

// Reads the meals fixture that the demo routes also serve; if the file cannot be opened the result
// is empty, so names() yields an empty list and the comparison fails on the data rather than
// crashing.
QByteArray mealsFixture() {
    QFile file(testserver::demo::DemoServer::fixturesRoot() + "/content/meals.json");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Collects each element's "dishName" in array order; text that is not a JSON array gives an empty
// list, and an element without the key adds an empty string.
QStringList names(const QByteArray& dishes) {
    QStringList list;
    for (const QJsonValue& dish : QJsonDocument::fromJson(dishes).array())
        list.append(dish.toObject().value("dishName").toString());
    return list;
}
} // namespace

class ContentDemoTest : public QObject {
    Q_OBJECT
    contenttest::ContentFixture f;
    // State and routes are members, so what one case changes, such as the day's sign-in, stays in
    // place for the cases after it.
    testserver::demo::DemoState state;
    testserver::demo::DemoRoutes routes;

    // Each row is scrolled to the top before its cell is read, because only rows on screen are
    // sure to have a cell; a missing cell counts as an empty name, so the list always has one
    // entry per row.
    QStringList shownDishes(NutritionPlanMainVC* plan) {
        QStringList shown;
        platform::TableView* table = plan->myTable();
        for (int r = 0; r < table->numberOfRowsInSection(0); ++r) {
            table->scrollToRowAtIndexPath({0, r}, platform::TableView::ScrollPosition::Top);
            Ui::processEvents();
            auto* cell = qobject_cast<NutritionPlanMainCell*>(table->cellForRowAtIndexPath({0, r}));
            shown.append(cell ? cell->nameLbl()->text() : QString());
        }
        return shown;
    }

    // MDV_SCREENSHOT_DIR keeps a picture of the window for a look.
    void keepShot(const QString& name) {
        // The variable is read once; when it is unset or empty, no picture is taken and the case
        // runs unchanged.
        if (const QByteArray dir = qgetenv("MDV_SCREENSHOT_DIR"); !dir.isEmpty()) {
            // Pending events are processed before the grab so that what has just arrived is drawn.
            Ui::processEvents(10);
            f.window->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
        }
    }

private slots:
    void initTestCase() {
        f.startSuite();
        // The routes are installed once for the suite, before the handler that forwards every
        // recorded request to them is set.
        testserver::demo::ContentRoutes::install(routes, state, testserver::demo::DemoServer::fixturesRoot());
        f.server.setHandler([this](const testserver::RecordedRequest& r) { return routes.dispatch(r); });
    }
    void init() { f.startCase(); }
    void cleanup() { f.endCase(); }

    void mealsTurnWithTheDay_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QStringList>("dishes");
        // Breakfast on the 30th lists the fixture's dishes starting from the first; on the 31st
        // the same three dishes start from the second, so the order moves on by one each day.
        QTest::newRow("breakfast, 30th") << "01" << "20261230" << QStringList{"燕麦南瓜粥", "水煮鸡蛋", "无糖豆浆"};
        QTest::newRow("breakfast, 31st") << "01" << "20261231" << QStringList{"水煮鸡蛋", "无糖豆浆", "燕麦南瓜粥"};
        QTest::newRow("snack") << "04" << "20261231" << QStringList{"无糖酸奶", "苹果"};
        // A meal type the fixture lacks gives no dishes, not an error.
        QTest::newRow("unknown type") << "07" << "20261231" << QStringList{};
        // An empty date still gives a list.
        QTest::newRow("no date") << "05" << "" << QStringList{"荞麦面", "芹菜炒肉丝", "凉拌黄瓜"};
    }
    void mealsTurnWithTheDay() {
        QFETCH(QString, type);
        QFETCH(QString, date);
        QFETCH(QStringList, dishes);
        QCOMPARE(names(ContentRoutes::mealDishes(mealsFixture(), type, date)), dishes);
    }

    void picturesAreRealPngs() {
        const QImage a = QImage::fromData(ContentRoutes::picture("ZC101", 64, 48));
        QCOMPARE(a.size(), QSize(64, 48));
        // The centre pixel must differ from the corner one, so the picture is not a flat fill.
        QVERIFY(a.pixelColor(32, 24) != a.pixelColor(1, 1));
        // The same code and size give the same bytes, so pictures are stable from one request to
        // the next.
        QCOMPARE(ContentRoutes::picture("ZC101", 64, 48), ContentRoutes::picture("ZC101", 64, 48));
    }

    void picturesOnlyForWhatTheDemoKnows_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::newRow("dish") << "/hcms/NES/images/nutritions/ZC/101.png" << 200;
        QTest::newRow("dish thumbnail") << "/hcms/NES/images/nutritions_s/SG/601.png" << 200;
        QTest::newRow("unknown dish") << "/hcms/NES/images/nutritions/ZZ/999.png" << 404;
        // A dish picture needs its code split into folder and number, as in ZC/101; the same code
        // written as a single file name is not found.
        QTest::newRow("no sub-folder") << "/hcms/NES/images/nutritions/ZC101.png" << 404;
        QTest::newRow("article") << "/hcms/educate/A1003.png" << 200;
        QTest::newRow("article thumbnail") << "/hcms/educate_s/A1003.png" << 200;
        QTest::newRow("unknown article") << "/hcms/educate/B1.png" << 404;
    }
    void picturesOnlyForWhatTheDemoKnows() {
        QFETCH(QString, path);
        QFETCH(int, status);
        testserver::RecordedRequest request;
        request.method = "GET";
        request.path = path;
        const std::optional<testserver::CannedReply> reply = routes.dispatch(request);
        QVERIFY(reply);
        QCOMPARE(reply->status, status);
        // Only successful replies are decoded; a 404 body is not checked.
        if (status == 200)
            QVERIFY(!QImage::fromData(reply->body).isNull());
    }

    void nutritionTabMealPlanAndRecipe() {
        auto* tab = new NutritionPlanVC(f.shownPatient());
        f.show(tab);
        QVERIFY(f.server.waitForRequest("GET", NutritionPlanVC::path()));
        QVERIFY(f.settle());
        QCOMPARE(tab->view()->findChild<QLabel*>("energyLbl")->text(), "1650千卡\n总热量");
        QCOMPARE(tab->myTable()->numberOfRowsInSection(0), 4);
        auto* breakfast = qobject_cast<NutritionPlanListCell*>(tab->myTable()->cellForRowAtIndexPath({0, 0}));
        QVERIFY(breakfast);
        QCOMPARE(breakfast->dishPictures().size(), 3);
        // The server's drawn thumbnail replaces the white placeholder.
        platform::ImageView* thumbnail = breakfast->dishPictures().last();
        QVERIFY(Ui::waitFor([&] { return thumbnail->image().width() == 64; }));
        keepShot("demo_nutrition_tab");

        QVERIFY(Ui::tap(breakfast));
        QVERIFY(f.waitForTop("NutritionPlanMainVC"));
        auto* plan = qobject_cast<NutritionPlanMainVC*>(f.top());
        QVERIFY(f.settle());
        // Today's dishes are read before switching, so the comparison below is between the two
        // days' answers from the same fixture.
        const QStringList today = shownDishes(plan);
        QCOMPARE(today.size(), 3);
        QVERIFY(Ui::tapText(plan->view(), "明天"));
        QVERIFY(Ui::waitFor([&] { return plan->dishes(NutritionPlanMainVC::Tomorrow).size() == 3; }));
        QVERIFY(f.settle());
        const QStringList tomorrow = shownDishes(plan);
        // shownDishes leaves the table scrolled to its last row; resetting the offset puts the
        // screenshot back at the top.
        plan->myTable()->setContentOffset(QPoint(0, 0));
        keepShot("demo_meal_plan");
        QVERIFY(tomorrow != today);
        // Tomorrow shows the same dishes as today but in another order, matching the daily turn
        // checked in mealsTurnWithTheDay.
        QCOMPARE(QSet<QString>(tomorrow.begin(), tomorrow.end()), QSet<QString>(today.begin(), today.end()));

        // The first row now belongs to tomorrow, so the recipe that opens must carry tomorrow's
        // first dish.
        QVERIFY(Ui::tap(plan->myTable()->cellForRowAtIndexPath({0, 0})));
        QVERIFY(f.waitForTop("NutritionPlanDetailVC"));
        QVERIFY(Ui::byText(f.top()->view(), tomorrow.first()));
        keepShot("demo_recipe");
    }

    void articlesList() {
        auto* tab = new HealthAdviceVC(f.shownPatient());
        f.show(tab);
        QVERIFY(f.server.waitForRequest("GET", HealthAdviceVC::path()));
        QVERIFY(f.settle());
        QCOMPARE(tab->newsMutableArray().size(), 5);
        // Five articles arrive but the table has four rows; both counts are checked separately.
        QCOMPARE(tab->tableView()->numberOfRowsInSection(0), 4);
        // Article links start with the running server's base URL, so they lead back to the test
        // server rather than a fixed host.
        QVERIFY(tab->newsMutableArray().first().linkUrl.startsWith(f.server.baseUrl() + "/hcms/articles/"));
        auto* picture = tab->tableView()->tableHeaderView()->findChild<platform::ImageView*>("headerPicture");
        QVERIFY(Ui::waitFor([&] { return picture->image().width() == 320; }));
        keepShot("demo_articles");
    }

    void dailySignIn() {
        f.show(makePointsMallScreen(QVariantList{}));
        auto* mall = qobject_cast<IntegralMallViewController*>(f.top());
        QVERIFY(f.settle());
        // The demo account starts at 120 points.
        QCOMPARE(mall->numLbl()->text(), "120");
        keepShot("demo_points_mall");
        // The first tap signs in and the second, on the same day, is refused; each alert must be
        // answered before the next tap.
        const QStringList expected{"签过成功", "您今天已经签过到了"};
        for (const QString& message : expected) {
            QVERIFY(Ui::tapText(mall->view(), "签到"));
            QVERIFY(Ui::waitFor([&] { return !Ui::alerts().isEmpty(); }));
            QCOMPARE(Ui::alerts().last()->message(), message);
            QVERIFY(Ui::answerAlert("确定"));
        }
        // The total is read again; it must reach 125, so the one accepted sign-in added 5 points
        // and the refused one added none.
        mall->getTotalData();
        QVERIFY(Ui::waitFor([&] { return mall->numLbl()->text() == "125"; }));
    }
};

QTEST_MAIN(ContentDemoTest)
#include "tst_content_demo.moc"
