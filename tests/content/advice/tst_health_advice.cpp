// The health-advice tab and the web page it opens, as a person uses them: the first article as the picture
// header, the others as rows with their category colour; pulling down loads again; a tap opens the article's
// page with the progress view while it loads; only web addresses are opened; another person shown clears the
// list and loads theirs.
#include "content/advice/HealthAdviceVC.h"
#include "content/advice/MDVNewsCell.h"
#include "content/advice/MDVWebVC.h"
#include "core/tabshell/HomeTabVC.h"
#include "platform/ImageView.h"
#include "platform/NavigationItem.h"
#include "platform/widgets/RefreshControl.h"
#include "platform/widgets/TableView.h"
#include "tests/content/ContentFixture.h"
#include "tests/support/platform/Finger.h"

#include <QJsonArray>
#include <QLabel>

using contenttest::json;
using testsupport::Ui;

namespace {
// Every test queues its article replies on this path, the one the tab asks for.
const QString kPath = HealthAdviceVC::path();

// deliverDate and readerNum derive from the id's last character, so "A2" gives a reader count of
// 102. The rows' labels can then be found by that text.
QJsonObject article(const QString& id, const QString& category, const QString& img, const QString& link) {
    return QJsonObject{{"id", id},         {"firstClass", category}, {"secondClass", "饮食"},
                       {"title", "标题" + id}, {"summary", "摘要"},       {"content", "正文"},
                       {"imgUrl", img},    {"linkUrl", link},         {"deliverDate", "2026-12-0" + id.right(1)},
                       {"readerNum", 100 + id.right(1).toInt()},     {"tag", ""}};
}

// The envelope carries success 1; failedLoadKeepsTheList sends other envelopes through raw.
testserver::CannedReply articles(const QJsonArray& list) {
    return json(QJsonObject{{"success", 1}, {"articleList", list}});
}
} // namespace

class HealthAdviceTest : public QObject {
    Q_OBJECT
    contenttest::ContentFixture f;
    HealthAdviceVC* tab = nullptr;

    QString page(const QString& name) const { return f.server.baseUrl() + "/hcms/pages/" + name; }
    QString picture(const QString& folder, const QString& name) const {
        return f.server.baseUrl() + "/hcms/" + folder + "/" + name;
    }

    // The reply is queued before the tab exists, because showing the tab sends the request.
    // Waiting for that request and then settling lets the answer reach the table before the test
    // looks.
    void open(const testserver::CannedReply& reply) {
        f.server.queueReply("GET", kPath, reply);
        tab = new HealthAdviceVC(f.shownPatient());
        f.show(tab);
        QVERIFY(f.server.waitForRequest("GET", kPath));
        QVERIFY(f.settle());
    }

    // Scrolls the row into view and lets events run before asking for its cell. The cast yields
    // null if that cell is no MDVNewsCell.
    MDVNewsCell* row(int r) {
        tab->tableView()->scrollToRowAtIndexPath({0, r}, platform::TableView::ScrollPosition::Top);
        Ui::processEvents();
        return qobject_cast<MDVNewsCell*>(tab->tableView()->cellForRowAtIndexPath({0, r}));
    }

    // A3's category ends in a blank and its picture lies outside the "educate" folder. These
    // details let the first test show which addresses are changed for thumbnails.
    QJsonArray three() const {
        return QJsonArray{article("A1", "生活方式", picture("educate", "a1.png"), page("a1.html")),
                          article("A2", "药物知识", picture("educate", "a2.png"), page("a2.html")),
                          article("A3", "生活方式 ", picture("other", "a3.png"), page("a3.html"))};
    }

private slots:
    void initTestCase() { f.startSuite(); }
    void init() { f.startCase(); }
    // Clears tab so the next case starts with no screen from the previous one.
    void cleanup() {
        f.endCase();
        tab = nullptr;
    }

