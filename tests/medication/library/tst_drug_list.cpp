// The drug library screen and the code scanner driven as a person would against the loopback server: the
// cached library shown at once and replaced by the server's, its sections and index, a picked row, the
// search, "立即添加", bad libraries, and a scanned code that opens the plan editor or goes back with a toast.
#include "core/Tool.h"
#include "medication/MedicationScreens.h"
#include "medication/library/DrugLibraryCache.h"
#include "medication/library/DrugListVC.h"
#include "medication/library/MedicationDatabase.h"
#include "medication/library/ScanMedicationsVC.h"
#include "medication/library/SearchResultVC.h"
#include "medication/plans/AddDrugDetailVC.h"
#include "medication/plans/UseDrugModel.h"
#include "platform/CameraFrameSource.h"
#include "platform/CameraPreview.h"
#include "platform/CodeScanner.h"
#include "platform/CodeScannerView.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/Window.h"
#include "platform/widgets/SectionIndexBar.h"
#include "platform/widgets/TableView.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/CodePictures.h"
#include "tests/support/platform/Ui.h"
#include "testserver/TestServer.h"

#include <QCameraDevice>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMediaDevices>
#include <QtTest>

#include <memory>

using testserver::CannedReply;
using testsupport::Ui;

namespace {

const QString kLibrary = QStringLiteral("drugs/libs/drugs");
// The lookup path keeps its trailing '?', the same form the lookup request is sent and recorded
// under.
const QString kDrug = QStringLiteral("drugs/libs/drug?");

// Every entry shares the same productPlace and spec, so the editor's productPlace check holds
// whichever row is picked; drugNo is empty unless a value is given.
QJsonObject drug(const QString& name, int id, const QString& drugNo = QString()) {
    return QJsonObject{{"drugName", name}, {"id", id},        {"productPlace", "华北制药"},
                       {"spec", "0.1g"},   {"drugImgUrl", ""}, {"drugNo", drugNo}};
}

CannedReply library(const QJsonArray& drugs) {
    return CannedReply::json(QJsonDocument(QJsonObject{{"success", 1}, {"currentVersion", "1"}, {"drugs", drugs}})
                                 .toJson(QJsonDocument::Compact));
}

// Seeds the cache directly, with ids counted from 1 in list order. This lets the screen's first
// rows be checked before any answer arrives.
void keepInCache(const QStringList& names) {
    QList<DrugLibraryEntry> entries;
    int id = 1;
    for (const QString& name : names)
        entries.append(DrugLibraryEntry{name, QString::number(id++), {}, {}, {}, {}});
    MedicationDatabase database(Tool::databasePath());
    QVERIFY(DrugLibraryCache(database).replaceAll(entries));
}

} // namespace

class DrugListTest : public QObject {
    Q_OBJECT

    testsupport::ScreenFixture f;
    // QPointer turns null if the screen is deleted when it leaves the navigation stack.
    QPointer<DrugListVC> list;

    // Opens the library with this answer to its request and waits until the answer is handled.
    void open(const CannedReply& answer) {
        // The reply is queued before the screen is built, because opening the screen sends the
        // library request straight away.
        f.server.queueReply("GET", kLibrary, answer);
        openWithoutWaiting();
        QVERIFY(f.server.waitForRequest("GET", kLibrary));
        // Waiting only for the request is not enough: settle lets the answer be handled and the
        // table rebuilt before any checks run.
        QVERIFY(f.settle());
    }

    // Builds a new window and navigation stack with an empty root screen under the list, so later
    // screens can be popped back to the list. It does not wait for the library request, so rows
    // from the cache can be checked first.
    void openWithoutWaiting() {
        f.window = std::make_unique<platform::Window>(QRect(0, 0, 320, 568));
        f.nav = new platform::NavigationController(new platform::ViewController);
        f.window->setRootViewController(f.nav);
        f.window->makeKeyAndVisible();
        // Patient 20001 matches patientId1 set in init, and the scan checks expect it as the
        // lookup's patientId.
        list = new DrugListVC(Patient{QStringLiteral("20001"), {}, {}});
        f.nav->pushViewController(list, false);
        Ui::processEvents();
    }

