// The demo server's medication plans: the list shows the demo patient's plans, and a deleted plan stays
// deleted at the next load and leaves the day's reminders.
#include "../plans/PlansFixture.h"

#include "core/YMUIUtil.h"
#include "medication/plans/AddDrugDetailVC.h"
#include "medication/plans/AddedCell.h"
#include "core/ScreenRegistry.h"
#include "platform/ImageLoader.h"
#include "platform/ImagePicker.h"
#include "platform/TextField.h"
#include "platform/widgets/PickerView.h"
#include "core/reminders/TodaysReminders.h"
#include "testserver/demo/DemoRoutes.h"
#include "testserver/demo/DemoState.h"
#include "testserver/demo/MedicationRoutes.h"
#include "testserver/demo/PlanRoutes.h"
#include "testserver/demo/DrugLibraryRoutes.h"
#include "testserver/demo/DemoServer.h"
#include "medication/library/DrugListVC.h"
#include "medication/library/ScanMedicationsVC.h"
#include "platform/NavigationItem.h"


#include <QLabel>
#include <QSignalSpy>

using namespace plantest;
using testsupport::Ui;

// Each case runs against a demo server in the fixture. Its requests go through routes, and routes
// read and change the plans and doses held in state. The list shows four seeded plans until a case
// deletes or adds one.
class PlansDemoTest : public QObject {
    Q_OBJECT
    PlansFixture f;
    // Reassigned in init. The suite's handler reads this member on every request, so the fresh
    // routes take effect without setting the handler again.
    testserver::demo::DemoRoutes routes;
    // Reset together with routes in init, so a plan deleted or edited in one case is back in its
    // seeded form in the next.
    testserver::demo::DemoState state;

    // An empty string when row r holds no AddedCell, so a missing row fails the comparison instead
    // of dereferencing null.
    QString rowName(int r) {
        auto* cell = qobject_cast<AddedCell*>(f.rowCell(r));
        return cell ? cell->title()->text() : QString();
    }

    // The plan of the row in its editor, with the amount bought typed in; nothing when a step fails.
    AddDrugDetailVC* editAmount(int row, const QString& amount) {
        // Section 0 holds the plans. Each step is checked before the next, and any failure gives
        // nullptr, which the caller's QVERIFY turns into a failed case.
        if (!f.list->tableView()->tapRowAtIndexPath(platform::IndexPath{0, row}) ||
            !Ui::tap(Ui::byName(f.nav->view(), "editPlanButton")))
            return nullptr;
        // qobject_cast gives null when the edit button pushed something other than the plan
        // editor.
        auto* editor = qobject_cast<AddDrugDetailVC*>(f.nav->topViewController());
        auto* field = editor ? Ui::byName<platform::TextField>(editor->view(), "amountField") : nullptr;
        // The order matters: the field must exist before it is tapped, and it must be tapped
        // before text is typed into it.
        if (!field || !Ui::tap(field) || !Ui::type(field, amount))
            return nullptr;
        // Ends editing of the amount before the caller goes on to tap save.
        field->resignFirstResponder();
        return editor;
    }

private slots:
    void initTestCase() {
        f.startSuite();
        // Set once for the suite. The lambda captures this, so it always dispatches through the
        // routes that the latest init installed.
        f.server.setHandler([this](const testserver::RecordedRequest& r) { return routes.dispatch(r); });
    }
    void init() {
        f.startCase();
        routes = testserver::demo::DemoRoutes(); // each case starts from the seeded plans
        state = testserver::demo::DemoState();
        // Plans and the day's medication share one state, which lets a plan deleted or edited
        // through the plan routes show up in the reminders. The drug library is served from the
        // fixture files instead.
        testserver::demo::PlanRoutes::install(routes, state);
        testserver::demo::MedicationRoutes::install(routes, state);
        testserver::demo::DrugLibraryRoutes::install(routes, testserver::demo::DemoServer::fixturesRoot());
    }
    void cleanup() { f.endCase(); }

