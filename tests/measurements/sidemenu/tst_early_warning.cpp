// The early-warning list: the messages handed over, in their order, each with the picture of its status, and
// a reused card never keeps the previous message's picture.
#include "core/ScreenRegistry.h"
#include "measurements/sidemenu/EarlyWarningTableViewCell.h"
#include "measurements/sidemenu/EarlyWarningViewController.h"
#include "platform/widgets/IndexPath.h"
#include "platform/widgets/TableView.h"
#include "tests/measurements/sidemenu/GlucoseMenuFixture.h"

#include <QLabel>

using testsupport::Ui;

namespace {
// A pushed warning as the early-warning list shows it.
PushInfoModel warning(const QString& date, const QString& summary, const QString& status) {
    // Only the date, summary and status are set; every other field of the PushInfoModel keeps its
    // default-constructed value.
    PushInfoModel item;
    item.dateM = date;
    item.summaryM = summary;
    item.statusM = status;
    return item;
}
} // namespace

// Each test calls open(), which starts a fresh case, and cleanup() ends it, so no screen or list
// carries over from one test to the next.
class EarlyWarningTest : public QObject {
    Q_OBJECT
    sidemenutest::GlucoseMenuFixture f;
    EarlyWarningViewController* screen = nullptr;

    // Opens the list the way its opener does: by its registered name, handing the messages over.
    void open(const QList<PushInfoModel>& messages) {
        f.startCase();
        // The screen is created by its registered name with no patient. It is then reached through
        // PushInfoListScreen so the messages are set before the screen is pushed and shown.
        platform::ViewController* created = ScreenRegistry::create("EarlyWarningViewController");
        auto* list = dynamic_cast<PushInfoListScreen*>(created);
        QVERIFY(list);
        list->setListArray(messages);
        f.push(created);
        // qobject_cast gives null here if the registry made a screen of another class.
        screen = qobject_cast<EarlyWarningViewController*>(created);
    }

    // Scrolls the row to the top before asking for its card, so the row is on screen and has a
    // card when cellForRowAtIndexPath is called. Processing events in between lets the table lay
    // out and hand out its cards first.
    EarlyWarningTableViewCell* card(int row) {
        platform::TableView* table = screen->myTableView();
        table->scrollToRowAtIndexPath(platform::IndexPath::forRow(row, 0), platform::TableView::ScrollPosition::Top);
        Ui::processEvents();
        return qobject_cast<EarlyWarningTableViewCell*>(table->cellForRowAtIndexPath(platform::IndexPath::forRow(row, 0)));
    }

private slots:
    void initTestCase() { f.startSuite(); }
    void cleanup() { f.endCase(); }

    // Maps each status text to the name of the card's left picture. The empty status and "0" share
    // the unknown picture, while "5" has no picture and must give an empty name.
    void showsTheStatusPicture_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("picture");
        QTest::newRow("none") << "" << "EW-unknow-left";
        QTest::newRow("0") << "0" << "EW-unknow-left";
        QTest::newRow("1") << "1" << "EW-nor-left";
        QTest::newRow("2") << "2" << "EW-high-left";
        QTest::newRow("3") << "3" << "EW-two-left";
        QTest::newRow("-1") << "-1" << "EW-low-left";
        QTest::newRow("6") << "6" << "EW-BGlow-left";
        QTest::newRow("7") << "7" << "EW-BGnor-left";
        QTest::newRow("8") << "8" << "EW-BGhigh-left";
        QTest::newRow("9") << "9" << "EW-BGhigher-left";
        QTest::newRow("5, outside the table") << "5" << "";
    }
    void showsTheStatusPicture() {
        QFETCH(QString, status);
        // The date and summary are checked too, so that a right picture on the wrong card cannot
        // pass.
        open({warning("2016-03-01 08:00", "血糖偏高，请注意饮食", status)});
        EarlyWarningTableViewCell* row = card(0);
        QVERIFY(row);
        QTEST(row->leftPictureName(), "picture");
        QCOMPARE(row->dateLabel()->text(), QString("2016-03-01 08:00"));
        QCOMPARE(row->messageLabel()->text(), QString("血糖偏高，请注意饮食"));
    }

    // A full date with seconds is the longest date form. notWhole compares the text's advance and
    // font height with the label's size, and its reason is printed if the check fails.
    void theDateIsDrawnWhole() {
        open({warning("2026-12-13 11:13:46", "血糖偏高，请注意饮食", "8")});
        const QLabel* date = card(0)->dateLabel();
        QCOMPARE(date->text(), QString("2026-12-13 11:13:46"));
        QVERIFY2(sidemenutest::notWhole(date).isEmpty(), qPrintable(sidemenutest::notWhole(date)));
    }

    void keepsTheHandedOrder() {
        // The handed order matches neither the order of the dates nor the order of the statuses,
        // so any sorting would show up as a different order.
        open({warning("3", "third", "1"), warning("1", "first", "2"), warning("2", "second", "3")});
        QCOMPARE(screen->myTableView()->numberOfRowsInSection(0), 3);
        QStringList texts;
        for (int row = 0; row < 3; ++row)
            texts << card(row)->messageLabel()->text();
        QCOMPARE(texts, QStringList({"third", "first", "second"}));
    }

    void aLongMessageWrapsInsideItsCard() {
        // The text is one character repeated 200 times, with no spaces. The label must have word
        // wrap on and keep its height of 45, however long the text is.
        const QString text(200, QChar(0x9AD8));
        open({warning("d", text, "2")});
        QLabel* message = card(0)->messageLabel();
        QVERIFY(message->wordWrap());
        QCOMPARE(message->text(), text);
        QCOMPARE(message->height(), 45);
    }

    // The first ten rows carry statuses 1, 2 and 3 (1 + i % 3), which have pictures; the last ten
    // carry "42", which has none. Cards that showed a known picture can therefore be reused for
    // the unknown rows, and each of those must show an empty name.
    void aReusedCardShowsOnlyItsOwnStatus() {
        QList<PushInfoModel> messages;
        for (int i = 0; i < 10; ++i)
            messages.append(warning(QString::number(i), QString("known %1").arg(i), QString::number(1 + i % 3)));
        for (int i = 0; i < 10; ++i)
            messages.append(warning(QString::number(i), QString("unknown %1").arg(i), "42"));
        open(messages);
        QVERIFY(card(0));
        // Rows 10 to 19 are scrolled to the top one by one, so later cards come from cards already
        // used.
        for (int row = 10; row < messages.size(); ++row) {
            EarlyWarningTableViewCell* reused = card(row);
            QVERIFY(reused);
            QCOMPARE(reused->leftPictureName(), QString());
        }
    }

    void nothingHandedOverIsAnEmptyList() {
        open({});
        QCOMPARE(screen->myTableView()->numberOfRowsInSection(0), 0);
        QCOMPARE(screen->title(), QString("预警信息"));
        QVERIFY(f.tapBarButton("navBackButton"));
        QVERIFY(Ui::waitFor([this] { return f.nav->viewControllers().size() == 1; }));
    }
};

QTEST_MAIN(EarlyWarningTest)
#include "tst_early_warning.moc"
