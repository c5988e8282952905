// A lab value's history and the entry of a new value as a person meets them: the list loaded on every
// appearance and kept when a load fails, the swipe delete, the entry screen that takes only a decimal
// number within the value's range, and "UpdateHealthFile" however the list is left.
#include "core/CDBaseVC.h"
#include "core/YMUIUtil.h"
#include "healthfile/HealthFileScreens.h"
#include "healthfile/labs/HistoryValueListVC.h"
#include "healthfile/labs/InputNumViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/TextField.h"
#include "platform/widgets/SwipeMenuCell.h"
#include "tests/healthfile/file/HealthFileFixture.h"
#include "tests/support/platform/Finger.h"

using healthfiletest::raw;
using testsupport::Ui;

namespace {
// Holds two entries, one value as a JSON number and one as a string. The list shows both with one
// decimal, so 5.24 becomes "5.2" and "12" becomes "12.0". Row 0 is the entry with id "71".
const QByteArray kTwoValues =
    R"({"success":1,"history":[{"id":"71","value":5.24,"updateDate":"2026-11-02"},{"id":"72","value":"12","updateDate":"2026-12-01"}]})";
}

// Each case pushes the list or the entry screen on the fixture's navigation stack. The fixture's
// loopback server answers with replies that are queued before the request they answer.
class LabHistoryTest : public QObject {
    Q_OBJECT
    healthfiletest::HealthFileFixture f;
    // A QPointer reads null once the popped screen is destroyed, so later comparisons such as
    // f.top() == list never touch a dangling object.
    QPointer<HistoryValueListVC> list;
    // Counts updateHealthFile notifications. The observer adds to it for the whole suite, and init
    // sets it back to zero for each case.
    int updates = 0;
    // The object the notification observer is registered under. It lives as long as the test
    // object.
    QObject observer;

    // The list of total cholesterol (type "2") pushed over a plain screen, as the health file opens it.
    void openList(const QByteArray& reply, const QVariantList& handed = {}) {
        // The reply is queued before the push because the list asks for its history as soon as it
        // appears.
        f.server.queueReply("GET", HistoryValueListVC::historyPath(), raw(reply));
        f.show(new CDBaseVC);
        list = new HistoryValueListVC(f.userOne());
        list->setHisTypeStr("2");
        // A caller can hand an array before the load. listShowsTheLoadedHistory hands one entry
        // with id "1" and expects the loaded two to replace it.
        list->setDataArray(handed);
        f.nav->pushViewController(list, false);
        // First waits for the history request, then lets the reply be applied, so callers can read
        // the rows directly.
        QVERIFY(f.server.waitForRequest("GET", HistoryValueListVC::historyPath()));
        QVERIFY(f.settle());
    }

    QStringList rows() {
        QStringList texts;
        // Walks the rows the table reports. A row without a cell gives an empty string, so the
        // count still matches the table.
        for (int r = 0; r < list->myTable()->numberOfRowsInSection(0); ++r) {
            platform::TableViewCell* cell = list->myTable()->cellForRowAtIndexPath(platform::IndexPath{0, r});
            texts.append(cell ? Ui::byName<QLabel>(cell, "valueLabel")->text() + " " +
                                    Ui::byName<QLabel>(cell, "dateLabel")->text()
                              : QString());
        }
        return texts;
    }

    // Null whenever the top screen is not the entry screen. Callers use it both to reach the
    // screen and to check that it is still showing.
    InputNumViewController* entry() { return qobject_cast<InputNumViewController*>(f.top()); }

    // Swipes the row open as a finger does and taps its delete.
    bool swipeDelete(int row) {
        platform::TableViewCell* cell = list->myTable()->cellForRowAtIndexPath(platform::IndexPath{0, row});
        if (!cell)
            return false;
        {
            // The finger presses 100 points right of the cell's center and drags 120 to the left.
            // The block ends the finger's life before events are processed.
            testsupport::Finger finger(f.window.get(), cell->mapTo(f.window.get(), cell->rect().center()) + QPoint(100, 0));
            finger.moveBy(QPoint(-120, 0));
            finger.lift();
        }
        Ui::processEvents();
        auto* swipe = qobject_cast<platform::SwipeMenuCell*>(cell);
        // Returns false instead of tapping when the cell is not a swipe cell or the drag did not
        // open its menu.
        return swipe && !swipe->isMenuHidden() && Ui::tap(swipe->deleteButton());
    }

