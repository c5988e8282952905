// The relative reminder page as a person meets it: two choices over three sample rows, none of which
// changes the page or reaches the server.
#include "account/feedback/RelativesAndFriendsRemindCell.h"
#include "account/feedback/RelativesAndFriendsRemindVC.h"
#include "core/ScreenRegistry.h"
#include "platform/Button.h"
#include "platform/widgets/Switch.h"
#include "platform/widgets/TableView.h"
#include "tests/account/people/PeopleFixture.h"

#include <QLabel>

using testsupport::Ui;

// Each case creates the screen through ScreenRegistry by name, so the registration under
// "RelativesAndFriendsRemindVC" is exercised as well.
class RelativeRemindersTest : public QObject {
    Q_OBJECT
    peopletest::PeopleFixture f;
    RelativesAndFriendsRemindVC* screen = nullptr;

    // Collects the cell for each row of section 0; qobject_cast gives null for a cell of any other
    // type, which checkSampleRows catches.
    QList<RelativesAndFriendsRemindCell*> rows() const {
        QList<RelativesAndFriendsRemindCell*> cells;
        for (int row = 0; row < screen->myTable()->numberOfRowsInSection(0); ++row)
            cells << qobject_cast<RelativesAndFriendsRemindCell*>(
                screen->myTable()->cellForRowAtIndexPath(platform::IndexPath{0, row}));
        return cells;
    }

    // All three rows are expected identical: height 84, time 12:00, the same type text, and a
    // visible switch at (245, 32).
    void checkSampleRows() {
        const QList<RelativesAndFriendsRemindCell*> cells = rows();
        QCOMPARE(cells.size(), 3);
        for (RelativesAndFriendsRemindCell* cell : cells) {
            QVERIFY(cell);
            QCOMPARE(cell->height(), 84);
            QCOMPARE(cell->timeLbl()->text(), "12:00");
            QCOMPARE(cell->typeLbl()->text(), "血压提醒");
            QVERIFY(cell->switchT()->isVisible());
            QCOMPARE(cell->switchT()->pos(), QPoint(245, 32));
        }
    }

private slots:
    void initTestCase() {
        f.startSuite();
    }
    void init() {
        f.startCase();
        // Null here means the registry returned nothing or something that is not this screen.
        screen = qobject_cast<RelativesAndFriendsRemindVC*>(ScreenRegistry::create("RelativesAndFriendsRemindVC"));
        QVERIFY(screen);
        f.push(screen);
    }
    void cleanup() {
        f.endCase();
        screen = nullptr;
    }

    // The two choices split the 320-wide top strip into halves of 160 at height 40, and the table
    // starts right below at 40.
    void thePageShowsTwoChoicesOverThreeRows() {
        QCOMPARE(screen->navTitle(), "添加提醒");
        auto* measure = Ui::byText(screen->view(), "测量提醒");
        auto* medication = Ui::byText(screen->view(), "用药提醒");
        QVERIFY(measure && medication);
        QCOMPARE(measure->geometry(), QRect(0, 0, 160, 40));
        QCOMPARE(medication->geometry(), QRect(160, 0, 160, 40));
        QCOMPARE(screen->currentBtn(), measure);
        QVERIFY(screen->currentBtn()->isSelected());
        QCOMPARE(screen->myTable()->geometry().top(), 40);
        checkSampleRows();
    }

    void nothingOnThePageActs_data() {
        QTest::addColumn<QString>("touched");
        QTest::newRow("用药提醒") << "用药提醒";
        QTest::newRow("测量提醒") << "测量提醒";
        QTest::newRow("a row") << "12:00";
        QTest::newRow("a switch") << "switchT";
    }
    void nothingOnThePageActs() {
        QFETCH(QString, touched);
        // The switch has no text to find it by, so the first row's switch is tapped directly.
        if (touched == "switchT")
            QVERIFY(Ui::tap(rows().first()->switchT()));
        else
            QVERIFY(Ui::tapText(screen->view(), touched));
        // Whatever was touched, the page must stay as it opened: still on top, measure selected,
        // medication not, the same sample rows.
        QCOMPARE(f.top(), screen);
        auto* measure = qobject_cast<platform::Button*>(Ui::byText(screen->view(), "测量提醒"));
        auto* medication = qobject_cast<platform::Button*>(Ui::byText(screen->view(), "用药提醒"));
        QVERIFY(measure->isSelected());
        QVERIFY(!medication->isSelected());
        checkSampleRows();
        QVERIFY(f.settle());
        // Settling first lets any request a tap might have started be recorded before the list is
        // checked for emptiness.
        QVERIFY(f.server.requests().isEmpty());
    }
};

QTEST_MAIN(RelativeRemindersTest)
#include "tst_relative_reminders.moc"