    // Flattens the shown rows section by section, in display order.
    QStringList shownNames() const {
        QStringList names;
        for (const QStringList& rows : list->leftTitleArray())
            names << rows;
        return names;
    }

    void search(const QString& text) {
        auto* bar = Ui::byName(list->view(), QStringLiteral("searchBar"));
        QVERIFY(bar);
        // Clearing the bar first makes each search replace the text instead of adding to it; the
        // Return key then starts the search.
        static_cast<QLineEdit*>(bar)->clear();
        QVERIFY(Ui::type(bar, text));
        QTest::keyClick(bar, Qt::Key_Return);
        Ui::processEvents();
    }

    bool tapRow(int section, int row) {
        platform::TableView* table = list->tableView();
        // The row is scrolled to the top first, so it is on screen before it is tapped.
        table->scrollToRowAtIndexPath(platform::IndexPath{section, row}, platform::TableView::ScrollPosition::Top);
        Ui::processEvents();
        return Ui::tap(table->cellForRowAtIndexPath(platform::IndexPath{section, row}));
    }

    AddDrugDetailVC* editorOnTop() const {
        return qobject_cast<AddDrugDetailVC*>(f.nav->topViewController());
    }

    // Opens the list with one entry and taps the scan button in the right bar item. Returns null
    // if the button is missing, cannot be tapped, or leaves something other than the scanner on
    // top.
    ScanMedicationsVC* openScanner() {
        open(library({drug("阿司匹林", 1)}));
        auto* scan = Ui::byName(list->navigationItem()->rightBarItem(), QStringLiteral("scanButton"));
        if (!scan || !Ui::tap(scan))
            return nullptr;
        return qobject_cast<ScanMedicationsVC*>(f.nav->topViewController());
    }

private slots:
    void initTestCase() {
        QVERIFY(f.startSuite());
        registerMedicationScreens();
    }

    void init() {
        f.startCase(QVariantMap{{"userId", "10001"}, {"patientId1", "20001"}});
        QFile::remove(Tool::databasePath());
    }

    void cleanup() { f.endCase(); }

    void cachedLibraryShowsAtOnceThenTheServersReplacesIt() {
        // 旧药 files under J and 阿司匹林 under A, so sections A and J show before any answer arrives.
        keepInCache({QStringLiteral("旧药"), QStringLiteral("阿司匹林")});
        openWithoutWaiting();
        QCOMPARE(list->headerStrArray(), (QStringList{"A", "J"}));
        QCOMPARE(list->tableView()->numberOfSections(), 2);

        QVERIFY(f.server.waitForRequest("GET", kLibrary));
        QCOMPARE(f.server.lastRequest("GET", kLibrary).queryValue("version"), QStringLiteral("00000000"));
        // No answer was queued: the server's 404 keeps the cached list and says the library failed.
        QVERIFY(Ui::waitFor([] { return Ui::toastText() == QStringLiteral("获取药物列表失败"); }));
        QCOMPARE(shownNames(), (QStringList{"阿司匹林", "旧药"}));

        // Dropping the window lets open() build a new screen. The four drugs from the server then
        // replace the cache, giving A aspirin, E 二甲双胍, J 降压灵 and # Vitamin C.
        f.window.reset();
        open(library({drug("降压灵", 3), drug("aspirin", 4), drug("Vitamin C", 5), drug("二甲双胍", 6)}));
        QCOMPARE(list->headerStrArray(), (QStringList{"A", "E", "J", "#"}));
        QCOMPARE(list->leftTitleArray(),
                 (QList<QStringList>{{"aspirin"}, {"二甲双胍"}, {"降压灵"}, {"Vitamin C"}}));
        // Section 3 is "#", which holds only Vitamin C.
        QCOMPARE(list->tableView()->numberOfRowsInSection(3), 1);
    }

