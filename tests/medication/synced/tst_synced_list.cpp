// The synchronised medication list, driven as a person would: its fixed rows and plan rows, where a row
// leads, an edited plan saved in place, and the fetch on "updateDrugInfo".
#include "SyncedFixture.h"

#include "medication/MedicationScreens.h"
#include "medication/synced/DrugSecondVC.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/widgets/TableView.h"
#include "platform/widgets/TableViewCell.h"

#include <QJsonArray>
#include <QLabel>

using namespace syncedtest;
using testsupport::Ui;

namespace {

// Builds one plan the way the synchronised fetch returns it. Only the id, name and count vary. The
// count is a QVariant, so a case can pass it as a string or as a JSON number. Two intakes' times
// and doses are always filled, whatever the count says.
QVariantMap syncedPlan(const QString& id, const QString& name, const QVariant& timesPerDay) {
    return QVariantMap{{"id", id},
                       {"drugName", name},
                       {"timesPerDay", timesPerDay},
                       {"buyNum", "28"},
                       {"spec", "30mg*7片"},
                       {"productPlace", "拜耳医药"},
                       {"drugType", "1"},
                       {"createDate", "2026-12-1 09:15:00"},
                       {"updateDate", "2026-12-2 10:00:00"},
                       {"remindTime0", "08:00:00"},
                       {"pillsPerTime0", "1"},
                       {"remindTime1", "20:00:00"},
                       {"pillsPerTime1", "2"}};
}

// Three preset plans with counts "2", 1 and "3". The second count is a number rather than a
// string, and plansShowARowEachAndTheWayToAddMore still expects it to show as "1天1次".
const QVariantList kThreePlans{syncedPlan("501", "拜新同", "2"), syncedPlan("502", "阿司匹林肠溶片", 1),
                               syncedPlan("503", "二甲双胍缓释片", "3")};

// Wraps plans in the success envelope under "drugRemind" as compact JSON, ready to be queued as
// the kSync answer.
QByteArray reply(const QVariantList& plans) {
    return QJsonDocument(QJsonObject{{"success", 1}, {"drugRemind", QJsonArray::fromVariantList(plans)}})
        .toJson(QJsonDocument::Compact);
}

} // namespace

class SyncedListTest : public QObject {
    Q_OBJECT
    SyncedFixture f;
    // A QPointer turns null if the list is destroyed, so the f.top() comparisons never read a
    // dangling pointer.
    QPointer<DrugSecondVC> list;

    // A null plans pointer opens the list with no plans of its own; the list built this way shows
    // only its two fixed rows. Non-null plans are shown straight away, without a kSync request,
    // which is why the later cases count only the fetches that follow.
    void open(const QVariantList* plans) {
        list = qobject_cast<DrugSecondVC*>(makeSyncedMedicationList(f.sideMenuPatient(), plans));
        QVERIFY(list);
        f.push(list);
    }

    // Reads the main or, with details, the detail label of every row in section 0. A row without a
    // cell adds an empty string, so index r of the result is always row r.
    QStringList rows(bool details = false) {
        QStringList shown;
        platform::TableView* table = list->tableView();
        for (int r = 0; r < table->numberOfRowsInSection(0); ++r) {
            platform::TableViewCell* cell = table->cellForRowAtIndexPath({0, r});
            shown.append(cell ? (details ? cell->detailTextLabel()->text() : cell->textLabel()->text()) : QString());
        }
        return shown;
    }

    // Returns Ui::tap's result, which every caller checks with QVERIFY.
    bool tapRow(int r) { return Ui::tap(list->tableView()->cellForRowAtIndexPath({0, r})); }

private slots:
    void initTestCase() { f.startSuite(); }
    void init() {
        f.startCase();
        // The drug library that some rows open asks for its list.
        f.server.setDefaultReply("GET", "drugs/libs/drugs", raw(R"({"success":0,"error":4210})"));
    }
    void cleanup() { f.endCase(); }