    void firstArticleHeadsTheOthersAreRows() {
        open(articles(three()));
        // The session's shown patient at the start of each case is sent as patientId 20001.
        QCOMPARE(f.server.lastRequest("GET", kPath).queryValue("patientId"), "20001");
        QWidget* header = tab->tableView()->tableHeaderView();
        QVERIFY(header);
        QCOMPARE(header->height(), 220);
        QCOMPARE(header->findChild<QLabel*>("headerTitle")->text(), "标题A1");
        // Three articles give two rows, because the first becomes the header.
        QCOMPARE(tab->tableView()->numberOfRowsInSection(0), 2);
        QCOMPARE(row(0)->model().title, "标题A2");
        QVERIFY(Ui::byText(row(0), "药物知识"));
        QVERIFY(Ui::byText(row(0), "2026-12-02"));
        QVERIFY(Ui::byText(row(0), "102"));
        // Thumbnails come from the small folder, the header from the full-size one; other addresses unchanged.
        QVERIFY(f.server.waitForRequest("GET", "/hcms/educate/a1.png"));
        QVERIFY(f.server.waitForRequest("GET", "/hcms/educate_s/a2.png"));
        QCOMPARE(row(1)->model().imgUrl, picture("other", "a3.png"));
        QVERIFY(f.server.waitForRequest("GET", "/hcms/other/a3.png"));
        QCOMPARE(f.server.requestCount("GET", "/hcms/educate_s/a1.png"), 0);
    }

    // The match is exact. "合并症 " with a trailing blank gets the same colour as an unknown
    // category, not that of 合并症.
    void categoryColour_data() {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("colour");
        QTest::newRow("生活方式") << "生活方式" << "#2ac4fb";
        QTest::newRow("危险因素") << "危险因素" << "#fcc209";
        QTest::newRow("慢病常识") << "慢病常识" << "#8ada19";
        QTest::newRow("临床知识") << "临床知识" << "#67d354";
        QTest::newRow("药物知识") << "药物知识" << "#fea025";
        QTest::newRow("医疗资源") << "医疗资源" << "#f96729";
        QTest::newRow("其他类型") << "其他类型" << "#fa6184";
        QTest::newRow("合并症") << "合并症" << "#ed5565";
        QTest::newRow("trailing blank") << "合并症 " << "#77bd15";
        QTest::newRow("unknown") << "运动" << "#77bd15";
    }
    void categoryColour() {
        QFETCH(QString, category);
        QFETCH(QString, colour);
        // row(0) holds the second article, because the first is taken as the header.
        open(articles({article("A1", "生活方式", "", ""), article("A2", category, "", "")}));
        QLabel* tag = row(0)->typeLbl();
        QCOMPARE(tag->text(), category);
        QVERIFY2(tag->styleSheet().contains("background:" + colour), qPrintable(tag->styleSheet()));
    }

