// The list of my medications and the plan detail: what they show, pull to refresh, and deleting a plan from
// either, against the loopback server.
#include "PlansFixture.h"

#include "medication/plans/AddedCell.h"
#include "medication/plans/MedicationsDetailVC.h"
#include "platform/Toast.h"
#include "platform/widgets/RefreshControl.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/TableView.h"
#include "tests/support/platform/Finger.h"

#include <QLabel>

// Lets CannedReply serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(testserver::CannedReply)

using namespace plantest;
using testsupport::Ui;

class MyMedicationsTest : public QObject {
    Q_OBJECT
    PlansFixture f;

    // qobject_cast gives null if the row's widget is not an AddedCell.
    AddedCell* cell(int r) { return qobject_cast<AddedCell*>(f.rowCell(r)); }

    // The first entry has fromType "2", the second "3" and the third none, so the three rows show
    // one hint text, the other, and no hint.
    QJsonArray threePlans() {
        return QJsonArray{plan("501", "阿司匹林肠溶片", "2"), plan("502", "硝苯地平控释片", "3"),
                          plan("503", "二甲双胍缓释片")};
    }

    // The finger starts 100 px right of the row's centre and ends 20 px left of it, a 120 px
    // leftward swipe that opens the row's menu, as deletingFromTheList checks.
    void swipeOpen(int r) {
        testsupport::Finger finger(f.window.get(), f.rowCentre(r) + QPoint(100, 0));
        finger.moveBy(QPoint(-120, 0));
        finger.lift();
        Ui::processEvents();
    }

    // Null unless the detail screen is on top, so QVERIFY(detail()) checks that a tap pushed it.
    MedicationsDetailVC* detail() { return qobject_cast<MedicationsDetailVC*>(f.nav->topViewController()); }

    QLabel* detailLabel(const QString& name) {
        return detail() ? Ui::byName<QLabel>(detail()->view(), name) : nullptr;
    }

private slots:
    // QtTest calls initTestCase once, and calls init and cleanup around every test function and
    // every data row.
    void initTestCase() { f.startSuite(); }
    void init() { f.startCase(); }
    void cleanup() { f.endCase(); }

    // Checks that the load asks for patient 20001, the title, and each hint by fromType.
    // QRect::right() is left + width - 1, so right() + 1 + 5 is the hint's x when it starts 5 px
    // past the name.
    void listsThePatientsPlans() {
        f.open(plansReply(threePlans()));
        const auto request = f.server.lastRequest("GET", kPlans);
        QCOMPARE(request.queryValue("patientId"), QStringLiteral("20001"));
        QCOMPARE(f.nav->topViewController()->title(), QStringLiteral("我的用药"));
        QCOMPARE(f.rowCount(), 3);
        QCOMPARE(cell(0)->title()->text(), QStringLiteral("阿司匹林肠溶片"));
        QCOMPARE(cell(0)->hit()->text(), QStringLiteral("亲友添加"));
        QVERIFY(cell(0)->hit()->isVisible());
        QCOMPARE(cell(1)->hit()->text(), QStringLiteral("员工添加"));
        QVERIFY(!cell(2)->hit()->isVisible()); // the patient's own plan
        // The hint follows 5 points after the name.
        QCOMPARE(cell(0)->hit()->x(), cell(0)->title()->geometry().right() + 1 + 5);
    }

    // Forty copies of one character are wider than kNameMaxWidth, so the name is capped at that
    // width. The hint then sits at 94 + kNameMaxWidth + 5, which, by the rule in
    // listsThePatientsPlans, puts the name's left edge at x 94.
    void aLongNameIsCutAndTheHintFollows() {
        f.open(plansReply({plan("1", QString(40, QChar(0x836F)), "2")}));
        QCOMPARE(cell(0)->title()->width(), AddedCell::kNameMaxWidth);
        QCOMPARE(cell(0)->hit()->x(), 94 + AddedCell::kNameMaxWidth + 5);
    }

