// The dose-reminder cards as a person sees them, and the drug row's dose labels for each intake count.
#include "medication/MedicationScreens.h"
#include "medication/reminders/DoseRemindTableViewCell.h"
#include "medication/reminders/DoseRemindView.h"
#include "medication/reminders/DoseRemindViewController.h"
#include "medication/reminders/DoseTableViewCell.h"
#include "core/ScreenRegistry.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/Window.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/TableView.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/Ui.h"

#include <QLabel>
#include <QtTest>

#include <memory>

using testsupport::Ui;

// Drives the reminder screens inside a real window and navigation stack, with a fresh stack for
// each test function.
class DoseRemindCardsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<platform::Window> window;
    platform::NavigationController* nav = nullptr;

private slots:
    void initTestCase() {
        testsupport::TestEnvironment::initSuite();
        registerMedicationScreens();
    }
    // Each case builds a new 320×568 window whose navigation root is a plain view controller. A
    // pushed screen is therefore second on the stack, and going back leaves one controller.
    void init() {
        testsupport::TestEnvironment::resetCase();
        window = std::make_unique<platform::Window>(QRect(0, 0, 320, 568));
        nav = new platform::NavigationController(new platform::ViewController);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
    }
    // The window is destroyed first, then queued events are drained, so nothing from this case
    // runs into the next one.
    void cleanup() {
        window.reset();
        Ui::processEvents();
    }

    void tenSampleCardsInFiveSectionsWhateverTheDay() {
        // Making the screen by its registered name works only after registerMedicationScreens has
        // run in initTestCase.
        auto* list = qobject_cast<DoseRemindViewController*>(ScreenRegistry::create("DoseRemindViewController"));
        QVERIFY(list);
        nav->pushViewController(list, false);
        Ui::processEvents();
        platform::TableView* table = list->tableView();
        QCOMPARE(table->numberOfSections(), 5);
        QStringList headers;
        int cards = 0;
        for (int s = 0; s < 5; ++s) {
            QCOMPARE(table->numberOfRowsInSection(s), 2);
            for (int r = 0; r < 2; ++r) {
                // Each row is scrolled to and events are processed before its cell is read, so the
                // checks run on a laid-out cell.
                table->scrollToRowAtIndexPath({s, r}, platform::TableView::ScrollPosition::Middle);
                Ui::processEvents();
                auto* card = qobject_cast<DoseRemindTableViewCell*>(table->cellForRowAtIndexPath({s, r}));
                QVERIFY(card);
                // All ten cards show the same sample time, drug and count, whichever day the test
                // runs on.
                QCOMPARE(card->dateLabel()->text(), QStringLiteral("18:30"));
                const QList<DoseRemindView*> badges = card->mainContentView()->findChildren<DoseRemindView*>();
                QCOMPARE(badges.size(), 1);
                QCOMPARE(badges.first()->numLabel()->text(), QStringLiteral("122"));
                QCOMPARE(badges.first()->typeLabel()->text(), QStringLiteral("阿司匹林"));
                QVERIFY(badges.first()->sepDoseView()->isHidden());
                QVERIFY(Ui::visibleTexts(card).contains("阿司匹林"));
                ++cards;
            }
            // Every section header is 51 high.
            QCOMPARE(table->rectForHeaderInSection(s).height(), 51);
        }
        QCOMPARE(cards, 10);

        // A tap leaves the card unselected and the screen where it is; back returns.
        QVERIFY(table->tapRowAtIndexPath({4, 1}));
        // Tapping the last row must leave no selection and push no screen.
        QVERIFY(!table->indexPathForSelectedRow());
        QCOMPARE(nav->topViewController(), list);
        QVERIFY(Ui::tap(list->navigationItem()->leftBarItem()));
        // The back item pops to the root, leaving one controller on the stack.
        QCOMPARE(nav->viewControllers().size(), 1);
    }

    // At 72×60 both labels take the width minus one and stack at y 4 and y 34, each 30 high. The
    // separator sits just past the right edge at x 72, 40 high from y 10.
    void aBadgeSitsInItsFrame() {
        DoseRemindView badge;
        badge.setGeometry(0, 0, 72, 60);
        badge.setDoseNum("2", "片");
        QCOMPARE(badge.numLabel()->geometry(), QRect(0, 4, 71, 30));
        QCOMPARE(badge.typeLabel()->geometry(), QRect(0, 34, 71, 30));
        QCOMPARE(badge.sepDoseView()->geometry(), QRect(72, 10, 1, 40));
    }

    // Which dose labels show, and at which heights, for each intake count in turn on one row.
    void theDrugRowPlacesItsDoseLabels() {
        DoseTableViewCell row("DoseTableViewCell");
        row.resize(290, 65);
        // The row is sized before createUI so its labels are laid out against 290×65.
        row.createUI();
        row.show();
        // place gives each dose label's y, or -1 when it is hidden, in morning, noon, afternoon
        // order.
        auto place = [&] {
            QList<int> tops;
            for (QLabel* label : {row.moringLabel(), row.noonLabel(), row.afternoonlabel()})
                tops.append(label->isVisible() ? label->y() : -1);
            return tops;
        };
        // Two intakes show two labels 20 apart at 13 and 33, centred as a pair in the 65-high row.
        row.updateFrame("2");
        QCOMPARE(place(), QList<int>({13, 33, -1}));
        row.updateFrame("3");
        QCOMPARE(place(), QList<int>({3, 23, 43}));
        // A count above three is laid out like three.
        row.updateFrame("7");
        QCOMPARE(place(), QList<int>({3, 23, 43}));
        // One intake shows only the morning label, centred at 23.
        row.updateFrame("1");
        QCOMPARE(place(), QList<int>({23, -1, -1}));
        // The morning label starts 16 past the name label's right edge. QRect::right() is one less
        // than x plus width, hence the +1.
        QCOMPARE(row.moringLabel()->x(), row.doseNameLabel()->geometry().right() + 1 + 16);
    }
};

// A full application object is used here because this test shows widgets, unlike the GUI-less plan
// test.
QTEST_MAIN(DoseRemindCardsTest)
#include "tst_dose_remind_cards.moc"
