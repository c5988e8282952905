// The catalogue, the choice of intakes and the intake form, driven as a person would: what each screen
// lists, where a choice leads, what a picked time shows, and the row that "确定" keeps in "doseTable".
#include "core/Tool.h"
#include "core/YMNoCopyTextField.h"
#include "medication/catalogue/DoseTable.h"
#include "medication/catalogue/DrugInfoViewController.h"
#include "medication/catalogue/NumOfTimesDetailCell.h"
#include "medication/catalogue/NumOfTimesDetailViewController.h"
#include "medication/catalogue/NumOfTimesViewController.h"
#include "medication/library/MedicationDatabase.h"
#include "platform/NavigationController.h"
#include "platform/Window.h"
#include "platform/widgets/IndexPath.h"
#include "platform/widgets/PickerView.h"
#include "platform/widgets/Switch.h"
#include "platform/widgets/TableView.h"
#include "platform/widgets/TableViewCell.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/Ui.h"

#include <QFile>
#include <QLabel>
#include <QtTest>

#include <memory>

using testsupport::Ui;

// Walks the medication catalogue in a 320 by 568 window with a fresh navigation stack for each
// case. The catalogue pushes a choice of intakes per day, the choice pushes an intake form with
// one row per intake, and the form's sure button saves and returns to the root. Helpers scroll
// rows into view before tapping them and pick times through a row's wheel and its "完成" button.
// They read saved rows back through a new database on the tool's path, which init deletes.
class DrugCatalogueTest : public QObject {
    Q_OBJECT

    std::unique_ptr<platform::Window> window;
    platform::NavigationController* nav = nullptr;
    platform::ViewController* root = nullptr;

    template <typename Screen>
    Screen* top() const {
        // Null when the top screen is of another type, so callers can check where a tap led.
        return qobject_cast<Screen*>(nav->topViewController());
    }

    bool tapRow(platform::TableView* table, int section, int row) {
        const platform::IndexPath path{section, row};
        // Scrolls the row to the middle first, so its cell can be fetched and tapped even far down
        // a section.
        table->scrollToRowAtIndexPath(path, platform::TableView::ScrollPosition::Middle);
        Ui::processEvents();
        return Ui::tap(table->cellForRowAtIndexPath(path));
    }

    // Opens the form of a drug through the catalogue and the choice.
    NumOfTimesDetailViewController* openForm(int section, int row, int choice) {
        auto* catalogue = new DrugInfoViewController;
        nav->pushViewController(catalogue, false);
        Ui::processEvents();
        // Null if a tap fails or leads anywhere but the expected screen, for the caller to
        // QVERIFY.
        if (!tapRow(catalogue->tableView(), section, row) || !top<NumOfTimesViewController>())
            return nullptr;
        if (!tapRow(top<NumOfTimesViewController>()->tableView(), 0, choice))
            return nullptr;
        return top<NumOfTimesDetailViewController>();
    }

    void pickTime(NumOfTimesDetailCell* row, const QTime& time) {
        QVERIFY(Ui::tap(row->timeLabel()));
        // Tapping the time label starts editing with its wheel; the accessory's "完成" ends it and
        // writes the wheel's time.
        QVERIFY(row->timeLabel()->isEditing());
        row->timePicker()->setTime(time);
        QVERIFY(Ui::tapText(row->timeLabel()->inputAccessoryView(), "完成"));
        QVERIFY(!row->timeLabel()->isEditing());
    }

    void typeAmount(NumOfTimesDetailCell* row, const QString& amount) {
        QVERIFY(Ui::type(row->numLabel(), amount));
        QVERIFY(Ui::tapText(row->numLabel()->inputAccessoryView(), "完成"));
    }

    // Opens its own database on the path, so it reads what the form saved to the file.
    QList<DoseModel> keptRows() {
        MedicationDatabase database(Tool::databasePath());
        return DoseTable(database).all();
    }

private slots:
    void initTestCase() { testsupport::TestEnvironment::initSuite(); }
    void init() {
        testsupport::TestEnvironment::resetCase();
        QFile::remove(Tool::databasePath());
        // A fresh window, root and navigation stack each case; cleanup resets the window.
        window = std::make_unique<platform::Window>(QRect(0, 0, 320, 568));
        root = new platform::ViewController;
        nav = new platform::NavigationController(root);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
    }
    void cleanup() {
        window.reset();
        // Lets queued events run after the window is destroyed, before the next case builds a new
        // one.
        Ui::processEvents();
    }

    void theCatalogueListsItsGroupsInOrder() {
        auto* catalogue = new DrugInfoViewController;
        nav->pushViewController(catalogue, false);
        Ui::processEvents();
        platform::TableView* table = catalogue->tableView();
        // Three groups, of 9, 12 and 12 drugs.
        QCOMPARE(table->numberOfSections(), 3);
        QCOMPARE(table->numberOfRowsInSection(0), 9);
        QCOMPARE(table->numberOfRowsInSection(1), 12);
        QCOMPARE(table->numberOfRowsInSection(2), 12);
        QVERIFY(Ui::visibleTexts(catalogue->view()).contains("高血脂用药"));
        QCOMPARE(table->cellForRowAtIndexPath({0, 0})->textLabel()->text(),
                 QStringLiteral("辛伐他汀片(汕头金石药业有限公司)"));
        // The last drug of the last group is checked only after scrolling to it.
        table->scrollToRowAtIndexPath({2, 11}, platform::TableView::ScrollPosition::Middle);
        Ui::processEvents();
        QCOMPARE(table->cellForRowAtIndexPath({2, 11})->textLabel()->text(), QStringLiteral("米格列醇片"));
        QVERIFY(Ui::visibleTexts(catalogue->view()).contains("高血糖用药"));
    }