    void pullingLoadsAgain() {
        f.open(plansReply(threePlans()));
        platform::RefreshControl* refresh = f.list->refreshControl();
        QCOMPARE(refresh->title(), QStringLiteral("下拉刷新"));
        // Queued before the drag so the refresh's GET gets the empty list.
        f.server.queueReply("GET", kPlans, plansReply({}));
        testsupport::Finger finger(f.window.get(), QPoint(160, 120));
        // A 200 px downward drag from (160, 120) pulls the table past its top and starts the
        // refresh.
        finger.moveBy(QPoint(0, 200));
        finger.lift();
        QVERIFY(f.server.waitForRequest("GET", kPlans));
        QCOMPARE(refresh->title(), QStringLiteral("正在刷新"));
        QVERIFY(Ui::waitFor([&] { return !refresh->isRefreshing(); }));
        f.settle();
        // Two GETs in all: the opening load and the pull.
        QCOMPARE(f.server.requestCount("GET", kPlans), 2);
        QCOMPARE(f.rowCount(), 0); // an empty list after plans shows no rows
    }

    // A failure is told and keeps the rows; "no data" (4230) means no plans, as the medication tab reads it.
    void aReloadShowsWhatTheAnswerMeans_data() {
        // Five failure shapes keep the three rows and show the failure toast; 4230, as a number or
        // as a string, clears the list with no toast.
        QTest::addColumn<testserver::CannedReply>("reply");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<int>("rows");
        QTest::newRow("refused") << raw("{\"success\":0,\"error\":4000}") << "用药信息拉取失败" << 3;
        QTest::newRow("server error") << raw("{}", 500) << "用药信息拉取失败" << 3;
        QTest::newRow("not JSON") << raw("<html>") << "用药信息拉取失败" << 3;
        QTest::newRow("list not a list") << raw("{\"success\":1,\"patientDrugList\":\"x\"}") << "用药信息拉取失败"
                                         << 3;
        QTest::newRow("list a dictionary") << raw("{\"success\":1,\"patientDrugList\":{\"a\":1}}")
                                           << "用药信息拉取失败" << 3;
        QTest::newRow("no data") << raw("{\"success\":0,\"error\":4230}") << "" << 0;
        QTest::newRow("no data, as text") << raw("{\"success\":0,\"error\":\"4230\"}") << "" << 0;
    }

    void aReloadShowsWhatTheAnswerMeans() {
        QFETCH(testserver::CannedReply, reply);
        QFETCH(QString, toast);
        QFETCH(int, rows);
        f.open(plansReply(threePlans()));
        f.server.queueReply("GET", kPlans, reply);
        // Refreshing is started by hand, so isRefreshing is true before loadData and the wait
        // below sees every answer shape end it.
        f.list->refreshControl()->beginRefreshing();
        f.list->loadData();
        QVERIFY(Ui::waitFor([&] { return !f.list->refreshControl()->isRefreshing(); }));
        f.settle();
        QCOMPARE(Ui::toastText(), toast);
        QCOMPARE(f.rowCount(), rows);
    }

    // A plan without its id can be neither opened nor deleted: the list tells it once and shows the others.
    void plansWithoutTheirIdAreToldNotShown_data() {
        // Each row puts one entry with no usable id between two good plans: id missing, empty or
        // null, or an entry that is not an object at all.
        QTest::addColumn<QJsonValue>("entry");
        QJsonObject noId = plan("", "无号药");
        noId.remove("patientDrugId");
        QTest::newRow("no id") << QJsonValue(noId);
        QTest::newRow("empty id") << QJsonValue(plan("", "无号药"));
        QJsonObject nullId = plan("", "无号药");
        nullId.insert("patientDrugId", QJsonValue::Null);
        QTest::newRow("null id") << QJsonValue(nullId);
        QTest::newRow("a number") << QJsonValue(5);
        QTest::newRow("a text") << QJsonValue("无号药");
        QTest::newRow("null") << QJsonValue(QJsonValue::Null);
    }
    void plansWithoutTheirIdAreToldNotShown() {
        QFETCH(QJsonValue, entry);
        // Counts Toast::closed; zero means the failure toast was never replaced, so it was raised
        // once for the whole list.
        QSignalSpy toastsReplaced(&platform::Toast::shared(), &platform::Toast::closed);
        f.open(plansReply({plan("501", "阿司匹林肠溶片"), entry, plan("503", "二甲双胍缓释片")}));
        QCOMPARE(f.rowCount(), 2);
        QCOMPARE(cell(0)->title()->text(), QStringLiteral("阿司匹林肠溶片"));
        QCOMPARE(cell(1)->title()->text(), QStringLiteral("二甲双胍缓释片"));
        // Told once for the whole list.
        QCOMPARE(Ui::toastText(), QStringLiteral("用药信息拉取失败"));
        QCOMPARE(toastsReplaced.count(), 0);
        // Row 1 is the third entry, so the detail shows that entry's name; rows follow the
        // filtered entries, not their positions in the answer.
        QVERIFY(Ui::tap(cell(1)->title()));
        QVERIFY(detail());
        QCOMPARE(detailLabel("name")->text(), QStringLiteral("二甲双胍缓释片"));
    }