    void theDemoPatientsPlansCanBeDeleted() {
        f.show();
        // The seeded plans give four rows, and row 2 is the aspirin plan that gets deleted.
        QCOMPARE(f.rowCount(), 4);
        QCOMPARE(rowName(2), QStringLiteral("阿司匹林肠溶片"));
        f.list->navigationDelete(qobject_cast<AddedCell*>(f.rowCell(2)));
        QVERIFY(Ui::answerAlert("确定"));
        // The row count drops before any reload, so at this point the list has only removed the
        // row locally.
        QVERIFY(Ui::waitFor([&] { return f.rowCount() == 3; }));
        f.list->loadData();
        QVERIFY(f.settle());
        // Two GETs of the plans, one from show and one from loadData, prove that the three rows
        // now come from the server.
        QCOMPARE(f.server.requestCount("GET", kPlans), 2);
        QCOMPARE(f.rowCount(), 3);
        // The plan that was row 3 moves up into the deleted row's place.
        QCOMPARE(rowName(2), QStringLiteral("阿托伐他汀钙片"));

        // The day's reminders follow the plans: the deleted drug no longer reminds.
        QSignalSpy loaded(&TodaysReminders::shared(), &TodaysReminders::loaded);
        TodaysReminders::shared().reload();
        // The spy is made before reload, so a loaded signal emitted during the reload is still
        // counted.
        QVERIFY(Ui::waitFor([&] { return loaded.count() > 0; }));
        QStringList names;
        for (const ReminderItem::Dose& dose : TodaysReminders::shared().doses())
            names.append(dose.model.drugName);
        // One name per dose, in the day's order. Metformin appears twice because its plan has two
        // times a day; aspirin has none.
        QCOMPARE(names, QStringList({"二甲双胍缓释片", "硝苯地平控释片", "二甲双胍缓释片", "阿托伐他汀钙片"}));
    }

    // From my medications to the library, a search, then the scanner with the code of a demo package.
    void theLibraryIsShownSearchedAndScanned() {
        f.show();
        // The list's right bar button opens the drug library.
        QVERIFY(Ui::tap(f.list->navigationItem()->rightBarItem()));
        auto* library = qobject_cast<DrugListVC*>(f.nav->topViewController());
        QVERIFY(library);
        // 19 is the size of the demo library that the drug library routes serve from the fixtures.
        QVERIFY(Ui::waitFor([&] { return library->libraryNames().size() == 19; }));
        QVERIFY(f.settle());
        QVERIFY(Ui::type(Ui::byName(library->view(), "searchBar"), QStringLiteral("阿司匹林")));
        QTest::keyClick(Ui::byName(library->view(), "searchBar"), Qt::Key_Return);
        QVERIFY(Ui::byText(library->view(), QStringLiteral("阿司匹林肠溶片")));

        QVERIFY(Ui::tap(library->navigationItem()->rightBarItem()));
        auto* scanner = qobject_cast<ScanMedicationsVC*>(f.nav->topViewController());
        QVERIFY(scanner);
        // Passes the scanner a read code directly, as if a camera had read it. The demo library
        // maps that code to the aspirin entry.
        scanner->codesRead({QStringLiteral("6901234567892")});
        QVERIFY(Ui::waitFor([&] { return qobject_cast<AddDrugDetailVC*>(f.nav->topViewController()); }));
        auto* editor = qobject_cast<AddDrugDetailVC*>(f.nav->topViewController());
        QCOMPARE(editor->currentModel().drugNameM, QStringLiteral("阿司匹林肠溶片"));
        // The editor was opened from a library entry, not from a drug the user typed in.
        QVERIFY(!editor->isSelfAdd());
    }

    void aDrugPhotoIsStoredAndServed() {
        f.show();
        f.nav->pushViewController(ScreenRegistry::create("AddDrugDetailVC", kPatient), false);
        auto* editor = qobject_cast<AddDrugDetailVC*>(f.nav->topViewController());
        // The editor fetches an upload token when it opens. Picking a photo before the token
        // arrives would not exercise the upload.
        QVERIFY(Ui::waitFor([&] { return editor->photoToken() == "demo-upload-token"; }));
        QVERIFY(f.settle());
        QImage photo(64, 64, QImage::Format_RGB32);
        photo.fill(Qt::blue);
        // The next pick returns this 64 x 64 picture instead of opening a real album.
        platform::ImagePicker::setNextPick(photo);
        QVERIFY(Ui::tap(Ui::byName(editor->view(), "drugPicture")));
        QVERIFY(Ui::answerAlert("从相册选择"));
        QVERIFY(Ui::waitFor([&] { return !editor->currentModel().drugUrlM.isEmpty(); }));
        const QString url = editor->currentModel().drugUrlM;
        // The stored photo is addressed under the demo server's storage path, so the load below
        // goes back to the same server.
        QVERIFY(url.startsWith(f.server.baseUrl() + "/storage/drugs/"));
        QImage served;
        platform::ImageLoader::shared().loadImage(QUrl(url), editor, [&](const QImage& image, const QString&) {
            served = image;
        });
        QVERIFY(Ui::waitFor([&] { return !served.isNull(); }));
        // 512 x 512 rather than the 64 x 64 that was picked, so the check is against what the
        // server stored and serves, not against the picked picture.
        QCOMPARE(served.size(), QSize(512, 512));
    }