    void pickedRowOpensTheVeryEntryItShows_data() {
        QTest::addColumn<QString>("searched");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("id");
        // Ids 7 and 8 share one name and stay in library order in section A; id 9's name has
        // blanks around it and sits in E, section 1. After "司匹" only A is left; after "双胍" E
        // becomes section 0.
        QTest::newRow("first of two with one name") << QString() << 0 << 0 << "7";
        QTest::newRow("second of two with one name") << QString() << 0 << 1 << "8";
        QTest::newRow("name with blanks around it") << QString() << 1 << 0 << "9";
        QTest::newRow("second of one name, found by a search") << QStringLiteral("司匹") << 0 << 1 << "8";
        QTest::newRow("name with blanks, found by a search") << QStringLiteral("双胍") << 0 << 0 << "9";
    }
    void pickedRowOpensTheVeryEntryItShows() {
        QFETCH(QString, searched);
        QFETCH(int, section);
        QFETCH(int, row);
        QFETCH(QString, id);
        open(library({drug("阿司匹林", 7, "6901"), drug("阿司匹林", 8, "6902"), drug(" 二甲双胍 ", 9, "6903")}));
        QCOMPARE(shownNames(), (QStringList{"阿司匹林", "阿司匹林", "二甲双胍"}));
        if (!searched.isEmpty())
            search(searched);

        QVERIFY(tapRow(section, row));
        AddDrugDetailVC* editor = editorOnTop();
        QVERIFY(editor);
        QVERIFY(!editor->isSelfAdd());
        QCOMPARE(editor->currentModel().idM, id);
        // The row shows the trimmed name while the model keeps the blanks, so the two are compared
        // after trimming.
        QCOMPARE(editor->currentModel().drugNameM.trimmed(),
                 list->leftTitleArray().at(section).at(row));
        // Each drugNo is "690" plus the id minus 6, so id 7 gives "6901" and id 9 gives "6903";
        // this shows the editor got that exact entry and not its namesake.
        QCOMPARE(editor->currentModel().drugNoM, QStringLiteral("690") + QString::number(id.toInt() - 6));
        QCOMPARE(editor->currentModel().productPlaceM, QStringLiteral("华北制药"));
    }

    // The index is there from the start and after a search, beside the rows: no row's arrow lies under it.
    void theIndexStandsBesideTheRows_data() {
        QTest::addColumn<QString>("searched");
        QTest::newRow("as opened") << QString();
        QTest::newRow("after a search") << QStringLiteral("司匹");
        // The two searches are separated by '|': the first finds nothing and hides the table, and
        // the second must bring the table and index back.
        QTest::newRow("after a search that found nothing, then one that did")
            << QStringLiteral("无此药|阿");
    }
    void theIndexStandsBesideTheRows() {
        QFETCH(QString, searched);
        open(library({drug("阿司匹林", 1), drug("阿司匹林肠溶片", 2), drug("二甲双胍", 3), drug("降压灵", 4)}));
        // SkipEmptyParts turns the empty "as opened" text into no searches at all.
        for (const QString& text : searched.split('|', Qt::SkipEmptyParts))
            search(text);
        platform::SectionIndexBar* index = list->indexBar();
        QVERIFY(index->isVisible());
        // The index always shows the fixed titles of DrugListVC::indexTitles(), not the section
        // letters present.
        QCOMPARE(index->titles(), DrugListVC::indexTitles());
        QWidget* window = list->view()->window();
        // The index and the arrows sit under different parents, so both are mapped into window
        // coordinates before they are compared.
        const QRect indexShown(index->mapTo(window, QPoint(0, 0)), index->size());
        QVERIFY(window->rect().contains(indexShown));
        platform::TableView* table = list->tableView();
        QVERIFY(table->isVisible());
        QVERIFY(!table->geometry().intersects(index->geometry()));
        int arrows = 0;
        for (int section = 0; section < table->numberOfSections(); ++section) {
            for (int row = 0; row < table->numberOfRowsInSection(section); ++row) {
                platform::TableViewCell* cell = table->cellForRowAtIndexPath(platform::IndexPath{section, row});
                QVERIFY(cell && cell->accessoryView() && cell->accessoryView()->isVisible());
                QWidget* arrow = cell->accessoryView();
                const QRect arrowShown(arrow->mapTo(window, QPoint(0, 0)), arrow->size());
                QVERIFY(window->rect().contains(arrowShown));
                QVERIFY(!arrowShown.intersects(indexShown));
                ++arrows;
            }
        }
        // Checking that at least one arrow was seen stops the loops from passing when no rows are
        // shown.
        QVERIFY(arrows > 0);
    }