    void deletingFromTheList() {
        f.open(plansReply(threePlans()));
        swipeOpen(1);
        QVERIFY(!cell(1)->isMenuHidden());
        // Queued before the tap; the DELETE is sent only after the alert is confirmed.
        f.server.queueReply("DELETE", kPlans, raw("{\"success\":1}"));
        QVERIFY(Ui::tap(cell(1)->deleteButton()));
        QCOMPARE(Ui::alerts().size(), 1);
        QCOMPARE(Ui::alerts().first()->message(), QStringLiteral("确定要删除用药信息吗？"));
        QVERIFY(Ui::answerAlert("确定"));
        QVERIFY(f.server.waitForRequest("DELETE", kPlans));
        // The swiped row 1 is plan 502, sent as the patientDrugId query value.
        QCOMPARE(f.server.lastRequest("DELETE", kPlans).queryValue("patientDrugId"), QStringLiteral("502"));
        QVERIFY(Ui::waitFor([&] { return f.rowCount() == 2; }));
        // An exact list: one update_reminds and no notHiddenTabBar.
        QCOMPARE(f.posted, QStringList{"update_reminds"});
        QCOMPARE(cell(0)->title()->text(), QStringLiteral("阿司匹林肠溶片"));
        QCOMPARE(cell(1)->title()->text(), QStringLiteral("二甲双胍缓释片"));
        QVERIFY(cell(1)->isMenuHidden());

        // The second row is now the third plan.
        QVERIFY(f.list->tableView()->tapRowAtIndexPath(platform::IndexPath{0, 1}));
        QVERIFY(detail());
        QCOMPARE(detail()->currentModel().idM, QStringLiteral("503"));
    }

