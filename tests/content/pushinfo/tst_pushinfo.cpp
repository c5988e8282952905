// The side menu's pushed-information screens as a person meets them: the five kinds read from
// "pushInfoTable", each opening the list of its own items, and an item opening its page.
#include "tests/content/ContentFixture.h"
#include "content/advice/MDVWebVC.h"
#include "content/pushinfo/MDVHealthAdviceViewController.h"
#include "content/pushinfo/PushInfoListCell.h"
#include "content/pushinfo/PushInfoListVC.h"
#include "content/pushinfo/PushInfoStore.h"
#include "core/ScreenRegistry.h"
#include "core/Tool.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/NavigationItem.h"
#include "platform/Screen.h"
#include "platform/WebView.h"
#include "platform/widgets/TableView.h"
#include "tests/support/platform/FileModes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlQuery>

using contenttest::ContentFixture;
using testsupport::Ui;

namespace {
// Stands in for the early-warning list and keeps the items it was handed.
class FakeWarningList : public platform::ViewController, public PushInfoListScreen {
public:
    // The object name is what waitForTop matches and what the registry key names, so the warning
    // kind finds this fake.
    FakeWarningList() { setObjectName(QStringLiteral("EarlyWarningViewController")); }
    // Keeps the list exactly as handed over, so the case can compare titles and whole models.
    void setListArray(const QList<PushInfoModel>& list) override { items = list; }
    QList<PushInfoModel> items;
};

// Builds a model from a type and a title. The summary is the title plus a fixed suffix, and the
// link is a local address ending in the title. The picture is optional. The last field ends in the
// title's length modulo 9.
PushInfoModel item(const QString& type, const QString& title, const QString& img = QString()) {
    return {type, title, title + QStringLiteral("的摘要"), QStringLiteral("http://127.0.0.1:9/") + title,
            img, QStringLiteral("2"), QStringLiteral("2026-12-0%1").arg(title.size() % 9)};
}

// Titles in list order, so a comparison checks order as well as membership.
QStringList titles(const QList<PushInfoModel>& items) {
    QStringList list;
    for (const auto& i : items)
        list << i.titleM;
    return list;
}
} // namespace

class PushInfoTest : public QObject {
    Q_OBJECT

    ContentFixture f;
    MDVHealthAdviceViewController* kinds = nullptr;

    // Building the kinds screen is what creates the missing table, as the first case checks. The
    // screen is pushed on the fixture's navigation.
    void open() {
        kinds = new MDVHealthAdviceViewController;
        f.push(kinds);
    }
    // Each kind is its own section with its one row at index 0. Returns false when that cell is
    // absent or the tap is not taken.
    bool tapKind(int section) {
        platform::TableViewCell* cell = kinds->tableView()->cellForRowAtIndexPath({section, 0});
        return cell && Ui::tap(cell);
    }
    // Null while the top screen is not a PushInfoListVC, which is how the wait loops tell that a
    // list has opened.
    PushInfoListVC* list() const { return qobject_cast<PushInfoListVC*>(f.top()); }
    // Each item is a section of one row, scrolled into view so its cell exists. "(none)" marks a
    // row whose cell or title label is missing, so such a row fails the comparison instead of
    // being dereferenced.
    QStringList shownTitles() {
        QStringList shown;
        platform::TableView* table = list()->tableView();
        for (int s = 0; s < table->numberOfSections(); ++s) {
            table->scrollToRowAtIndexPath({s, 0}, platform::TableView::ScrollPosition::Top);
            Ui::processEvents();
            auto* cell = table->cellForRowAtIndexPath({s, 0});
            auto* title = cell ? Ui::byName<QLabel>(cell, QStringLiteral("pushInfoTitle")) : nullptr;
            shown << (title ? title->text() : QStringLiteral("(none)"));
        }
        return shown;
    }
    // Writes through PushInfoStore to the same file the screens read. Each add must succeed.
    void store(const QList<PushInfoModel>& items) {
        const PushInfoStore db(Tool::databasePath());
        for (const auto& i : items)
            QVERIFY(db.add(i));
    }

private slots:
    // Registers the fake under the warning screen's name, so section 0 opens it in place of the
    // real list.
    void initTestCase() {
        f.startSuite();
        ScreenRegistry::registerScreen(QStringLiteral("EarlyWarningViewController"),
                                       [] { return new FakeWarningList; });
    }
    void init() { f.startCase(); }
    // The screen size goes back to 320x568 because kindsScrollOnlyOnAShortScreen changes it.
    void cleanup() {
        f.endCase();
        platform::Screen::setSize(QSize(320, 568));
    }

