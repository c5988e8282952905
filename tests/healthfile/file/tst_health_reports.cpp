// The monthly reports as a person meets them: reached from the health file's button, listed by name, each
// opening its page in the in-app web view, and only web addresses opened.
#include "core/YMUIUtil.h"
#include "healthfile/reports/HealthReportViewController.h"
#include "healthfile/reports/HealthReportWebVC.h"
#include "platform/NavigationBar.h"
#include "platform/Toast.h"
#include "tests/healthfile/file/HealthFileFixture.h"

#include <QApplication>
#include <QJsonArray>
#include <QSignalSpy>

using healthfiletest::raw;
using testsupport::Ui;

// Opens the monthly report list from the health file and checks what its rows show, which
// addresses open, and how empty, broken or mixed lists are told.
class HealthReportsTest : public QObject {
    Q_OBJECT
    healthfiletest::HealthFileFixture f;

    // Builds a list of two entries for one address, the second with a null name, which still
    // becomes a row.
    QByteArray reports(const QString& url) {
        return QJsonDocument(QJsonObject{{"success", 1},
                                         {"monthReportList", QJsonArray{QJsonObject{{"name", "2026年11月健康报告"},
                                                                                    {"url", url}},
                                                                        QJsonObject{{"name", QJsonValue::Null},
                                                                                    {"url", url}}}}})
            .toJson(QJsonDocument::Compact);
    }

    // Opens the file with a bare record, queues the list reply and taps the tree's saveButton,
    // which leads to the report list; returns null if the tap fails or the top screen is not the
    // list.
    HealthReportViewController* openList(const QByteArray& reply) {
        f.open(raw(R"({"success":1})"));
        f.server.queueReply("GET", HealthReportViewController::reportsPath(), raw(reply));
        if (!Ui::tap(f.tree()->saveButton()))
            return nullptr;
        f.settle();
        return qobject_cast<HealthReportViewController*>(f.top());
    }

    // The names of the rows the person sees.
    static QStringList shownNames(HealthReportViewController* list) {
        QStringList names;
        // A row whose cell comes back null is listed as <no row>, so a missing cell fails the
        // comparison instead of shortening the list.
        for (int row = 0; row < list->myTable()->numberOfRowsInSection(0); ++row) {
            platform::TableViewCell* cell = list->myTable()->cellForRowAtIndexPath(platform::IndexPath{0, row});
            names << (cell ? cell->textLabel()->text() : QStringLiteral("<no row>"));
        }
        return names;
    }

    // Taps the row's text label and fails if the row has no cell.
    bool tapReport(HealthReportViewController* list, int row) {
        platform::TableViewCell* cell = list->myTable()->cellForRowAtIndexPath(platform::IndexPath{0, row});
        return cell && Ui::tap(cell->textLabel());
    }

private slots:
    void initTestCase() { f.startSuite(); }
    void init() { f.startCase(); }
    void cleanup() { f.endCase(); }

    void aReportOpensInTheWebView() {
        // The report page is served by the test server itself, so its load can be awaited.
        const QString url = f.server.baseUrl() + "/hcms/reports/202611.html";
        f.server.setDefaultReply("GET", "/hcms/reports/202611.html",
                                 testserver::CannedReply{200, "text/html; charset=utf-8", "<html><body>report</body></html>"});
        HealthReportViewController* list = openList(reports(url));
        QVERIFY(list);
        QCOMPARE(f.server.lastRequest("GET", HealthReportViewController::reportsPath()).queryValue("patientId"), "20001");
        // Both entries become rows, the null-named one included.
        QCOMPARE(list->myTable()->numberOfRowsInSection(0), 2);
        QVERIFY(Ui::byText(list->view(), "2026年11月健康报告"));

        QVERIFY(tapReport(list, 0));
        auto* page = qobject_cast<HealthReportWebVC*>(f.top());
        QVERIFY(page);
        // The page opens the list entry's address as given and titles itself 健康报告.
        QCOMPARE(page->webView()->requestedUrl(), QUrl(url));
        QCOMPARE(page->titleStr(), "健康报告");
        // The navigation bar is hidden while the page is shown.
        QVERIFY(f.nav->isNavigationBarHidden());
        // The page load and its progress indicator get 30 seconds, longer than the other waits
        // here.
        QVERIFY(f.server.waitForRequest("GET", "/hcms/reports/202611.html", 30000));
        QVERIFY(Ui::waitFor([] { return !Ui::progressShown(); }, 30000));

        // Back to the list: the bar shows again and the list is not asked for again.
        QVERIFY(Ui::tap(Ui::byName(page->view(), "reportBackButton")));
        QVERIFY(Ui::waitFor([&] { return f.top() == list; }));
        QVERIFY(!f.nav->isNavigationBarHidden());
        // Only one list request is made: going back reuses the list already loaded.
        QCOMPARE(f.server.requestCount("GET", HealthReportViewController::reportsPath()), 1);
    }