    void cancelledOrFailedDeletesChangeNothing_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<testserver::CannedReply>("reply");
        QTest::addColumn<QString>("toast");
        // For the cancelled row the queued reply is never asked for; the check below only counts
        // DELETEs.
        QTest::newRow("cancelled") << "取消" << raw("{}") << "";
        QTest::newRow("refused") << "确定" << raw("{\"success\":0,\"error\":4000}") << "用药信息拉取失败";
        QTest::newRow("server error") << "确定" << raw("{}", 500) << "用药信息拉取失败";
        QTest::newRow("not JSON") << "确定" << raw("oops") << "用药信息拉取失败";
    }

    // However the alert ends, all three rows stay and nothing is posted; cancelling sends no
    // DELETE, and each failure shows its toast.
    void cancelledOrFailedDeletesChangeNothing() {
        QFETCH(QString, answer);
        QFETCH(testserver::CannedReply, reply);
        QFETCH(QString, toast);
        f.open(plansReply(threePlans()));
        swipeOpen(0);
        f.server.queueReply("DELETE", kPlans, reply);
        QVERIFY(Ui::tap(cell(0)->deleteButton()));
        QVERIFY(Ui::answerAlert(answer));
        f.settle();
        if (answer == QLatin1String("取消"))
            QCOMPARE(f.server.requestCount("DELETE", kPlans), 0);
        else
            QVERIFY(Ui::waitFor([&] { return Ui::toastText() == toast; }));
        QCOMPARE(f.rowCount(), 3);
        QVERIFY(f.posted.isEmpty());
    }

    void addAndBackButtons() {
        f.open(plansReply({}));
        // Answers the library screen's own load so that its request settles.
        f.server.queueReply("GET", "drugs/libs/drugs", raw(R"({"success":0,"error":4210})")); // current
        QVERIFY(Ui::tap(Ui::byName(f.nav->view(), "addDrugButton")));
        QCOMPARE(f.nav->topViewController()->title(), QStringLiteral("药品库"));
        QVERIFY(f.settle()); // the library's own request
        // Pops the library unanimated, leaving the list on top for the back button.
        f.nav->popViewControllerAnimated(false);
        Ui::processEvents();
        QVERIFY(Ui::tap(Ui::byName(f.nav->view(), "navBackButton")));
        Ui::processEvents();
        // Back leaves only the plain root, posts notHiddenTabBar alone, and returning from the
        // library caused no second list load.
        QCOMPARE(f.nav->viewControllers().size(), 1);
        QCOMPARE(f.posted, QStringList{"notHiddenTabBar"});
        QCOMPARE(f.server.requestCount("GET", kPlans), 1);
    }

    void detailShowsThePlan() {
        QJsonObject item = plan("501", "阿司匹林肠溶片", "2");
        // With productPlace removed, the compName label shows its fallback text.
        item.remove("productPlace");
        f.open(plansReply({item}));
        QVERIFY(f.list->tableView()->tapRowAtIndexPath(platform::IndexPath{0, 0}));
        QVERIFY(detail());
        QCOMPARE(detail()->title(), QStringLiteral("我的药物"));
        QCOMPARE(detailLabel("name")->text(), QStringLiteral("阿司匹林肠溶片"));
        QCOMPARE(detailLabel("hit")->text(), QStringLiteral("亲友添加"));
        QCOMPARE(detailLabel("compName")->text(), QStringLiteral("未知"));
        QCOMPARE(detailLabel("guiGe")->text(), QStringLiteral("0.1g*24片"));
        // yuLiang shows buyNum, 30 from plan().
        QCOMPARE(detailLabel("yuLiang")->text(), QStringLiteral("30"));
    }

    void detailIntakes_data() {
        // Each row gives an entry's intake fields, the lines the detail should show, their height,
        // and the amount label's top.
        QTest::addColumn<QVariantMap>("item");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("lineHeight");
        QTest::addColumn<int>("amountTop");
        // One line of 40 puts the amount at 326; three lines of 20, 60 in all, put it 20 lower at
        // 346, so amountTop minus the lines' height is 286 in both.
        QTest::newRow("once a day: one line 40 high")
            << QVariantMap{{"timesPerDay", 1}, {"remindTime0", "07:30:00"}, {"pillsPerTime0", 2}}
            << QStringList{"07:30 / 2单位"} << 40 << 326;
        QTest::newRow("three a day: three lines of 20")
            << QVariantMap{{"timesPerDay", "3"},      {"remindTime0", "07:00:00"}, {"pillsPerTime0", 1},
                           {"remindTime1", "12:00:00"}, {"pillsPerTime1", 1},      {"remindTime2", "19:00:00"},
                           {"pillsPerTime2", 0.5}}
            << QStringList{"07:00 / 1单位", "12:00 / 1单位", "19:00 / 0.5单位"} << 20 << 346;
        // timesPerDay 2 with a null second time shows one line of 20, yet the amount stays at 326,
        // as if both lines of 20 were there.
        QTest::newRow("twice, the second time null")
            << QVariantMap{{"timesPerDay", 2}, {"remindTime0", "08:00:00"}, {"pillsPerTime0", 1},
                           {"remindTime1", QVariant::fromValue(nullptr)}}
            << QStringList{"08:00 / 1单位"} << 20 << 326;
        // With no timesPerDay there are no intake lines; the xinXi label appears instead, and the
        // amount keeps 326.
        QTest::newRow("no count: 未知") << QVariantMap{{"remindTime0", "08:00:00"}} << QStringList{} << 0 << 326;
    }

    void detailIntakes() {
        QFETCH(QVariantMap, item);
        QFETCH(QStringList, lines);
        QFETCH(int, lineHeight);
        QFETCH(int, amountTop);
        // An id and a name are added so that every entry passes the list's filter and becomes row
        // 0.
        item.insert("patientDrugId", "9");
        item.insert("drugName", "药");
        f.open(plansReply({QJsonObject::fromVariantMap(item)}));
        QVERIFY(f.list->tableView()->tapRowAtIndexPath(platform::IndexPath{0, 0}));
        QVERIFY(detail());
        QStringList shown;
        // findChildren returns every QLabel named intakeLine under the detail's view, so the texts
        // are compared as one list after each height check.
        for (QLabel* line : detail()->view()->findChildren<QLabel*>("intakeLine")) {
            shown << line->text();
            QCOMPARE(line->height(), lineHeight);
        }
        QCOMPARE(shown, lines);
        // xinXi exists only when there are no intake lines.
        QCOMPARE(detailLabel("xinXi") != nullptr, lines.isEmpty());
        QCOMPARE(detailLabel("yuLiang")->y(), amountTop);
    }

    void detailDeletes_data() {
        QTest::addColumn<testserver::CannedReply>("reply");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("deleted") << raw("{\"success\":1}") << true;
        QTest::newRow("refused") << raw("{\"success\":0,\"error\":4000}") << false;
        QTest::newRow("server error") << raw("{}", 503) << false;
    }

    // Opens the third plan's detail and deletes it from there. Success pops back to the list and
    // posts update_reminds; a refusal or a 503 shows the delete-failure toast, keeps the detail
    // and posts nothing.
    void detailDeletes() {
        QFETCH(testserver::CannedReply, reply);
        QFETCH(bool, deleted);
        f.open(plansReply(threePlans()));
        QVERIFY(f.list->tableView()->tapRowAtIndexPath(platform::IndexPath{0, 2}));
        QVERIFY(detail());
        f.server.queueReply("DELETE", kPlans, reply);
        QVERIFY(Ui::tap(Ui::byName(f.nav->view(), "deletePlanButton")));
        QVERIFY(Ui::answerAlert("确定"));
        QVERIFY(f.server.waitForRequest("DELETE", kPlans));
        // The detail sends its own plan's id, 503, as the query value.
        QCOMPARE(f.server.lastRequest("DELETE", kPlans).queryValue("patientDrugId"), QStringLiteral("503"));
        f.settle();
        if (deleted) {
            QVERIFY(Ui::waitFor([&] { return f.nav->topViewController() == f.list; }));
            QCOMPARE(f.posted, QStringList{"update_reminds"});
        } else {
            QVERIFY(Ui::waitFor([] { return Ui::toastText() == QStringLiteral("删除失败"); }));
            QVERIFY(detail());
            QVERIFY(f.posted.isEmpty());
        }
    }

    void detailShowsTheEditedPlan() {
        f.open(plansReply(threePlans()));
        QVERIFY(f.list->tableView()->tapRowAtIndexPath(platform::IndexPath{0, 0}));
        // currentModel returns a UseDrugModel value; the edited copy only reaches the screen
        // through modelValue.
        UseDrugModel edited = detail()->currentModel();
        edited.drugNameM = QStringLiteral("改过的名字");
        edited.timesPerDayM = QStringLiteral("1");
        detail()->modelValue(edited);
        Ui::processEvents();
        QCOMPARE(detailLabel("name")->text(), QStringLiteral("改过的名字"));
        // timesPerDayM "1" redraws the intakes as a single line.
        QCOMPARE(detail()->view()->findChildren<QLabel*>("intakeLine").size(), 1);
        QVERIFY(Ui::tap(Ui::byName(f.nav->view(), "editPlanButton")));
        // The edit button pushes the editor, titled as the add screen.
        QCOMPARE(f.nav->topViewController()->title(), QStringLiteral("添加药品"));
    }
};

QTEST_MAIN(MyMedicationsTest)
#include "tst_my_medications.moc"