    void aDrugLeadsToItsChoiceAndAChoiceToItsRows_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("choiceText");
        QTest::addColumn<int>("rows");
        QTest::newRow("once") << 0 << "一日一次" << 1;
        QTest::newRow("twice") << 1 << "一日二次" << 2;
        QTest::newRow("three times") << 2 << "一日三次" << 3;
    }
    void aDrugLeadsToItsChoiceAndAChoiceToItsRows() {
        QFETCH(int, choice);
        QFETCH(QString, choiceText);
        QFETCH(int, rows);
        // The drug at section 1, row 3 names the form; the choice row sets how many intake rows it
        // has.
        NumOfTimesDetailViewController* form = openForm(1, 3, choice);
        QVERIFY(form);
        QCOMPARE(form->drugName(), QStringLiteral("拜新同"));
        QCOMPARE(form->timeNameStr(), choiceText);
        QCOMPARE(form->intakeCount(), rows);
        QVERIFY(form->intakeRow(rows - 1)->isVisible());
        // Exactly that many rows: the index past the last gives null.
        QVERIFY(!form->intakeRow(rows));
        // The tip switch starts on.
        QVERIFY(form->tipSwitch()->isOn());
        // Root, catalogue, choice and form.
        QCOMPARE(nav->viewControllers().size(), 4);
    }

    // The rows show 00:15 and 11:59 as 上午, 12:30 as 中午, and 14:00 and 23:45 as 下午.
    void aPickedTimeShowsItsPeriod_data() {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("period");
        QTest::newRow("after midnight") << QTime(0, 15) << "00:15" << "上午";
        QTest::newRow("before noon") << QTime(11, 59) << "11:59" << "上午";
        QTest::newRow("noon") << QTime(12, 30) << "12:30" << "中午";
        QTest::newRow("afternoon") << QTime(14, 0) << "14:00" << "下午";
        QTest::newRow("late") << QTime(23, 45) << "23:45" << "下午";
    }
    void aPickedTimeShowsItsPeriod() {
        QFETCH(QTime, time);
        QFETCH(QString, shown);
        QFETCH(QString, period);
        NumOfTimesDetailViewController* form = openForm(1, 3, 1);
        QVERIFY(form);
        // The second row's wheel answers for the second row only.
        pickTime(form->intakeRow(1), time);
        QCOMPARE(form->intakeRow(1)->timeLabel()->text(), shown);
        QCOMPARE(form->intakeRow(1)->morOrAfterLabel()->text(), period);
        // The first row, left alone, still shows no time.
        QVERIFY(form->intakeRow(0)->timeLabel()->text().isEmpty());
    }

    void aSaveKeepsTheRowAndAResaveRewritesIt() {
        NumOfTimesDetailViewController* form = openForm(1, 3, 1);
        QVERIFY(form);
        pickTime(form->intakeRow(0), QTime(8, 0));
        pickTime(form->intakeRow(1), QTime(20, 30));
        // Amounts are typed and confirmed with their own "完成".
        typeAmount(form->intakeRow(0), "1");
        typeAmount(form->intakeRow(1), "2");
        QVERIFY(Ui::tap(Ui::byName(form->view(), "sureButton")));
        QVERIFY(Ui::waitFor([&] { return nav->topViewController() == root; }));
        // Saving pops back to the root and keeps one row: count 2, the times and amounts joined by
        // ';', the tip flag on.
        QCOMPARE(keptRows(), (QList<DoseModel>{{"拜新同", "2", "08:00;20:30", "1;2", "1"}}));

        // The same drug, now three times a day: only the first and third times and the third
        // amount are given, and the switch is turned off.
        form = openForm(1, 3, 2);
        QVERIFY(form);
        pickTime(form->intakeRow(0), QTime(7, 0));
        pickTime(form->intakeRow(2), QTime(21, 0));
        typeAmount(form->intakeRow(2), "3");
        QVERIFY(Ui::tap(form->tipSwitch()));
        QVERIFY(!form->tipSwitch()->isOn());
        QVERIFY(Ui::tap(Ui::byName(form->view(), "sureButton")));
        QVERIFY(Ui::waitFor([&] { return nav->topViewController() == root; }));
        // The resave rewrites the single row: the empty second time stays between two ';', the
        // untyped amounts are empty, and the flag is '0'.
        QCOMPARE(keptRows(), (QList<DoseModel>{{"拜新同", "3", "07:00;;21:00", ";;3", "0"}}));
    }

    void aTimeBeingPickedIsTakenBySave() {
        NumOfTimesDetailViewController* form = openForm(0, 3, 0);
        QVERIFY(form);
        // Editing starts but "完成" is never tapped; calling sureButtonAction directly still saves
        // the wheel's 09:05.
        QVERIFY(Ui::tap(form->intakeRow(0)->timeLabel()));
        form->intakeRow(0)->timePicker()->setTime(QTime(9, 5));
        form->sureButtonAction();
        QVERIFY(Ui::waitFor([&] { return nav->topViewController() == root; }));
        // One intake, no amount typed, and the tip flag on by default.
        QCOMPARE(keptRows(), (QList<DoseModel>{{"瑞舒伐他汀", "1", "09:05", "", "1"}}));
    }
};

QTEST_MAIN(DrugCatalogueTest)
#include "tst_drug_catalogue.moc"