    void onlyWebAddressesOpen_data() {
        QTest::addColumn<QString>("url");
        // A file path, a script, an ftp address and a relative path are each refused: the list
        // stays on top and the toast says 报告地址无效.
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("script") << "javascript:alert(1)";
        QTest::newRow("other scheme") << "ftp://example.com/r.html";
        QTest::newRow("no scheme") << "reports/202611.html";
    }
    void onlyWebAddressesOpen() {
        QFETCH(QString, url);
        HealthReportViewController* list = openList(reports(url));
        QVERIFY(list);
        QVERIFY(tapReport(list, 0));
        Ui::processEvents();
        QCOMPARE(f.top(), list);
        QCOMPARE(Ui::toastText(), "报告地址无效");
    }

    void reportsWithoutAnAddressAreToldNotShown_data() {
        QTest::addColumn<QJsonValue>("entry");
        QTest::newRow("no address") << QJsonValue(QJsonObject{{"name", "2026年10月健康报告"}});
        QTest::newRow("empty address") << QJsonValue(QJsonObject{{"name", "2026年10月健康报告"}, {"url", ""}});
        QTest::newRow("null address")
            << QJsonValue(QJsonObject{{"name", "2026年10月健康报告"}, {"url", QJsonValue::Null}});
        QTest::newRow("not a dictionary") << QJsonValue("2026年10月健康报告");
    }
    void reportsWithoutAnAddressAreToldNotShown() {
        QFETCH(QJsonValue, entry);
        const QString base = f.server.baseUrl() + "/hcms/reports/";
        // Five entries: two good reports around the row's broken entry, a bare number and a null.
        const QJsonArray list{QJsonObject{{"name", "2026年11月健康报告"}, {"url", base + "202611.html"}}, entry, 5,
                              QJsonValue::Null, QJsonObject{{"name", "2026年9月健康报告"}, {"url", base + "202609.html"}}};
        f.open(raw(R"({"success":1})"));
        f.server.queueReply("GET", HealthReportViewController::reportsPath(),
                            raw(QJsonDocument(QJsonObject{{"success", 1}, {"monthReportList", list}})
                                    .toJson(QJsonDocument::Compact)));
        // Counts toasts closed during the load; a count of none means one toast was shown for the
        // whole list, not one per bad entry.
        QSignalSpy toastsReplaced(&platform::Toast::shared(), &platform::Toast::closed);
        QVERIFY(Ui::tap(f.tree()->saveButton()));
        QVERIFY(f.settle());
        auto* reports = qobject_cast<HealthReportViewController*>(f.top());
        QVERIFY(reports);
        // Only the two entries with usable addresses become rows, in their order.
        QCOMPARE(shownNames(reports), (QStringList{"2026年11月健康报告", "2026年9月健康报告"}));
        // Told once for the whole list.
        QCOMPARE(Ui::toastText(), YMUIUtil::refusalText());
        QCOMPARE(toastsReplaced.count(), 0);
    }

    // The server answers nothing twice: each time the person is told, and no list is made of it.
    void anEmptyBodyIsToldEveryTime() {
        f.open(raw(R"({"success":1})"));
        for (int visit = 0; visit < 2; ++visit) {
            // An empty body with a 200 status and a JSON content type.
            f.server.queueReply("GET", HealthReportViewController::reportsPath(), testserver::CannedReply{200, "application/json", "", 0});
            // Closes any earlier toast so the check below reads the one this visit raises.
            platform::Toast::shared().close();
            QVERIFY(Ui::tap(f.tree()->saveButton()));
            QVERIFY(f.settle());
            // Each visit asks the server again rather than reusing the earlier empty answer.
            QCOMPARE(f.server.requestCount("GET", HealthReportViewController::reportsPath()), visit + 1);
            auto* reports = qobject_cast<HealthReportViewController*>(f.top());
            QVERIFY(reports);
            QCOMPARE(Ui::toastText(), YMUIUtil::networkFailureText());
            // The list screen is still pushed, with no rows.
            QCOMPARE(reports->myTable()->numberOfRowsInSection(0), 0);
            platform::Toast::shared().close();
            QVERIFY(Ui::tap(Ui::byName(f.nav->view(), "navBackButton")));
            QVERIFY(Ui::waitFor([&] { return f.top() == f.screen; }));
        }
    }

    void aFailedListSaysSo_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("toast");
        // A 502 gives the network failure text; a success of 0 and a list sent as an object both
        // give the refusal text.
        QTest::newRow("server error") << 502 << QByteArray("x") << YMUIUtil::networkFailureText();
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":0,"monthReportList":[]})")
                                 << YMUIUtil::refusalText();
        QTest::newRow("list of another type")
            << 200 << QByteArray(R"({"success":1,"monthReportList":{"name":"2026年11月健康报告"}})")
            << YMUIUtil::refusalText();
    }
    void aFailedListSaysSo() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, toast);
        f.open(raw(R"({"success":1})"));
        f.server.queueReply("GET", HealthReportViewController::reportsPath(), testserver::CannedReply::json(body, status));
        QVERIFY(Ui::tap(f.tree()->saveButton()));
        QVERIFY(Ui::waitFor([&] { return Ui::toastText() == toast; }));
        auto* list = qobject_cast<HealthReportViewController*>(f.top());
        QVERIFY(list);
        // Unlike a failed history load, a failed list still leaves the empty list screen on top.
        QCOMPARE(list->myTable()->numberOfRowsInSection(0), 0);
    }
};

QTEST_MAIN(HealthReportsTest)

#include "tst_health_reports.moc"