    void openEntry() {
        // The add button is looked up in the whole navigation view, so it is found on the list's
        // bar.
        QVERIFY(Ui::tap(Ui::byName(f.nav->view(), "addButton")));
        QVERIFY(entry());
        QVERIFY(f.settle());
    }

private slots:
    void initTestCase() {
        f.startSuite();
        // Registered once for the suite, so the count spans cases. init resets it.
        platform::NotificationCenter::defaultCenter().addObserver(&observer, events::updateHealthFile(),
                                                                  [this](const platform::Notification&) { ++updates; });
    }
    void init() {
        f.startCase();
        updates = 0;
    }
    void cleanup() { f.endCase(); }

    void listShowsTheLoadedHistory() {
        openList(kTwoValues, {QVariantMap{{"id", "1"}, {"value", 3}, {"updateDate", "old"}}});
        const testserver::RecordedRequest request = f.server.lastRequest("GET", HistoryValueListVC::historyPath());
        // 20001 is the fixture's first user, whose history is asked for.
        QCOMPARE(request.queryValue("patientId"), "20001");
        QCOMPARE(request.queryValue("type"), "2");
        QCOMPARE(list->navTitle(), "总胆固醇");
        QCOMPARE(rows(), (QStringList{"5.2 2026-11-02", "12.0 2026-12-01"}));
    }