    void indexScrollsToTheLetterOrTheFirstSection() {
        QJsonArray drugs;
        // Makes 30 names under A (阿药N, ids 0–29) and 30 under Y (药N, ids 100–129), so Y's header
        // starts well below the top and tapping Y has to scroll.
        for (int i = 0; i < 30; ++i)
            drugs << drug(QStringLiteral("阿药%1").arg(i), i) << drug(QStringLiteral("药%1").arg(i), 100 + i);
        open(library(drugs));
        platform::SectionIndexBar* index = list->indexBar();
        // 27 titles: the letters A to Z plus "#".
        QCOMPARE(index->titles().size(), 27);
        QCOMPARE(index->titles().last(), QStringLiteral("#"));

        QTest::mouseClick(index, Qt::LeftButton, {}, index->titleCentre(index->titles().indexOf("Y")));
        Ui::processEvents();
        QVERIFY(list->tableView()->contentOffset().y() > 0);
        // Y is section 1, and after the tap its header's top lies exactly at the content offset.
        QCOMPARE(list->tableView()->rectForHeaderInSection(1).top(), list->tableView()->contentOffset().y());

        QTest::mouseClick(index, Qt::LeftButton, {}, index->titleCentre(index->titles().indexOf("Q")));
        Ui::processEvents();
        // Q has no section, so the tap goes back to the first section at offset 0.
        QCOMPARE(list->tableView()->contentOffset().y(), 0);
    }

    void searchNarrowsTheWholeLibraryOrOffersToAddByHand() {
        open(library({drug("Aspirin", 1), drug("阿司匹林肠溶片", 2), drug("阿司匹林", 3), drug("二甲双胍", 4)}));
        // "司匹" matches both ideograph names but not "Aspirin". Their keys "ASPL" and "ASPLCRP" put
        // the shorter name first.
        search(QStringLiteral("司匹"));
        QCOMPARE(shownNames(), (QStringList{"阿司匹林", "阿司匹林肠溶片"}));

        // Case-sensitive, and over the whole library rather than the last result.
        search(QStringLiteral("asp"));
        // "asp" finds nothing because the only Latin name is written "Aspirin". The table hides
        // and the not-found message shows.
        QVERIFY(!list->tableView()->isVisible());
        QVERIFY(Ui::byText(list->view(), QStringLiteral("抱歉，未搜索到您所需的药品"))->isVisible());
        search(QStringLiteral("二甲"));
        QVERIFY(list->tableView()->isVisible());
        QCOMPARE(shownNames(), (QStringList{"二甲双胍"}));

        // An empty search also finds nothing. Its empty view offers 立即添加, which opens the editor
        // in self-add mode with a blank name.
        search(QString());
        QVERIFY(!list->tableView()->isVisible());
        QVERIFY(Ui::tapText(list->view(), QStringLiteral("立即添加")));
        AddDrugDetailVC* editor = editorOnTop();
        QVERIFY(editor);
        QVERIFY(editor->isSelfAdd());
        QCOMPARE(editor->currentModel().drugNameM, QString());
    }