    // The form sends what it edits; the demo keeps the rest of the plan (its maker, the counts left), and
    // intakes above a lowered count leave the plan and the day's reminders.
    void anEditKeepsWhatTheFormDoesNotSend_data() {
        QTest::addColumn<int>("count"); // 0: left as it is
        QTest::addColumn<QStringList>("times");
        QTest::newRow("amount changed") << 0 << QStringList{"07:30:00", "18:30:00"};
        // Lowering the count to one keeps only the first intake, 07:30. The 18:30 intake leaves
        // the plan.
        QTest::newRow("count lowered to one") << 1 << QStringList{"07:30:00"};
    }
    void anEditKeepsWhatTheFormDoesNotSend() {
        QFETCH(int, count);
        QFETCH(QStringList, times);
        f.show();
        QCOMPARE(rowName(0), QStringLiteral("二甲双胍缓释片"));
        // Row 0 is the metformin plan, with two intakes and a left and total count that the form
        // does not send.
        AddDrugDetailVC* editor = editAmount(0, "45");
        QVERIFY(editor);
        if (count > 0) {
            auto* countField = Ui::byName<platform::TextField>(editor->view(), "countField");
            QVERIFY(Ui::tap(countField));
            // Picker rows start at one intake a day, so a count of 1 turns to row 0.
            editor->numPicker()->turnToRow(count - 1);
            countField->resignFirstResponder();
            Ui::processEvents();
        }
        QVERIFY(Ui::tap(Ui::byName(editor->view(), "saveButton")));
        QVERIFY(Ui::waitFor([&] { return f.nav->topViewController() == f.list; }));
        // Dismisses what YMUIUtil showed after the save, as the add-and-edit case does once it has
        // read the toast.
        YMUIUtil::getInstance().closeView();

        f.list->loadData();
        QVERIFY(f.settle());
        const UseDrugModel stored = f.list->drugMutableArray().at(0);
        QCOMPARE(stored.buyNumM, QStringLiteral("45"));
        QCOMPARE(stored.productPlaceM, QStringLiteral("中美上海施贵宝制药有限公司"));
        // 40 left and 60 in total stay as the demo seeded them, although the form sent only the
        // amount and the count.
        QCOMPARE(stored.leftCountM, QStringLiteral("40"));
        QCOMPARE(stored.totalCountM, QStringLiteral("60"));
        QCOMPARE(stored.timesPerDayM, QString::number(times.size()));
        QCOMPARE(stored.remindTime0M, QStringLiteral("07:30:00"));

        QSignalSpy loaded(&TodaysReminders::shared(), &TodaysReminders::loaded);
        TodaysReminders::shared().reload();
        QVERIFY(Ui::waitFor([&] { return loaded.count() > 0; }));
        QStringList planTimes;
        for (const ReminderItem::Dose& dose : TodaysReminders::shared().doses())
            if (dose.model.patientDrugId == QStringLiteral("30101"))
                planTimes.append(dose.model.time);
        QCOMPARE(planTimes, times);
    }

    void aPlanCanBeEditedAndAdded() {
        f.show();
        AddDrugDetailVC* editor = editAmount(1, "99");
        QVERIFY(editor);
        QVERIFY(Ui::tap(Ui::byName(editor->view(), "saveButton")));
        QVERIFY(Ui::waitFor([&] { return f.nav->topViewController() == f.list; }));
        // The toast asks for a pull to refresh, which is why the list is reloaded below before the
        // new amount is checked.
        QCOMPARE(Ui::toastText(), QStringLiteral("修改成功,请下拉刷新"));
        YMUIUtil::getInstance().closeView();

        UseDrugModel added;
        added.drugNameM = QStringLiteral("维生素C片");
        added.specM = QStringLiteral("100mg");
        added.timesPerDayM = QStringLiteral("1");
        added.buyNumM = QStringLiteral("10");
        added.remindTime0M = QStringLiteral("09:30:00");
        added.pillsPerTime0M = QStringLiteral("1");
        // Only the fields set above are filled in. Save must reach the server with these alone.
        auto* adding = new AddDrugDetailVC(kPatient, &added, true);
        f.nav->pushViewController(adding, false);
        QVERIFY(Ui::tap(Ui::byName(adding->view(), "saveButton")));
        QVERIFY(Ui::waitFor([&] { return f.nav->topViewController() == f.list; }));

        f.list->loadData();
        QVERIFY(f.settle());
        // Four seeded plans plus the added one. The new plan is last, at index 4, after the edited
        // row 1.
        QCOMPARE(f.rowCount(), 5);
        QCOMPARE(f.list->drugMutableArray().at(1).buyNumM, QStringLiteral("99"));
        QCOMPARE(f.list->drugMutableArray().at(4).drugNameM, QStringLiteral("维生素C片"));
        QCOMPARE(f.list->drugMutableArray().at(4).remindTime0M, QStringLiteral("09:30:00"));
    }
};

QTEST_MAIN(PlansDemoTest)
#include "tst_plans_demo.moc"