    void aFailedLoadKeepsTheListAndSaysSo_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("toast");
        // Three replies are refused or malformed and give the refusal text. "list of another type"
        // sends history as an object instead of an array. A 500 status gives the network-failure
        // text instead.
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":0,"error":4230})") << YMUIUtil::refusalText();
        QTest::newRow("refused with a list") << 200 << QByteArray(R"({"success":0,"history":[]})")
                                             << YMUIUtil::refusalText();
        QTest::newRow("list of another type") << 200 << QByteArray(R"({"success":1,"history":{"id":"71"}})")
                                              << YMUIUtil::refusalText();
        QTest::newRow("error status") << 500 << QByteArray("oops") << YMUIUtil::networkFailureText();
    }
    void aFailedLoadKeepsTheListAndSaysSo() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, toast);
        openList(kTwoValues);
        // This reply answers the explicit reload. The first load from openList has already filled
        // two rows.
        f.server.queueReply("GET", HistoryValueListVC::historyPath(), testserver::CannedReply::json(body, status));
        list->getHistoryData();
        QVERIFY(Ui::waitFor([&] { return Ui::toastText() == toast; }));
        // Two rows remain, so a failed load leaves the shown list untouched.
        QCOMPARE(rows().size(), 2);
    }

    void swipeDeleteSendsTheDeleteThenReloads() {
        openList(kTwoValues);
        // Both replies are queued before the swipe: the delete, then the reload it triggers, which
        // returns only entry "72".
        f.server.queueReply("DELETE", HistoryValueListVC::deletePath(), raw(R"({"success":1})"));
        f.server.queueReply("GET", HistoryValueListVC::historyPath(),
                            raw(R"({"success":1,"history":[{"id":"72","value":"12","updateDate":"2026-12-01"}]})"));
        QVERIFY(swipeDelete(0));
        QVERIFY(f.server.waitForRequest("DELETE", HistoryValueListVC::deletePath()));
        // Row 0 was the entry with id "71", so that id goes in the delete's query.
        QCOMPARE(f.server.lastRequest("DELETE", HistoryValueListVC::deletePath()).queryValue("id"), "71");
        QVERIFY(Ui::waitFor([&] { return rows() == QStringList{"12.0 2026-12-01"}; }));
        // The opening load plus the reload after the delete.
        QCOMPARE(f.server.requestCount("GET", HistoryValueListVC::historyPath()), 2);
    }

    // A refused delete leaves the value stored: it stays listed and the person is told.
    void aRefusedDeleteKeepsTheRowAndSaysSo() {
        openList(kTwoValues);
        f.server.queueReply("DELETE", HistoryValueListVC::deletePath(), raw(R"({"success":0,"error":4000})"));
        QVERIFY(swipeDelete(0));
        QVERIFY(f.server.waitForRequest("DELETE", HistoryValueListVC::deletePath()));
        QVERIFY(Ui::waitFor([] { return Ui::toastText() == YMUIUtil::refusalText(); }));
        QVERIFY(f.settle());
        QCOMPARE(rows(), (QStringList{"5.2 2026-11-02", "12.0 2026-12-01"}));
        // Still only the opening load: a refused delete triggers no reload.
        QCOMPARE(f.server.requestCount("GET", HistoryValueListVC::historyPath()), 1);
    }

    void anAddedValueIsSentAndTheListReloads() {
        openList(kTwoValues);
        openEntry();
        // The entry screen takes its title from the list's value type "2".
        QCOMPARE(entry()->navTitle(), "总胆固醇");
        auto* field = Ui::byName<platform::TextField>(f.nav->view(), "numTextFiled");
        // The field starts empty and shows placeholder "0". Its unit comes from the value type,
        // and its input hints ask for formatted numbers.
        QCOMPARE(field->text(), "");
        QCOMPARE(field->placeholderText(), "0");
        QCOMPARE(Ui::byName<QLabel>(f.nav->view(), "unitLabel")->text(), "mmol/L");
        QVERIFY(field->inputMethodHints() & Qt::ImhFormattedNumbersOnly);
        QVERIFY(Ui::type(field, "5.6"));
        f.server.queueReply("POST", InputNumViewController::addPath(), raw(R"({"success":1})"));
        f.server.queueReply("GET", HistoryValueListVC::historyPath(), raw(kTwoValues));
        // The count is taken before the tap, so the later wait sees a load beyond the opening one.
        const int loads = f.server.requestCount("GET", HistoryValueListVC::historyPath());
        QVERIFY(Ui::tap(Ui::byName(f.nav->view(), "sureButton")));
        QVERIFY(f.server.waitForRequest("POST", InputNumViewController::addPath()));
        const testserver::RecordedRequest post = f.server.lastRequest("POST", InputNumViewController::addPath());
        QCOMPARE(post.formValue("value"), "5.6");
        QCOMPARE(post.formValue("type"), "2");
        QCOMPARE(post.formValue("patientId"), "20001");
        // Only the length is checked, since the value depends on the current time.
        QCOMPARE(post.formValue("createDate").size(), 14);
        // A successful add pops the entry screen back to the list.
        QVERIFY(Ui::waitFor([&] { return f.top() == list; }));
        QCOMPARE(Ui::toastText(), "资料保存成功");
        QVERIFY(Ui::waitFor([&] { return f.server.requestCount("GET", HistoryValueListVC::historyPath()) > loads; }));
        // Adding a value posts no updateHealthFile. Only leaving the list does.
        QCOMPARE(updates, 0);
    }

    void entryTakesOnlyADecimalWithinRange_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("toast");
        // An empty shown text gives the "enter" prompt. Letters are dropped as they are typed.
        QTest::newRow("letters never reach the field") << "abc" << "" << "请输入总胆固醇数";
        QTest::newRow("letters among digits") << "4x.y2" << "4.2" << "";
        // The second point is dropped and the digits after it are kept: "1.2.3" shows "1.23".
        QTest::newRow("a second point is refused") << "1.2.3" << "1.23" << "";
        // Zero, 120 (over the limit of 50 for this type) and a lone point all pass the filter but
        // get the "enter a correct" prompt. An empty toast means the value is posted.
        QTest::newRow("zero") << "0" << "0" << "请输入正确的总胆固醇数";
        QTest::newRow("beyond what it can be") << "120" << "120" << "请输入正确的总胆固醇数";
        QTest::newRow("a lone point") << "." << "." << "请输入正确的总胆固醇数";
    }
    void entryTakesOnlyADecimalWithinRange() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, toast);
        openList(kTwoValues);
        openEntry();
        auto* field = Ui::byName<platform::TextField>(f.nav->view(), "numTextFiled");
        // The result is not verified because typing rejected characters may not report success.
        Ui::type(field, typed);
        QCOMPARE(field->text(), shown);
        // A default reply answers any number of posts without queuing each one.
        f.server.setDefaultReply("POST", InputNumViewController::addPath(), raw(R"({"success":1})"));
        QVERIFY(Ui::tap(Ui::byName(f.nav->view(), "sureButton")));
        f.settle();
        if (toast.isEmpty()) {
            QVERIFY(f.server.waitForRequest("POST", InputNumViewController::addPath()));
            QCOMPARE(f.server.lastRequest("POST", InputNumViewController::addPath()).formValue("value"), shown);
        } else {
            QCOMPARE(Ui::toastText(), toast);
            QCOMPARE(f.server.requestCount("POST", InputNumViewController::addPath()), 0);
            // A refused value keeps the entry screen on top.
            QVERIFY(entry());
        }
    }

    void aRefusedAddStaysWithTheText() {
        openList(kTwoValues);
        openEntry();
        auto* field = Ui::byName<platform::TextField>(f.nav->view(), "numTextFiled");
        QVERIFY(Ui::type(field, "6.1"));
        f.server.queueReply("POST", InputNumViewController::addPath(), raw(R"({"success":0})"));
        QVERIFY(Ui::tap(Ui::byName(f.nav->view(), "sureButton")));
        QVERIFY(Ui::waitFor([] { return Ui::toastText() == "资料保存失败"; }));
        QVERIFY(entry());
        // After the failure toast the screen stays and keeps the typed text.
        QCOMPARE(field->text(), "6.1");
    }

    // Every value takes its upper limit itself and refuses the least step past it: HbA1c 100, total
    // cholesterol 50, HDL 20, triglycerides 100, fasting glucose 100.
    void eachValueTakesUpToItsLimit_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        // Each value gives two data rows: its limit, which is accepted, and 0.01 past it, which is
        // refused.
        const struct {
            const char* name;
            const char* type;
            const char* limit;
            const char* past;
        } limits[] = {{"糖化血红蛋白", "1", "100", "100.01"},
                      {"总胆固醇", "2", "50", "50.01"},
                      {"高密度脂蛋白", "3", "20", "20.01"},
                      {"甘油三酯", "4", "100", "100.01"},
                      {"空腹血糖", "5", "100", "100.01"}};
        for (const auto& value : limits) {
            const QString name = QString::fromUtf8(value.name);
            // newRow takes a C string, so the built name goes through qPrintable.
            QTest::newRow(qPrintable(name + " at " + value.limit)) << name << value.type << value.limit << true;
            QTest::newRow(qPrintable(name + " past " + value.limit)) << name << value.type << value.past << false;
        }
    }
    void eachValueTakesUpToItsLimit() {
        QFETCH(QString, name);
        QFETCH(QString, type);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        f.show(new CDBaseVC);
        // The entry screen is pushed alone, without the list, and setTypeStr gets the value's
        // name. The test then checks that the matching type number is posted.
        auto* screen = new InputNumViewController(f.userOne());
        screen->setTypeStr(name);
        f.nav->pushViewController(screen, false);
        QVERIFY(f.settle());
        auto* field = Ui::byName<platform::TextField>(f.nav->view(), "numTextFiled");
        QVERIFY(Ui::type(field, typed));
        QCOMPARE(field->text(), typed);
        // A refusal is the default reply because the test only checks whether a post is sent.
        f.server.setDefaultReply("POST", InputNumViewController::addPath(), raw(R"({"success":0})"));
        QVERIFY(Ui::tap(Ui::byName(f.nav->view(), "sureButton")));
        QVERIFY(f.settle());
        if (accepted) {
            QVERIFY(f.server.waitForRequest("POST", InputNumViewController::addPath()));
            const testserver::RecordedRequest post = f.server.lastRequest("POST", InputNumViewController::addPath());
            QCOMPARE(post.formValue("value"), typed);
            QCOMPARE(post.formValue("type"), type);
        } else {
            // The prompt is built from the value's name, such as "请输入正确的" + "总胆固醇" + "数".
            QCOMPARE(Ui::toastText(), "请输入正确的" + name + "数");
            QCOMPARE(f.server.requestCount("POST", InputNumViewController::addPath()), 0);
        }
    }

    void leavingTheListPostsUpdateHealthFile_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("back button") << "back button";
        QTest::newRow("edge swipe") << "edge swipe";
        QTest::newRow("pop by code") << "pop by code";
    }
    void leavingTheListPostsUpdateHealthFile() {
        QFETCH(QString, how);
        openList(kTwoValues);
        // Going to the entry and back first shows that returning to the list posts nothing. The
        // count must stay 0 until the list itself is left.
        openEntry();
        QVERIFY(Ui::tap(Ui::byName(f.nav->view(), "navBackButton")));
        QVERIFY(Ui::waitFor([&] { return f.top() == list; }));
        f.settle();
        QCOMPARE(updates, 0);
        if (how == "back button")
            QVERIFY(Ui::tap(Ui::byName(f.nav->view(), "navBackButton")));
        else if (how == "edge swipe")
            QVERIFY(f.nav->performEdgeSwipe());
        else
            QVERIFY(f.nav->popViewControllerAnimated(true));
        // Each way of leaving posts exactly one notification.
        Ui::processEvents();
        QVERIFY(f.top() != list);
        QCOMPARE(updates, 1);
    }
};

// Creates the application and runs each private slot, feeding each test from its _data function.
QTEST_MAIN(LabHistoryTest)
#include "tst_lab_history.moc"
