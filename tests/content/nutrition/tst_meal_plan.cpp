// The meal plan and the recipe it opens, as a person uses them: the day tabs ask once per day and keep each
// day's dishes under the day asked for, whatever order the answers come in; a dish opens its recipe, whose
// rows show each nutrient under its own heading.
#include "content/nutrition/NutritionPlanDetailCell.h"
#include "content/nutrition/NutritionPlanDetailVC.h"
#include "content/nutrition/NutritionPlanMainCell.h"
#include "content/nutrition/NutritionPlanMainVC.h"
#include "core/YMUIUtil.h"
#include "platform/Clock.h"
#include "platform/ImageView.h"
#include "platform/widgets/TableView.h"
#include "tests/content/ContentFixture.h"

#include <QJsonArray>
#include <QAbstractButton>
#include <QLabel>
#include <QRegularExpression>

using contenttest::json;
using testsupport::Ui;

namespace {
// Every day's request uses this one path and differs only in its query, so counts and waits over
// it cover all days.
const QString kPath = NutritionPlanMainVC::path();

// energy is a JSON value so rows can carry a number or a string such as "35.5"; foods defaults to
// an empty array.
QJsonObject dish(const QString& id, const QString& name, const QJsonValue& energy, const QJsonArray& foods = {}) {
    return QJsonObject{{"id", id}, {"dishName", name}, {"energy", energy}, {"foods", foods}};
}

// Wraps the dishes in a success envelope; the cases that pass held = true later release that reply
// with releaseHeld.
testserver::CannedReply dishes(const QJsonArray& list, bool held = false) {
    testserver::CannedReply reply =
        json(QJsonObject{{"success", 1}, {"dishes", list}});
    reply.held = held;
    return reply;
}
} // namespace

class MealPlanTest : public QObject {
    Q_OBJECT
    contenttest::ContentFixture f;
    NutritionPlanMainVC* plan = nullptr;

    // Opens the plan of a meal type as the nutrition tab does, with this answer for today.
    void open(const QString& type, const testserver::CannedReply& today) {
        // The reply is queued first because showing the screen sends today's request straight
        // away.
        f.server.queueReply("GET", kPath, today);
        f.show(makeMealPlanScreen(f.shownPatient(), QVariantMap{{"type", type}, {"energy", 380}}));
        // The top screen is cast rather than kept from the factory, so the test works on the
        // screen that was actually pushed.
        plan = qobject_cast<NutritionPlanMainVC*>(f.top());
        QVERIFY(plan);
        QVERIFY(f.server.waitForRequest("GET", kPath));
    }

    QStringList shownNames() {
        QStringList names;
        platform::TableView* table = plan->myTable();
        for (int r = 0; r < table->numberOfRowsInSection(0); ++r) {
            table->scrollToRowAtIndexPath(platform::IndexPath{0, r}, platform::TableView::ScrollPosition::Top);
            Ui::processEvents();
            auto* cell = qobject_cast<NutritionPlanMainCell*>(table->cellForRowAtIndexPath(platform::IndexPath{0, r}));
            names.append(cell ? cell->nameLbl()->text() : QStringLiteral("<none>"));
        }
        return names;
    }

    bool tapDay(const QString& day) { return Ui::tapText(plan->view(), day); }
    // While a request runs the progress view covers the screen; this presses the tab underneath all the same,
    // as a tab pressed just before the view came up would be.
    void pressDayUnderProgress(const QString& day) {
        // click() goes to the button itself, not to a screen position, so the covering progress
        // view does not stop it.
        auto* button = qobject_cast<QAbstractButton*>(Ui::byText(plan->view(), day));
        QVERIFY(button);
        button->click();
    }

private slots:
    void initTestCase() { f.startSuite(); }
    void init() {
        f.startCase();
        // Every request date follows from this fixed time: today is 20261230, tomorrow 20261231
        // and the day after 20270101, across the year's end.
        platform::Clock::setFixed(QDateTime(QDate(2026, 12, 30), QTime(22, 15), platform::Clock::timeZone()));
    }
    void cleanup() {
        f.endCase();
        plan = nullptr;
    }