    void listSizes_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("header");
        QTest::addColumn<int>("rows");
        QTest::newRow("none") << 0 << false << 0;
        // One article makes a header but no rows; none makes neither.
        QTest::newRow("one") << 1 << true << 0;
        QTest::newRow("two") << 2 << true << 1;
    }
    void listSizes() {
        QFETCH(int, count);
        QFETCH(bool, header);
        QFETCH(int, rows);
        QJsonArray list;
        for (int i = 0; i < count; ++i)
            list.append(article(QStringLiteral("B%1").arg(i), "其他类型", "", ""));
        open(articles(list));
        QCOMPARE(tab->tableView()->tableHeaderView() != nullptr, header);
        QCOMPARE(tab->tableView()->numberOfRowsInSection(0), rows);
    }

    void pullLoadsAgainAndReplacesTheList() {
        open(articles(three()));
        f.server.queueReply("GET", kPath, articles({article("C1", "医疗资源", "", ""), article("C2", "合并症", "", "")}));
        // Dragging 200 pixels down from the middle of the window and lifting starts the pull.
        testsupport::Finger finger(f.window.get(), QPoint(160, 300));
        finger.moveBy(QPoint(0, 200));
        finger.lift();
        QVERIFY(Ui::waitFor([&] { return f.server.requestCount("GET", kPath) == 2; }));
        QVERIFY(f.settle());
        QVERIFY(Ui::waitFor([&] { return !tab->refreshControl()->isRefreshing(); }));
        // Once refreshing has ended, the control's title still reads 正在刷新.
        QCOMPARE(tab->refreshControl()->title(), "正在刷新");
        // The whole list is replaced by the second reply, not appended to: two articles, one
        // header, one row.
        QCOMPARE(tab->newsMutableArray().size(), 2);
        QCOMPARE(tab->tableView()->numberOfRowsInSection(0), 1);
        QCOMPARE(tab->tableView()->tableHeaderView()->findChild<QLabel*>("headerTitle")->text(), "标题C1");
    }

    // Another person shown: the articles picked for the previous person go at once and the new person's are
    // asked for; a pull then asks for the new person too.
    void switchClearsTheListAndLoadsTheNewPersons() {
        open(articles(three()));
        testserver::CannedReply later = articles(
            {article("C1", "医疗资源", "", page("c1.html")), article("C2", "合并症", "", page("c2.html"))});
        // Holding the reply keeps the request open, so the test can check the screen between the
        // switch and the answer.
        later.held = true;
        f.server.queueReply("GET", kPath, later);
        // Showing patient 2 makes the tab ask with patientId 20002.
        Session::current().showOwnPatient(2);

        QVERIFY(tab->newsMutableArray().isEmpty());
        QCOMPARE(tab->tableView()->tableHeaderView(), nullptr);
        QCOMPARE(tab->tableView()->numberOfRowsInSection(0), 0);
        QVERIFY(!Ui::byText(tab->view(), "标题A1"));
        QVERIFY(f.server.waitForHeld("GET", kPath));
        QCOMPARE(f.server.lastRequest("GET", kPath).queryValue("patientId"), "20002");
        // Still empty while the answer is held, so nothing from the previous person appears in
        // between.
        QVERIFY(tab->newsMutableArray().isEmpty());

        QVERIFY(f.server.releaseHeld("GET", kPath));
        QVERIFY(f.settle());
        QCOMPARE(tab->tableView()->tableHeaderView()->findChild<QLabel*>("headerTitle")->text(), "标题C1");
        QCOMPARE(row(0)->model().title, "标题C2");

        f.server.queueReply("GET", kPath, articles({article("D1", "医疗资源", "", "")}));
        // Scrolls back to the top so the same drag counts as a pull.
        tab->tableView()->setContentOffset(QPoint(0, 0));
        testsupport::Finger finger(f.window.get(), QPoint(160, 300));
        finger.moveBy(QPoint(0, 200));
        finger.lift();
        QVERIFY(Ui::waitFor([&] { return f.server.requestCount("GET", kPath) == 3; }));
        QCOMPARE(f.server.lastRequest("GET", kPath).queryValue("patientId"), "20002");
        QVERIFY(f.settle());
    }

    // The previous person's articles, answered after the new person's, are dropped.
    void lateAnswerForThePreviousPersonIsDropped() {
        // Queued first, the held reply is meant for the first person's request. The unheld one
        // answers the request made after the switch.
        testserver::CannedReply late = articles(three());
        late.held = true;
        f.server.queueReply("GET", kPath, late);
        f.server.queueReply("GET", kPath, articles({article("C1", "医疗资源", "", "")}));
        tab = new HealthAdviceVC(f.shownPatient());
        f.show(tab);
        QVERIFY(f.server.waitForHeld("GET", kPath));
        Session::current().showOwnPatient(2);
        QVERIFY(Ui::waitFor([&] { return tab->newsMutableArray().size() == 1; }));
        // The previous person's answer comes only now.
        QVERIFY(f.server.releaseHeld("GET", kPath));
        QVERIFY(f.settle());
        // The first request was for the first person. Only two requests were made, so the late
        // answer triggered no new load.
        QCOMPARE(f.server.requests().first().queryValue("patientId"), "20001");
        QCOMPARE(f.server.requestCount("GET", kPath), 2);
        QCOMPARE(tab->newsMutableArray().size(), 1);
        QCOMPARE(tab->tableView()->tableHeaderView()->findChild<QLabel*>("headerTitle")->text(), "标题C1");
        // A dropped answer raises no toast.
        QVERIFY(Ui::toastText().isEmpty());
    }

    void failedLoadKeepsTheList_data() {
        QTest::addColumn<testserver::CannedReply>("reply");
        QTest::addColumn<QString>("toast");
        // success 0 gives the refusal toast. A status 500 gives the network toast. An articleList
        // that is an object rather than an array counts as a refusal.
        QTest::newRow("refused") << contenttest::raw("{\"success\":0,\"articleList\":[]}") << "用药信息拉取失败";
        QTest::newRow("server error") << testserver::CannedReply::json("{}", 500) << "网络连接失败，请稍后再试";
        QTest::newRow("list of another type")
            << contenttest::raw("{\"success\":1,\"articleList\":{\"id\":\"A1\"}}") << "用药信息拉取失败";
    }
    void failedLoadKeepsTheList() {
        QFETCH(testserver::CannedReply, reply);
        QFETCH(QString, toast);
        open(articles(three()));
        f.server.queueReply("GET", kPath, reply);
        // Calls loadData directly instead of pulling, so only the reply's handling is tested.
        tab->loadData();
        QVERIFY(Ui::waitFor([&] { return f.server.requestCount("GET", kPath) == 2; }));
        QVERIFY(Ui::waitFor([&] { return Ui::toastText() == toast; }));
        // The three earlier articles stay after each failure, with their header and two rows.
        QCOMPARE(tab->newsMutableArray().size(), 3);
        QCOMPARE(tab->tableView()->numberOfRowsInSection(0), 2);
    }

    void tapOpensTheArticlePageWhileTheProgressShows() {
        testserver::CannedReply html{200, "text/html; charset=utf-8",
                                     "<html><body><p>少吃盐，多走路</p></body></html>", 800};
        f.server.setDefaultReply("GET", "/hcms/pages/a2.html", html);
        open(articles(three()));
        // Drops the notices from showing the tab, so only the push's notices remain.
        f.tabBarNotices.clear();
        QVERIFY(Ui::tap(row(0)));
        QVERIFY(f.waitForTop("MDVWebVC"));
        auto* web = qobject_cast<MDVWebVC*>(f.top());
        QCOMPARE(web->webView()->requestedUrl().toString(), page("a2.html"));
        // Opening the page posts exactly one hiddenTabBar.
        QCOMPARE(f.tabBarNotices, QStringList{"hiddenTabBar"});
        // The progress view must be seen with its title before it goes. The long timeouts allow
        // for the web view's own start-up.
        QVERIFY(Ui::waitFor([] { return Ui::progressShown() && Ui::progressTitle() == "加载中..."; }, 30000));
        QVERIFY(Ui::waitFor([] { return !Ui::progressShown(); }, 30000));
        QString text;
        // pagePlainText answers through the callback, so the text is waited for rather than read
        // at once.
        web->webView()->pagePlainText([&](const QString& t) { text = t; });
        QVERIFY(Ui::waitFor([&] { return text.contains("少吃盐"); }, 10000));
        QCOMPARE(qobject_cast<QLabel*>(web->navigationItem()->titleView())->text(), "健康建议");
        QVERIFY(Ui::toastText().isEmpty());

        // Back on the tab, its bar shows again; the header opens the first article.
        f.nav->popViewControllerAnimated(false);
        Ui::processEvents();
        QVERIFY(f.tabBarNotices.contains("notHiddenTabBar"));
        // Returns the table to its top so the header is on screen for the tap.
        tab->tableView()->setContentOffset(QPoint(0, 0));
        Ui::processEvents();
        QVERIFY(Ui::tap(Ui::byName(tab->view(), "headerTap")));
        QVERIFY(f.waitForTop("MDVWebVC"));
        QCOMPARE(qobject_cast<MDVWebVC*>(f.top())->webView()->requestedUrl().toString(), page("a1.html"));
    }

    void pageThatFailsHidesTheProgress() {
        f.server.setDefaultReply("GET", "/hcms/pages/gone.html",
                                 testserver::CannedReply{404, "text/html", "<html>gone</html>", 0});
        open(articles({article("D1", "其他类型", "", "http://127.0.0.1:1/nothing.html"),
                       article("D2", "其他类型", "", page("gone.html"))}));
        // The header's address is tapped; a failed load must end with the network toast and no
        // progress view.
        QVERIFY(Ui::tap(Ui::byName(tab->view(), "headerTap")));
        QVERIFY(f.waitForTop("MDVWebVC"));
        QVERIFY(Ui::waitFor([] { return Ui::toastText() == "网络连接失败，请稍后再试"; }, 30000));
        QVERIFY(!Ui::progressShown());
    }

    // A link that is no web page says so and opens nothing, rather than an empty page.
    void onlyWebAddressesOpen_data() {
        QTest::addColumn<QString>("address");
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("script") << "javascript:alert(1)";
        QTest::newRow("data") << "data:text/html,<b>x</b>";
        QTest::newRow("other scheme") << "ftp://127.0.0.1/a1.html";
        QTest::newRow("no scheme") << "hcms/pages/a1.html";
        QTest::newRow("empty") << "";
    }
    void onlyWebAddressesOpen() {
        QFETCH(QString, address);
        open(articles({article("E1", "其他类型", "", address)}));
        f.tabBarNotices.clear();
        QVERIFY(Ui::tap(Ui::byName(tab->view(), "headerTap")));
        Ui::processEvents(10);
        // The tab stays on top: no page was pushed.
        QCOMPARE(f.top(), tab);
        QCOMPARE(Ui::toastText(), MDVWebVC::invalidAddressText());
        QVERIFY(!Ui::progressShown());
        // No tab-bar notice is posted, because no page was opened.
        QVERIFY(f.tabBarNotices.isEmpty());
    }

    // In the tab shell the last article scrolls into sight above the shell's own bar, and a tap on it opens
    // its page.
    void lastArticleScrollsAboveTheTabBar() {
        QJsonArray list;
        // Eight articles give one header and seven rows, so the last row index is 6.
        for (int i = 0; i < 8; ++i)
            list.append(article(QStringLiteral("F%1").arg(i), "其他类型", "", page(QStringLiteral("f%1.html").arg(i))));
        f.server.queueReply("GET", kPath, articles(list));
        // A 320 by 568 window replaces the fixture's, so the row is measured against the shell's
        // bar at that height.
        f.window = std::make_unique<platform::Window>(QRect(0, 0, 320, 568));
        auto* shell = new HomeTabVC;
        shell->view()->resize(f.window->size());
        tab = new HealthAdviceVC(f.shownPatient());
        QList<LSLTabPrivate> tabs;
        // Five tabs are built, and only "tab_jianyi" holds the advice tab; the others hold empty
        // controllers.
        for (const QString& picture : QStringList{"tab_yinyang", "tab_jianyi", "tab_home", "tab_yongyao", "tab_geren"})
            tabs.append({picture, picture + "_pre",
                         new platform::NavigationController(picture == "tab_jianyi" ? tab : new platform::ViewController)});
        shell->setViewControllers(tabs);
        f.window->setRootViewController(shell);
        f.window->makeKeyAndVisible();
        // Choosing the advice tab is what sends the first load.
        shell->clickTab(Tab::HealthAdvice);
        QVERIFY(f.server.waitForRequest("GET", kPath));
        QVERIFY(f.settle());
        const int last = tab->tableView()->numberOfRowsInSection(0) - 1;
        QCOMPARE(last, 6);
        tab->tableView()->scrollToRowAtIndexPath({0, last}, platform::TableView::ScrollPosition::Bottom);
        Ui::processEvents();
        QWidget* cell = tab->tableView()->cellForRowAtIndexPath({0, last});
        QVERIFY(cell);
        // The row and the shell's bar are both mapped into window coordinates, so their edges can
        // be compared.
        const QRect shown(cell->mapTo(f.window.get(), QPoint(0, 0)), cell->size());
        const QRect bar(shell->bgView()->mapTo(f.window.get(), QPoint(0, 0)), shell->bgView()->size());
        QVERIFY(shell->bgView()->isVisible());
        // The row's last pixel must lie above the bar's first one.
        QVERIFY2(shown.bottom() < bar.top(), qPrintable(QStringLiteral("row ends at %1, bar starts at %2")
                                                            .arg(shown.bottom()).arg(bar.top())));
        QVERIFY(Ui::tap(cell));
        QVERIFY(Ui::waitFor([&] { return qobject_cast<MDVWebVC*>(tab->navigationController()->topViewController()); }));
        QCOMPARE(qobject_cast<MDVWebVC*>(tab->navigationController()->topViewController())->webView()->requestedUrl(),
                 QUrl(page("f7.html")));
    }

    // Setting the address and title before the view loads creates no web view and sends no
    // request, even after events run.
    void addressBeforeTheViewIsNotLoaded() {
        MDVWebVC web;
        web.setUrlString(page("a1.html"));
        web.setTitleStr("官网");
        QCOMPARE(web.titleStr(), "官网");
        QVERIFY(web.webView() == nullptr);
        Ui::processEvents();
        QCOMPARE(f.server.requestCount("GET", "/hcms/pages/a1.html"), 0);
    }
};

// QTEST_MAIN creates a full application, which the widgets and the web view need.
QTEST_MAIN(HealthAdviceTest)

#include "tst_health_advice.moc"