    // Without plans there are two fixed rows and no right bar button. Row 0 opens the drug
    // library. Row 1 leaves the list without a push: the top changes while the navigation stack
    // still holds one controller.
    void withoutPlansTwoFixedRowsLeadOn() {
        open(nullptr);
        QCOMPARE(rows(), QStringList({"添加我的用药信息", "近期不用药"}));
        // Two rows at 45 points each; the same 45 per row gives 135 for three plans.
        QCOMPARE(list->tableView()->height(), 90);
        QVERIFY(!list->navigationItem()->rightBarItem());

        QVERIFY(tapRow(0));
        QVERIFY(f.waitForTop("DrugListVC"));
        QVERIFY(f.settle()); // the library's own progress view covers the window until its answer comes
        // Pops the library so the second fixed row can be tapped from the list itself.
        f.nav->popViewControllerAnimated(false);
        Ui::processEvents();
        QCOMPARE(f.top(), list.data());

        QVERIFY(tapRow(1));
        QVERIFY(f.top() != list.data());
        QCOMPARE(f.nav->viewControllers().size(), 1);
    }

    // Each plan gets its own row, with the name as the title and "1天N次" as the detail, built from
    // timesPerDay. The fixed rows give way to a right bar button, and that button opens the same
    // library as the first fixed row.
    void plansShowARowEachAndTheWayToAddMore() {
        open(&kThreePlans);
        QCOMPARE(rows(), QStringList({"拜新同", "阿司匹林肠溶片", "二甲双胍缓释片"}));
        QCOMPARE(rows(true), QStringList({"1天2次", "1天1次", "1天3次"}));
        QCOMPARE(list->tableView()->height(), 135);
        auto* add = qobject_cast<platform::Button*>(list->navigationItem()->rightBarItem());
        QVERIFY(add);
        QVERIFY(Ui::tap(add));
        QVERIFY(f.waitForTop("DrugListVC"));
    }

    void aTappedPlanIsEditedInPlace() {
        // Both answers are queued before opening: the PUT is the save's, and the GET is the
        // refetch that follows it, bringing back only plan 502.
        f.server.queueReply("PUT", "drugs/patientDrugs?", raw(R"({"success":1})"));
        f.server.queueReply("GET", kSync, raw(reply({syncedPlan("502", "阿司匹林肠溶片", "1")})));
        open(&kThreePlans);
        QVERIFY(tapRow(1));
        QVERIFY(f.waitForTop("AddDrugDetailVC"));
        QVERIFY(Ui::tapText(f.top()->view(), "保存"));
        QVERIFY(f.settle());

        // Editing an existing plan must go out as a PUT carrying the tapped row's id (row 1 is
        // plan 502), never as a new POST.
        QCOMPARE(f.server.requestCount("POST", "drugs/patientDrugs?"), 0);
        QCOMPARE(f.server.requestCount("PUT", "drugs/patientDrugs?"), 1);
        const testserver::RecordedRequest put = f.server.lastRequest("PUT", "drugs/patientDrugs?");
        QCOMPARE(put.formValue("patientDrugId"), QStringLiteral("502"));
        QCOMPARE(put.formValue("drugName"), QStringLiteral("阿司匹林肠溶片"));

        // Back on the list, which shows the plans as they now stand.
        QVERIFY(f.waitForTop("DrugSecondVC"));
        QVERIFY(Ui::waitFor([&] { return rows() == QStringList({"阿司匹林肠溶片"}); }));
        // One kSync request in all: the refetch after saving. Opening with preset plans fetched
        // nothing.
        QCOMPARE(f.server.requestCount("GET", kSync), 1);
    }