    void titlesAndRequestFollowTheMealType_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("navTitle");
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("dayAfter");
        QTest::newRow("breakfast") << "01" << "早餐方案" << "今天早餐" << "后天早餐";
        QTest::newRow("lunch") << "03" << "中餐方案" << "今天中餐" << "后天中餐";
        QTest::newRow("supper") << "05" << "晚餐方案" << "今天晚餐" << "后天晚餐";
        QTest::newRow("afternoon snack") << "04" << "加餐方案" << "今天加餐" << "后天加餐";
        // Without a meal type every title is empty, yet the request is still sent with an empty
        // type.
        QTest::newRow("no type") << "" << "" << "" << "";
    }
    void titlesAndRequestFollowTheMealType() {
        QFETCH(QString, type);
        QFETCH(QString, navTitle);
        QFETCH(QString, today);
        QFETCH(QString, dayAfter);
        open(type, dishes({}));
        QVERIFY(f.settle());
        QCOMPARE(plan->title(), navTitle);
        QCOMPARE(plan->titleLbl()->text(), today);
        testserver::RecordedRequest request = f.server.lastRequest("GET", kPath);
        QCOMPARE(request.queryValue("patientId"), "20001");
        QCOMPARE(request.queryValue("date"), "20261230");
        QCOMPARE(request.queryValue("type"), type);
        // The plan screen hides the tab bar but keeps the navigation bar, unlike the recipe screen
        // checked in dishOpensItsRecipe.
        QVERIFY(f.tabBarNotices.contains("hiddenTabBar"));
        QVERIFY(!f.nav->isNavigationBarHidden());

        QVERIFY(tapDay("后天"));
        // The day title changes on the tap itself, before any answer comes.
        QCOMPARE(plan->titleLbl()->text(), dayAfter);
        QVERIFY(Ui::waitFor([&] { return f.server.requestCount("GET", kPath) == 2; }));
        // The day after 20261230 is asked for as 20270101, so the date rolls over the month and
        // the year.
        QCOMPARE(f.server.lastRequest("GET", kPath).queryValue("date"), "20270101");
    }

    void eachDayIsAskedOnceAndKept() {
        open("01", dishes({dish("ZC101", "燕麦粥", 160), dish("YP203", "鸡蛋", 72)}));
        QVERIFY(f.settle());
        QCOMPARE(shownNames(), (QStringList{"燕麦粥", "鸡蛋"}));

        f.server.queueReply("GET", kPath, dishes({dish("DN305", "豆浆", 148)}));
        QVERIFY(tapDay("明天"));
        QVERIFY(Ui::waitFor([&] { return f.server.requestCount("GET", kPath) == 2; }));
        QCOMPARE(f.server.lastRequest("GET", kPath).queryValue("date"), "20261231");
        QVERIFY(f.settle());
        QCOMPARE(shownNames(), (QStringList{"豆浆"}));

        // Both days come back from what was kept, without asking.
        QVERIFY(tapDay("今天"));
        QCOMPARE(shownNames(), (QStringList{"燕麦粥", "鸡蛋"}));
        QVERIFY(tapDay("明天"));
        QCOMPARE(shownNames(), (QStringList{"豆浆"}));
        // Tapping the chosen day does nothing.
        QVERIFY(tapDay("明天"));
        QVERIFY(f.settle());
        // After all the switching, only the two first visits asked; kept days and re-tapping the
        // chosen day send nothing.
        QCOMPARE(f.server.requestCount("GET", kPath), 2);
        QCOMPARE(plan->selectedDay(), NutritionPlanMainVC::Tomorrow);
    }

    void lateAnswerIsKeptWithTheDayItAskedFor() {
        // Today's answer is slow; tomorrow is chosen and answered before it.
        open("03", dishes({dish("MF110", "杂粮饭", 190)}, true));
        f.server.queueReply("GET", kPath, dishes({dish("RC221", "清蒸鲈鱼", 150)}));
        // Tomorrow is chosen while today's request still runs, so its reply arrives first.
        pressDayUnderProgress("明天");
        QVERIFY(Ui::waitFor([&] { return plan->dishes(NutritionPlanMainVC::Tomorrow).size() == 1; }));
        QVERIFY(f.server.releaseHeld("GET", kPath));
        // Today's late answer is stored under Today even though Tomorrow is now chosen.
        QVERIFY(Ui::waitFor([&] { return plan->dishes(NutritionPlanMainVC::Today).size() == 1; }));
        QVERIFY(f.settle());
        // The shown rows stay tomorrow's; the late answer does not replace the selected day.
        QCOMPARE(shownNames(), (QStringList{"清蒸鲈鱼"}));
        QVERIFY(tapDay("今天"));
        QCOMPARE(shownNames(), (QStringList{"杂粮饭"}));
        // Returning to today uses the late answer already kept, so no third request is made.
        QCOMPARE(f.server.requestCount("GET", kPath), 2);
    }

    void emptyDayShowsAtOnceAndIsAskedAgain() {
        open("05", dishes({dish("ZL120", "荞麦面", 210), dish("YC240", "芹菜肉丝", 160)}));
        QVERIFY(f.settle());
        // Tomorrow's answer is slow: its tab shows no rows meanwhile, and a tap where a row was opens nothing.
        f.server.queueReply("GET", kPath, dishes({}, true));
        pressDayUnderProgress("明天");
        // Before its answer comes, tomorrow shows no rows at once instead of keeping today's.
        QCOMPARE(plan->myTable()->numberOfRowsInSection(0), 0);
        QVERIFY(plan->myTable()->visibleCells().isEmpty());
        // This point lay over one of today's rows; with no rows, the tap must leave the plan on
        // top.
        QTest::mouseClick(plan->myTable(), Qt::LeftButton, {}, QPoint(160, 200));
        Ui::processEvents();
        QCOMPARE(f.top(), plan);
        // The held request must have reached the server before it can be released.
        QVERIFY(f.server.waitForHeld("GET", kPath));
        QVERIFY(f.server.releaseHeld("GET", kPath));
        QVERIFY(f.settle());
        QCOMPARE(plan->myTable()->numberOfRowsInSection(0), 0);

        // No dish came for tomorrow: choosing it again asks again.
        QVERIFY(tapDay("今天"));
        QCOMPARE(shownNames().size(), 2);
        f.server.queueReply("GET", kPath, dishes({dish("LC502", "拌黄瓜", 40)}));
        // A day whose answer held no dishes is not kept as filled, so choosing it again sends a
        // third request.
        QVERIFY(tapDay("明天"));
        QVERIFY(Ui::waitFor([&] { return f.server.requestCount("GET", kPath) == 3; }));
        QVERIFY(f.settle());
        QCOMPARE(shownNames(), (QStringList{"拌黄瓜"}));
    }

    void unusableAnswerKeepsTheDay_data() {
        QTest::addColumn<testserver::CannedReply>("reply");
        QTest::addColumn<bool>("toast");
        // A refusal carries dishes, yet they must not be shown and no toast appears.
        QTest::newRow("refused") << contenttest::raw("{\"success\":0,\"dishes\":[{\"dishName\":\"X\"}]}") << false;
        // A 503 shows the network failure toast; both rows end with an empty day and today kept.
        QTest::newRow("server error") << testserver::CannedReply::json("{}", 503) << true;
    }
    void unusableAnswerKeepsTheDay() {
        QFETCH(testserver::CannedReply, reply);
        QFETCH(bool, toast);
        open("01", dishes({dish("ZC101", "燕麦粥", 160)}));
        QVERIFY(f.settle());
        f.server.queueReply("GET", kPath, reply);
        QVERIFY(tapDay("后天"));
        QVERIFY(f.server.waitForRequest("GET", kPath));
        // Waiting for a count of two confirms the day's own request was made, not only the one
        // open() already saw.
        QVERIFY(Ui::waitFor([&] { return f.server.requestCount("GET", kPath) == 2; }));
        QVERIFY(f.settle());
        QCOMPARE(plan->myTable()->numberOfRowsInSection(0), 0);
        QCOMPARE(Ui::toastText(), toast ? QStringLiteral("网络连接失败，请稍后再试") : QString());
        YMUIUtil::getInstance().closeView();
        QVERIFY(tapDay("今天"));
        // Today's kept dish comes back unchanged after the failed day.
        QCOMPARE(shownNames(), (QStringList{"燕麦粥"}));
    }

    void dishRowShowsNameEnergyAndPicture() {
        // Three rows cover a numeric energy, a string energy and an empty object, which still gets
        // a row with an empty name.
        open("01", dishes({dish("ZC101", "燕麦粥", 420), dish("Q", "无码菜", "35.5"), QJsonObject{}}));
        QVERIFY(f.settle());
        QCOMPARE(shownNames(), (QStringList{"燕麦粥", "无码菜", ""}));
        plan->myTable()->scrollToRowAtIndexPath(platform::IndexPath{0, 0}, platform::TableView::ScrollPosition::Top);
        Ui::processEvents();
        auto* cell = qobject_cast<NutritionPlanMainCell*>(plan->myTable()->cellForRowAtIndexPath({0, 0}));
        // A whole number is shown as 420, without decimals, and the string "35.5" keeps its
        // decimals.
        QCOMPARE(cell->introLbl()->text(), "420 千卡");
        // The picture path is built from the dish id split after two characters: ZC101 becomes
        // ZC/101.
        QVERIFY(f.server.waitForRequest("GET", "/hcms/NES/images/nutritions/ZC/101.png"));
        plan->myTable()->scrollToRowAtIndexPath(platform::IndexPath{0, 1}, platform::TableView::ScrollPosition::Top);
        Ui::processEvents();
        cell = qobject_cast<NutritionPlanMainCell*>(plan->myTable()->cellForRowAtIndexPath({0, 1}));
        QCOMPARE(cell->introLbl()->text(), "35.5 千卡");
    }

    // A dish without a readable energy shows "--" on its card and in its recipe's header, never a blank or
    // a word. The body is sent as written, so "<null>" reaches the client as the server writes it.
    void aDishWithoutItsEnergyShowsDashes_data() {
        QTest::addColumn<QByteArray>("energy"); // as JSON; empty: the key is left out
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("null") << QByteArray("null");
        QTest::newRow("<null>") << QByteArray("\"<null>\"");
        QTest::newRow("words") << QByteArray("\"many\"");
        QTest::newRow("flag") << QByteArray("true");
        QTest::newRow("text nan") << QByteArray("\"nan\"");
        QTest::newRow("text -inf") << QByteArray("\"-inf\"");
    }
    void aDishWithoutItsEnergyShowsDashes() {
        QFETCH(QByteArray, energy);
        // An empty value leaves the key out entirely; otherwise the raw JSON text is appended with
        // its leading comma.
        const QByteArray field = energy.isEmpty() ? QByteArray() : ",\"energy\":" + energy;
        open("01", contenttest::raw("{\"success\":1,\"dishes\":[{\"id\":\"ZC101\",\"dishName\":\"燕麦粥\"" +
                                    field + "}]}"));
        QVERIFY(f.settle());
        plan->myTable()->scrollToRowAtIndexPath({0, 0}, platform::TableView::ScrollPosition::Top);
        Ui::processEvents();
        auto* cell = qobject_cast<NutritionPlanMainCell*>(plan->myTable()->cellForRowAtIndexPath({0, 0}));
        QVERIFY(cell);
        QCOMPARE(cell->introLbl()->text(), "-- 千卡");
        QVERIFY(Ui::tap(cell));
        QVERIFY(f.waitForTop("NutritionPlanDetailVC"));
        auto* recipe = qobject_cast<NutritionPlanDetailVC*>(f.top());
        QCOMPARE(recipe->topTitleLbl()->text(), "燕麦粥");
        QCOMPARE(recipe->topIntroLbl()->text(), "-- 千卡");
    }

    void dishOpensItsRecipe() {
        // The first food has every nutrient as numbers; the second has its weight as the string
        // "200" and no nutrients.
        const QJsonArray foods{
            QJsonObject{{"foodName", "燕麦"}, {"weight", 30}, {"fibreG", 2.4}, {"fatG", 2.1}, {"proteinG", 4.5},
                        {"carboG", 30}},
            QJsonObject{{"foodName", "牛奶"}, {"weight", "200"}}};
        open("01", dishes({dish("RD777", "燕麦牛奶粥", 260, foods)}));
        QVERIFY(f.settle());
        // Notices are cleared so that the hiddenTabBar check below comes from the recipe screen,
        // not the plan.
        f.tabBarNotices.clear();
        plan->myTable()->scrollToRowAtIndexPath(platform::IndexPath{0, 0}, platform::TableView::ScrollPosition::Top);
        Ui::processEvents();
        QVERIFY(Ui::tap(plan->myTable()->cellForRowAtIndexPath({0, 0})));
        QVERIFY(f.waitForTop("NutritionPlanDetailVC"));
        auto* recipe = qobject_cast<NutritionPlanDetailVC*>(f.top());
        QVERIFY(f.nav->isNavigationBarHidden());
        QVERIFY(f.tabBarNotices.contains("hiddenTabBar"));
        QCOMPARE(recipe->topTitleLbl()->text(), "燕麦牛奶粥");
        QCOMPARE(recipe->topIntroLbl()->text(), "260 千卡");
        QVERIFY(f.server.waitForRequest("GET", "/hcms/NES/images/nutritions/RD/777.png"));
        QCOMPARE(recipe->myTable()->numberOfRowsInSection(0), 2);

        auto* first = qobject_cast<NutritionPlanDetailCell*>(recipe->myTable()->cellForRowAtIndexPath({0, 0}));
        QVERIFY(first);
        QCOMPARE(first->nameLbl()->text(), "燕麦");
        // Weights show one decimal place: 30 becomes 30.0克, and the string "200" below becomes
        // 200.0克.
        QCOMPARE(first->numLbl()->text(), "30.0克");
        // Each value stands under its own heading.
        const QList<std::pair<QString, QString>> underHeading{
            {"纤维素", "2.4克"}, {"脂肪", "2.1克"}, {"蛋白质", "4.5克"}, {"碳水化合物", "30.0克"}};
        for (const auto& [heading, value] : underHeading) {
            QWidget* head = Ui::byText(first, heading);
            QWidget* shown = Ui::byText(first, value);
            QVERIFY2(head && shown, qPrintable(heading));
            QCOMPARE(shown->x(), head->x());
            // Each value sits at its heading's x and exactly 20 pixels below it.
            QCOMPARE(shown->y(), head->y() + 20);
        }
        recipe->myTable()->scrollToRowAtIndexPath({0, 1}, platform::TableView::ScrollPosition::Top);
        Ui::processEvents();
        auto* second = qobject_cast<NutritionPlanDetailCell*>(recipe->myTable()->cellForRowAtIndexPath({0, 1}));
        QCOMPARE(second->numLbl()->text(), "200.0克");
        QCOMPARE(second->QWSNumLbl()->text(), "--克"); // no carbohydrate given

        // A food row leads nowhere.
        QVERIFY(Ui::tap(second));
        Ui::processEvents();
        QCOMPARE(f.top(), recipe);

        // Coming back from a pushed screen fills the recipe again from the same dish.
        recipe->topTitleLbl()->clear();
        f.nav->pushViewController(new CDBaseVC, false);
        f.nav->popViewControllerAnimated(false);
        Ui::processEvents();
        QCOMPARE(recipe->topTitleLbl()->text(), "燕麦牛奶粥");

        QVERIFY(Ui::tap(Ui::byName(recipe->view(), "backButton")));
        QVERIFY(f.waitForTop("NutritionPlanMainVC"));
        // Going back to the plan shows the navigation bar again, which the recipe had hidden.
        QVERIFY(!f.nav->isNavigationBarHidden());
    }

    void recipeWithoutFoodsOrCode() {
        // The dish has neither foods nor energy, and its id is too short to split into folder and
        // number.
        open("01", dishes({QJsonObject{{"dishName", "白粥"}, {"id", "B"}}}));
        QVERIFY(f.settle());
        plan->myTable()->scrollToRowAtIndexPath({0, 0}, platform::TableView::ScrollPosition::Top);
        Ui::processEvents();
        QVERIFY(Ui::tap(plan->myTable()->cellForRowAtIndexPath({0, 0})));
        QVERIFY(f.waitForTop("NutritionPlanDetailVC"));
        auto* recipe = qobject_cast<NutritionPlanDetailVC*>(f.top());
        QCOMPARE(recipe->myTable()->numberOfRowsInSection(0), 0);
        QCOMPARE(recipe->topIntroLbl()->text(), "-- 千卡");
        // Events are processed for a while so that any late picture request can reach the server
        // before the list is checked.
        Ui::processEvents(10);
        // A picture an earlier case's screen asked for may reach the server only now, after its screen went.
        const QRegularExpression earlierDishes(QStringLiteral("^/hcms/NES/images/nutritions(_s)?/(ZC/101|YP/203|RD/777)\\.png$"));
        // Every /hcms/ request recorded must belong to an earlier case's dishes, so this dish asks
        // for no picture.
        for (const testserver::RecordedRequest& r : f.server.requests())
            QVERIFY2(!r.path.startsWith("/hcms/") || earlierDishes.match(r.path).hasMatch(), qPrintable(r.path));
    }
};

QTEST_MAIN(MealPlanTest)
#include "tst_meal_plan.moc"