    // With no file at the start, opening the kinds creates pushInfoTable and shows five sections.
    // Sections 1 to 4 each open a list titled by their kind with no rows, and back returns to the
    // kinds.
    void missingTableIsMadeAndEveryKindOpensEmpty() {
        QVERIFY(!QFile::exists(Tool::databasePath()));
        open();
        QCOMPARE(kinds->tableView()->numberOfSections(), 5);
        {
            // Uses its own named connection, closed inside this scope. removeDatabase comes after
            // the scope ends, because Qt warns when a QSqlDatabase handle for that connection is
            // still alive.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
            db.setDatabaseName(Tool::databasePath());
            QVERIFY(db.open());
            QVERIFY(db.tables().contains(QStringLiteral("pushInfoTable")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("check"));
        // Section 0 is left out because it opens the fake, which is not a PushInfoListVC.
        for (int section = 1; section < 5; ++section) {
            QVERIFY(tapKind(section));
            QVERIFY(Ui::waitFor([&] { return list() != nullptr; }));
            QCOMPARE(qobject_cast<QLabel*>(list()->navigationItem()->titleView())->text(),
                     QString::fromUtf8(MDVHealthAdviceViewController::kinds()[section].title));
            QCOMPARE(list()->tableView()->numberOfSections(), 0);
            QVERIFY(Ui::tap(Ui::byName(f.window.get(), QStringLiteral("navBackButton"))));
            QVERIFY(Ui::waitFor([&] { return f.top() == kinds; }));
        }
    }

    // Each section gives the screen name it opens, the list title, and the titles expected in
    // storage order. Nutrition plans open a different list class from the three kinds after them.
    void eachKindListsOnlyItsOwnItems_data() {
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("warnings") << 0 << "EarlyWarningViewController" << "预警信息" << QStringList{"血压偏高"};
        QTest::newRow("nutrition plans") << 1 << "HAdInfoListViewController" << "营养方案"
                                         << QStringList{"低盐早餐", "控糖晚餐"};
        QTest::newRow("promotions") << 2 << "CYJViewController" << "促销信息" << QStringList{"血压计八折"};
        QTest::newRow("exercise") << 3 << "CYJViewController" << "运动建议" << QStringList{"饭后散步"};
        QTest::newRow("health tips") << 4 << "CYJViewController" << "健康贴士" << QStringList{"多喝水", "早睡"};
    }

    void eachKindListsOnlyItsOwnItems() {
        QFETCH(int, section);
        QFETCH(QString, screen);
        QFETCH(QString, title);
        QFETCH(QStringList, items);
        // Eight items across six types, one of which no kind takes. The mixed order checks that
        // each list keeps only its own type, in the order stored.
        store({item("health_tips", "多喝水"), item("warning_info", "血压偏高"), item("nutrient_plan", "低盐早餐"),
               item("promotion_info", "血压计八折"), item("daily_news", "不归任何一类"), item("exercise_reco", "饭后散步"),
               item("nutrient_plan", "控糖晚餐"), item("health_tips", "早睡")});
        open();
        QVERIFY(tapKind(section));
        QVERIFY(f.waitForTop(screen));
        // The warning kind opens the fake, which has no table, so the check is on the models
        // handed over, including the first one in full.
        if (auto* warnings = dynamic_cast<FakeWarningList*>(f.top())) {
            QCOMPARE(titles(warnings->items), items);
            QCOMPARE(warnings->items.first(), item("warning_info", "血压偏高"));
            return;
        }
        QCOMPARE(list()->currentStr(), title);
        QCOMPARE(shownTitles(), items);
    }

    // A 60x30 red PNG is served by the test server. The row with that link must show red once
    // loaded, and the row without one must show the placeholder drawn at its view's size.
    void rowsShowTheItemAndItsPictureOverThePlaceholder() {
        const QImage photo = [] {
            QImage image(60, 30, QImage::Format_RGB32);
            image.fill(Qt::red);
            return image;
        }();
        QByteArray png;
        {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            photo.save(&buffer, "PNG");
        }
        // A default reply answers however many times the picture is fetched.
        f.server.setDefaultReply("GET", "/pics/walk.png", testserver::CannedReply{200, "image/png", png});
        store({item("exercise_reco", "饭后散步", f.server.baseUrl() + "/pics/walk.png"),
               item("exercise_reco", "打太极")});
        open();
        QVERIFY(tapKind(3));
        QVERIFY(f.waitForTop("CYJViewController"));
        platform::TableView* table = list()->tableView();
        auto* withPicture = qobject_cast<PushInfoListCell*>(table->cellForRowAtIndexPath({0, 0}));
        QVERIFY(withPicture);
        QCOMPARE(Ui::byName<QLabel>(withPicture, "pushInfoSummary")->text(), QStringLiteral("饭后散步的摘要"));
        // Pixel (5,5) lies inside the picture. The wait is needed because the image arrives after
        // the cell is built.
        QVERIFY(Ui::waitFor([&] { return withPicture->showImageView()->image().toImage().pixelColor(5, 5) == Qt::red; }));

        table->scrollToRowAtIndexPath({1, 0}, platform::TableView::ScrollPosition::Top);
        Ui::processEvents();
        auto* without = qobject_cast<PushInfoListCell*>(table->cellForRowAtIndexPath({1, 0}));
        QVERIFY(without);
        // The placeholder is built at the same size as the view, so the two images can compare
        // pixel for pixel.
        const QPixmap placeholder = platform::Image::named("temp_TTT", without->showImageView()->size());
        QCOMPARE(without->showImageView()->image().toImage(), placeholder.toImage());
        // The plain list has no picture at all.
        auto* plain = new HAdInfoListViewController;
        // The list is handed its items directly, without going through the store or the kinds
        // screen.
        plain->setListArray({item("nutrient_plan", "低盐早餐")});
        f.nav->pushViewController(plain, false);
        Ui::processEvents();
        QVERIFY(!qobject_cast<PushInfoListCell*>(plain->tableView()->cellForRowAtIndexPath({0, 0}))->showImageView());
    }

    // The second row is tapped so the page is seen to follow the row. The page's title comes from
    // the list's kind and its address from the item.
    void anItemOpensItsPageUnderTheListTitle() {
        store({item("health_tips", "多喝水"), item("health_tips", "早睡")});
        open();
        QVERIFY(tapKind(4));
        QVERIFY(f.waitForTop("CYJViewController"));
        QVERIFY(Ui::tap(list()->tableView()->cellForRowAtIndexPath({1, 0})));
        QVERIFY(f.waitForTop("MDVWebVC"));
        auto* web = qobject_cast<MDVWebVC*>(f.top());
        QCOMPARE(web->titleStr(), QStringLiteral("健康贴士"));
        QCOMPARE(web->webView()->requestedUrl().toString(), QStringLiteral("http://127.0.0.1:9/早睡"));
    }

    // An item whose link is no web page says so and opens nothing, rather than an empty page.
    void anItemWithoutAWebAddressSaysSo() {
        PushInfoModel local = item("health_tips", "多喝水");
        local.urlM = QStringLiteral("file:///etc/passwd");
        store({local});
        open();
        QVERIFY(tapKind(4));
        QVERIFY(f.waitForTop("CYJViewController"));
        QVERIFY(Ui::tap(list()->tableView()->cellForRowAtIndexPath({0, 0})));
        Ui::processEvents();
        QCOMPARE(Ui::toastText(), MDVWebVC::invalidAddressText());
        // The list stays on top, so nothing was pushed.
        QCOMPARE(f.top()->objectName(), QStringLiteral("CYJViewController"));
    }

    // Only the 480-high screen makes the kinds table scroll.
    void kindsScrollOnlyOnAShortScreen_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("320 x 480") << QSize(320, 480) << true;
        QTest::newRow("320 x 568") << QSize(320, 568) << false;
    }

    void kindsScrollOnlyOnAShortScreen() {
        QFETCH(QSize, screen);
        QFETCH(bool, scrolls);
        platform::Screen::setSize(screen);
        open();
        QCOMPARE(kinds->tableView()->isScrollEnabled(), scrolls);
    }

    // The file it shares with the medication screens is the person's: owner-only, also when an earlier
    // version left it open to others.
    void theFileIsOwnerOnly() {
        // The first write creates the file with mode 600. The mode is then set to 644 by hand, and
        // a second write must bring back 600 and keep both rows.
        store({item(QStringLiteral("1"), QStringLiteral("甲"))});
        QCOMPARE(testsupport::modeOf(Tool::databasePath()), QStringLiteral("600"));
        QVERIFY(testsupport::setMode(Tool::databasePath(), 0644));
        store({item(QStringLiteral("1"), QStringLiteral("乙"))});
        QCOMPARE(testsupport::modeOf(Tool::databasePath()), QStringLiteral("600"));
        QCOMPARE(PushInfoStore(Tool::databasePath()).readAll()->size(), 2);
    }

    // A folder at the database path makes the open fail. The expected warning is declared so it
    // does not fail the run. Every kind then has no items, and a list opens with no rows.
    void aDatabaseThatCannotOpenGivesEmptyKinds() {
        QVERIFY(QDir().mkpath(Tool::databasePath())); // a folder where the file should be
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Open database failed"));
        open();
        for (int section = 0; section < 5; ++section)
            QVERIFY(kinds->items(section).isEmpty());
        QVERIFY(tapKind(2));
        QVERIFY(f.waitForTop("CYJViewController"));
        QCOMPARE(list()->tableView()->numberOfSections(), 0);
        // Removes the folder so later cases do not meet it.
        QDir(Tool::databasePath()).removeRecursively();
    }
};

QTEST_MAIN(PushInfoTest)
#include "tst_pushinfo.moc"