    void badLibrariesNeverBreakTheScreen_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("toast");
        QJsonArray big;
        // The 20,000 entries cycle through five kinds by i % 5: empty, the repeated 阿莫西林, Latin
        // "DrugN", digit-led "N号" and 降压药N. The later search for "阿莫" must therefore return 20000
        // / 5 = 4000 duplicates.
        for (int i = 0; i < 20000; ++i) {
            const QString name = i % 5 == 0   ? QString()
                                 : i % 5 == 1 ? QStringLiteral("阿莫西林")
                                 : i % 5 == 2 ? QStringLiteral("Drug%1").arg(i)
                                 : i % 5 == 3 ? QStringLiteral("%1号").arg(i)
                                              : QStringLiteral("降压药%1").arg(i);
            big << drug(name, i);
        }
        QTest::newRow("20,000 entries, duplicates, empty, Latin and digit names")
            << QJsonDocument(QJsonObject{{"success", 1}, {"drugs", big}}).toJson(QJsonDocument::Compact) << 20000
            << QString();
        // A bad body leaves the single cached 旧药 row; of these rows, only the body that is not
        // JSON shows the failure toast.
        QTest::newRow("not JSON") << QByteArray("<html>oops</html>") << 1 << QStringLiteral("获取药物列表失败");
        QTest::newRow("drugs not a list") << QByteArray(R"({"success":1,"drugs":"x"})") << 1 << QString();
        QTest::newRow("items not objects") << QByteArray(R"({"success":1,"drugs":[1,null,"a"]})") << 1
                                           << QString();
    }

    void badLibrariesNeverBreakTheScreen() {
        QFETCH(QByteArray, body);
        QFETCH(int, rows);
        QFETCH(QString, toast);
        keepInCache({QStringLiteral("旧药")});
        open(CannedReply::json(body));
        QCOMPARE(int(shownNames().size()), rows);
        if (!toast.isEmpty())
            QVERIFY(Ui::waitFor([&] { return Ui::toastText() == toast; }));
        // Only the big library gets here. Its empty, Latin and digit-led names end in "#", and
        // scrolling to that last section walks the table to its bottom before the search.
        if (rows > 1) {
            QCOMPARE(list->headerStrArray().last(), QStringLiteral("#"));
            list->tableView()->scrollToRowAtIndexPath(platform::IndexPath{int(list->headerStrArray().size()) - 1, 0},
                                                      platform::TableView::ScrollPosition::Top);
            search(QStringLiteral("阿莫"));
            QCOMPARE(int(shownNames().size()), 4000);
        }
    }

    void scannedCodeReachesTheServerAsItStandsAndOpensTheEditor_data() {
        QTest::addColumn<QString>("code");
        QTest::newRow("digits") << QStringLiteral("6901234567892");
        // These query characters and the literal "%20" must reach the server unchanged, without
        // being decoded to a blank or split into parameters.
        QTest::newRow("query characters") << QStringLiteral("a&b=c d+e?f#g%20");
        QTest::newRow("Chinese") << QStringLiteral("阿司匹林 批号01");
        QTest::newRow("2,000 characters") << QString(2000, QLatin1Char('x'));
    }

    void scannedCodeReachesTheServerAsItStandsAndOpensTheEditor() {
        QFETCH(QString, code);
        ScanMedicationsVC* scanner = openScanner();
        QVERIFY(scanner);
        // The code scanner is running as soon as the scanner screen is shown.
        QVERIFY(scanner->scanner()->isRunning());
        f.server.queueReply("GET", kDrug,
                          CannedReply::json(R"({"success":1,"drugName":"阿司匹林","drugNo":"6901","id":12,)"
                                            R"("productPlace":"拜耳","spec":"0.1g*24片","drugImgUrl":"x.png"})"));
        // A generated QR picture of the code is fed straight to the reader in place of a camera
        // frame.
        scanner->scanner()->processFrame(testsupport::qrCodePicture(code));
        QVERIFY(f.server.waitForRequest("GET", kDrug));
        const testserver::RecordedRequest request = f.server.lastRequest("GET", kDrug);
        QCOMPARE(request.queryValue("drugNo"), code);
        QCOMPARE(request.queryValue("patientId"), QStringLiteral("20001"));

        QVERIFY(Ui::waitFor([&] { return editorOnTop() != nullptr; }));
        const UseDrugModel model = editorOnTop()->currentModel();
        QVERIFY(!editorOnTop()->isSelfAdd());
        QCOMPARE(model.drugNameM, QStringLiteral("阿司匹林"));
        QCOMPARE(model.idM, QStringLiteral("12"));
        QCOMPARE(model.drugNoM, QStringLiteral("6901"));
        QCOMPARE(model.specM, QStringLiteral("0.1g*24片"));
        QCOMPARE(model.drugUrlM, QString()); // no picture from a scan

        // Back from the editor the scanner stays stopped: no second read, no second request.
        f.nav->popViewControllerAnimated(false);
        Ui::processEvents();
        QCOMPARE(f.nav->topViewController(), static_cast<platform::ViewController*>(scanner));
        // The screen's running() stays true while its code scanner is stopped; both are checked.
        QVERIFY(scanner->running());
        QVERIFY(!scanner->scanner()->isRunning());
        // A frame fed to the stopped scanner sends no second lookup, so the request count stays at
        // 1.
        scanner->scanner()->processFrame(testsupport::qrCodePicture(QStringLiteral("other")));
        Ui::processEvents();
        QCOMPARE(f.server.requestCount("GET", kDrug), 1);
    }

    void unknownCodeGoesBackWithAToast() {
        ScanMedicationsVC* scanner = openScanner();
        QVERIFY(scanner);
        // The refusal for an unknown code shows its toast, and the scanner is then popped back to
        // the list.
        f.server.queueReply("GET", kDrug, CannedReply::json(R"({"success":0,"error":4000})"));
        scanner->scanner()->processFrame(testsupport::qrCodePicture(QStringLiteral("unknown")));
        QVERIFY(Ui::waitFor([] { return Ui::toastText() == QStringLiteral("没有您找的数据"); }));
        QVERIFY(Ui::waitFor([&] { return f.nav->topViewController() == list.data(); }));
    }

    void searchResultScreenShowsItsTableOnlyWithNames() {
        openWithoutWaiting();
        // A result screen given no names keeps its table hidden.
        auto* empty = new SearchResultVC;
        f.nav->pushViewController(empty, false);
        Ui::processEvents();
        QVERIFY(!empty->tableView()->isVisible());
        f.nav->popViewControllerAnimated(false);

        auto* found = new SearchResultVC;
        found->setSearchDrugArray({QStringLiteral("阿司匹林"), QStringLiteral("二甲双胍")});
        f.nav->pushViewController(found, false);
        Ui::processEvents();
        QVERIFY(found->tableView()->isVisible());
        QCOMPARE(found->tableView()->numberOfRowsInSection(0), 2);
        // Tapping a result row pushes nothing, so the result screen stays on top.
        QVERIFY(found->tableView()->tapRowAtIndexPath(platform::IndexPath{0, 1}));
        QCOMPARE(f.nav->topViewController(), static_cast<platform::ViewController*>(found));
    }

    void scannerShowsTheCameraPictureOrSaysThereIsNone() {
        ScanMedicationsVC* scanner = openScanner();
        QVERIFY(scanner);
        platform::CameraPreview* preview = scanner->scanView()->preview();
        QVERIFY(preview->isVisible());
        // The no-camera message is checked only on machines that have no video input.
        if (QMediaDevices::videoInputs().isEmpty())
            QCOMPARE(preview->message(), QStringLiteral("未找到摄像头，无法扫描"));

        // What the camera sees shows under the frame and is read.
        f.server.queueReply("GET", kDrug, CannedReply::json(R"({"success":0})"));
        const QImage seen = testsupport::qrCodePicture(QStringLiteral("6901234567892"));
        // A picture delivered through the camera reaches both the preview, which takes on its
        // size, and the code reader, which sends its code.
        scanner->scanView()->camera()->deliverPicture(seen);
        QCOMPARE(preview->currentFrame().size(), seen.size());
        QVERIFY(f.server.waitForRequest("GET", kDrug));
        QCOMPARE(f.server.lastRequest("GET", kDrug).queryValue("drugNo"), QStringLiteral("6901234567892"));
    }

    void scanLineSweepsWhileRunning() {
        ScanMedicationsVC* scanner = openScanner();
        QVERIFY(scanner);
        // The line starts at some y and must move down while the scanner runs.
        const int top = scanner->line()->y();
        QVERIFY(Ui::waitFor([&] { return scanner->line()->y() > top; }));
        // The line sits 2 pixels per step of num below 160, so num 5 puts it at 170.
        QCOMPARE(scanner->line()->y(), 160 + 2 * scanner->num());
    }
};

QTEST_MAIN(DrugListTest)
#include "tst_drug_list.moc"