    // The list and the plan editor it opens act for the side menu's patient, whoever the tab shell shows.
    void anEditFromTheListIsTheSideMenusPatients() {
        // The tab shell is switched to another patient. The PUT, its fromPatientId and the refetch
        // must all still carry 20001, the side menu's patient that the list was made for.
        Session::current().showRelative({{"patientId", "30001"}, {"patientName", "李桂兰"}});
        f.server.queueReply("PUT", "drugs/patientDrugs?", raw(R"({"success":1})"));
        f.server.queueReply("GET", kSync, raw(reply(kThreePlans)));
        open(&kThreePlans);
        QVERIFY(tapRow(0));
        QVERIFY(f.waitForTop("AddDrugDetailVC"));
        QVERIFY(Ui::tapText(f.top()->view(), "保存"));
        QVERIFY(f.waitForTop("DrugSecondVC"));
        QVERIFY(f.settle());
        const testserver::RecordedRequest put = f.server.lastRequest("PUT", "drugs/patientDrugs?");
        QCOMPARE(put.formValue("patientId"), QStringLiteral("20001"));
        QCOMPARE(put.formValue("fromPatientId"), QStringLiteral("20001"));
        QCOMPARE(f.lastAction(kSync).queryValue("patientId"), QStringLiteral("20001"));
    }

    // Showing the list again by pushing and popping a plain screen must not fetch; only the
    // updateDrugInfo notification does, exactly once. The queued answer holds a new plan followed
    // by the first preset plan, so the rows become those two in that order, and the height drops
    // from 135 to 90.
    void updateDrugInfoFetchesOnceHoweverOftenShown() {
        f.server.queueReply("GET", kSync, raw(reply({syncedPlan("504", "阿托伐他汀钙片", "1"), kThreePlans.at(0)})));
        open(&kThreePlans);
        f.nav->pushViewController(new platform::ViewController, false);
        f.nav->popViewControllerAnimated(false);
        Ui::processEvents();

        platform::NotificationCenter::defaultCenter().post(events::updateDrugInfo());
        QVERIFY(f.server.waitForRequest("GET", kSync));
        QVERIFY(f.settle());
        QCOMPARE(f.server.requestCount("GET", kSync), 1);
        QCOMPARE(f.lastAction(kSync).queryValue("patientId"), QStringLiteral("20001"));
        QCOMPARE(rows(), QStringList({"阿托伐他汀钙片", "拜新同"}));
        QCOMPARE(list->tableView()->height(), 90);
    }

    // Four answers that bring no plans. An empty list and a refusal show no toast (an empty
    // expected text). An HTTP 502 and an HTML body both show the network-failure toast.
    void aFetchThatBringsNoPlansKeepsTheRows_data() {
        QTest::addColumn<testserver::CannedReply>("answer");
        QTest::addColumn<QString>("toast");
        QTest::newRow("empty list") << raw(R"({"success":1,"drugRemind":[]})") << QString();
        QTest::newRow("refused") << raw(R"({"success":0,"error":4230})") << QString();
        QTest::newRow("error status") << testserver::CannedReply::json("{}", 502) << "网络连接失败，请稍后再试";
        QTest::newRow("not JSON") << testserver::CannedReply{200, "text/html", "<html>", 0} << "网络连接失败，请稍后再试";
    }
    void aFetchThatBringsNoPlansKeepsTheRows() {
        QFETCH(testserver::CannedReply, answer);
        QFETCH(QString, toast);
        f.server.queueReply("GET", kSync, answer);
        open(&kThreePlans);
        platform::NotificationCenter::defaultCenter().post(events::updateDrugInfo());
        QVERIFY(f.server.waitForRequest("GET", kSync));
        QVERIFY(f.settle());
        // Whatever the answer, the three preset rows stay as they were.
        QCOMPARE(rows(), QStringList({"拜新同", "阿司匹林肠溶片", "二甲双胍缓释片"}));
        QCOMPARE(Ui::toastText(), toast);
    }

    // The case is restarted with an empty argument, so no patient is chosen. The notification then
    // only shows "请选择用户" and sends no fetch.
    void withoutAChosenPatientTheFetchAsksForOne() {
        f.endCase();
        f.startCase(QString());
        open(&kThreePlans);
        platform::NotificationCenter::defaultCenter().post(events::updateDrugInfo());
        Ui::processEvents();
        QCOMPARE(Ui::toastText(), QStringLiteral("请选择用户"));
        QCOMPARE(f.server.requestCount("GET", kSync), 0);
    }
};

QTEST_MAIN(SyncedListTest)
#include "tst_synced_list.moc"
