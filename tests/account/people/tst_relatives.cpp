// The relatives list, a relative's detail and the nickname as a person meets them: the rows and their
// names (also on reused rows), the shortcuts to adding a relative, texting and calling with a clean number,
// the charts and the meter binding acting for the relative shown, and renaming.
#include "account/Localization.h"
#include "account/relatives/RelativesAndFriendsDetailVC.h"
#include "account/relatives/RelativesAndFriendsListVC.h"
#include "account/relatives/RelativesListCell.h"
#include "account/relatives/UpdateNickNameVC.h"
#include "core/CDBaseVC.h"
#include "core/ScreenRegistry.h"
#include "core/YMUIUtil.h"
#include "measurements/MeasurementScreens.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/TextField.h"
#include "platform/Toast.h"
#include "platform/widgets/TableView.h"
#include "tests/account/people/PeopleFixture.h"

#include <QJsonArray>
#include <QLabel>

using peopletest::json;
using testsupport::Ui;

namespace {

// Stand-ins for the screens of later work, recording what they were told.
class FakeAddRelative : public CDBaseVC, public AddRelativeScreen {
    Q_OBJECT
public:
    // Drives the relatives list and a relative's detail through a person's taps against the
    // fixture's canned server replies, then checks rows, toasts, opened URLs, the requests sent
    // and which screen ends on top. initTestCase registers FakeAddRelative, FakeBinding and
    // FakeChart under the object names the detail and list ask for, so each test can read back the
    // name, type, body or patient id those screens were given. open queues the list reply before
    // creating the list, and openDetail builds on open by tapping the first row. titleOfRow
    // scrolls a row into view before reading its cell, and falls back to "<no row>" when no cell
    // comes back.
    FakeAddRelative() { setObjectName("AddRelativesAndFriendsVC"); }
    void setNameStr(const QString& name) override { nameStr = name; }
    // The "<unset>" default differs from every expected name, including the empty one the "更多"
    // shortcut passes, so a setter that is never called fails the comparison instead of passing by
    // accident.
    QString nameStr = "<unset>";
};

// Keeps the type and body the detail's binding shortcut passes, so the test can check they name
// the relative shown: type "FRIEND" and friendPatientId equal to that relative's patientId.
class FakeBinding : public CDBaseVC, public BindingScreen {
    Q_OBJECT
public:
    FakeBinding() { setObjectName("MDVBindingVC"); }
    void setTypeStr(const QString& type) override { typeStr = type; }
    void setBodyDic(const QVariantMap& body) override { bodyDic = body; }
    QString typeStr;
    QVariantMap bodyDic;
};

class FakeChart : public CDBaseVC, public TrendChartScreen {
    Q_OBJECT
public:
    // Built by the factory registered in initTestCase from the ScreenContext's patient; only the
    // id is kept, which is all the chart test compares.
    explicit FakeChart(const Patient& patient) : patientId(patient.id) { setObjectName("HorizontalViewController"); }
    QString patientId;
};

// Builds one friendList entry; nick is a QJsonValue rather than a string so rows can carry a JSON
// null nickname as well as text, and the phone defaults to a plain 11-digit number unless a test
// needs another.
QJsonObject relative(const QJsonValue& nick, const QString& name, const QString& id, const QString& phone = "13900000000") {
    return QJsonObject{{"nickName", nick}, {"patientName", name}, {"patientId", id}, {"telephone", phone}};
}

// Wraps the entries in a reply with success 1, the shape the list accepts; tests that need
// refusals or odd shapes build their bodies by hand instead.
testserver::CannedReply listReply(const QJsonArray& list) {
    return json({{"success", 1}, {"friendList", list}});
}

} // namespace

class RelativesTest : public QObject {
    Q_OBJECT
    peopletest::PeopleFixture f;
    // Points at the list made by the latest open; cleanup clears it so a test never reaches a
    // previous test's screen.
    RelativesAndFriendsListVC* list = nullptr;

    void open(const testserver::CannedReply& reply) {
        // Queued before the list is created and shown, so the GET the list sends is answered with
        // this reply, and waitForRequest then confirms the list actually asked.
        f.server.queueReply("GET", Relatives::path(), reply);
        list = new RelativesAndFriendsListVC;
        f.show(list);
        QVERIFY(f.server.waitForRequest("GET", Relatives::path()));
        // The fixture settles after the request so the reply has been handled, and rows or toasts
        // exist, before the caller asserts.
        QVERIFY(f.settle());
    }

    QString titleOfRow(int row) {
        platform::TableView* table = list->myTable();
        // ScrollPosition::None with processEvents afterwards brings the row on screen with the
        // least movement, so the cell read is the one laid out for that row, which matters when
        // cells are reused.
        table->scrollToRowAtIndexPath(platform::IndexPath{0, row}, platform::TableView::ScrollPosition::None);
        Ui::processEvents();
        auto* cell = qobject_cast<RelativesListCell*>(table->cellForRowAtIndexPath(platform::IndexPath{0, row}));
        return cell ? cell->titleLbl()->text() : QStringLiteral("<no row>");
    }

    // Opens the detail of the first row of a list with this one relative.
    RelativesAndFriendsDetailVC* openDetail(const QJsonObject& item) {
        open(listReply({item}));
        // Returns nullptr when no cell could be tapped; callers QVERIFY the result.
        if (!Ui::tap(list->myTable()->cellForRowAtIndexPath(platform::IndexPath{0, 0})))
            return nullptr;
        f.waitForTop("RelativesAndFriendsDetailVC");
        // qobject_cast yields nullptr if another screen is on top after the wait, which the
        // caller's QVERIFY catches.
        return qobject_cast<RelativesAndFriendsDetailVC*>(f.top());
    }

private slots:
    void initTestCase() {
        f.startSuite();
        ScreenRegistry::registerScreen("AddRelativesAndFriendsVC", [] { return new FakeAddRelative; });
        ScreenRegistry::registerScreen("MDVBindingVC", [] { return new FakeBinding; });
        // This factory takes the ScreenContext so the chart is built for the patient the detail
        // hands over.
        ScreenRegistry::registerScreen("HorizontalViewController",
                                       [](const ScreenContext& c) { return new FakeChart(c.patient); });
    }
    void init() { f.startCase(); }
    void cleanup() {
        f.endCase();
        // Cleared after the fixture ends the case so the next test starts with no list.
        list = nullptr;
    }

    void listShowsEachRelativesName() {
        // Three kinds of row: a nickname, a null nickname with a patient name, and both empty; the
        // titles show the nickname first, the patient name when the nickname is null, and an empty
        // title when both are empty.
        open(listReply({relative("妈妈", "李秀英", "30003"), relative(QJsonValue::Null, "张三", "30004"),
                        relative("", "", "30005")}));
        // The list request carries the logged-in user's id, 10001 in this fixture, as its userId
        // query value.
        QCOMPARE(f.server.lastRequest("GET", Relatives::path()).queryValue("userId"), "10001");
        QCOMPARE(list->myTable()->numberOfRowsInSection(0), 3);
        QCOMPARE(titleOfRow(0), "妈妈");
        QCOMPARE(titleOfRow(1), "张三");
        QCOMPARE(titleOfRow(2), "");
        // The "更多" shortcut stays on the list even when relatives fill it.
        QVERIFY(Ui::byText(list->view(), "更多"));
    }

    void unusableRepliesLeaveTheList_data() {
        // Each row pairs a reply body and HTTP status with the toast expected; an empty toast
        // means nothing is shown, as for an empty or null list, while a refused reply, a list of
        // the wrong type or items that are not objects give the refusal text and a 500 gives the
        // network failure text.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("toast");
        QTest::newRow("refused") << QByteArray(R"({"success":0,"friendList":[{"nickName":"x"}]})") << 200
                                 << YMUIUtil::refusalText();
        QTest::newRow("empty") << QByteArray(R"({"success":1,"friendList":[]})") << 200 << QString();
        QTest::newRow("no list") << QByteArray(R"({"success":1,"friendList":null})") << 200 << QString();
        QTest::newRow("list a text") << QByteArray(R"({"success":1,"friendList":"x"})") << 200
                                     << YMUIUtil::refusalText();
        QTest::newRow("list a dictionary") << QByteArray(R"({"success":1,"friendList":{"nickName":"x"}})") << 200
                                           << YMUIUtil::refusalText();
        QTest::newRow("items not maps") << QByteArray(R"({"success":1,"friendList":[1,"a",null]})") << 200
                                        << YMUIUtil::refusalText();
        QTest::newRow("server error") << QByteArray("oops") << 500 << YMUIUtil::networkFailureText();
    }
    void unusableRepliesLeaveTheList() {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, toast);
        open(testserver::CannedReply::json(body, status));
        // In every case the table has no rows, including the refused reply whose friendList did
        // carry an entry.
        QCOMPARE(list->myTable()->numberOfRowsInSection(0), 0);
        QCOMPARE(Ui::toastText(), toast);
    }

    // The rows come from peopletest::relativesThatNameNobody; each gives one entry that names
    // nobody, placed between two good ones.
    void relativesThatNameNobodyAreToldNotShown_data() { peopletest::relativesThatNameNobody(); }
    void relativesThatNameNobodyAreToldNotShown() {
        QFETCH(QJsonValue, entry);
        // Counts toasts closed during the load; a count of zero together with the refusal text
        // below means one toast was raised for the list, not one per bad entry replacing the last.
        QSignalSpy toastsReplaced(&platform::Toast::shared(), &platform::Toast::closed);
        open(listReply({relative("妈妈", "李秀英", "30003"), entry, relative("", "张三", "30004")}));
        // The bad entry is dropped and the two good ones close up into rows 0 and 1.
        QCOMPARE(list->myTable()->numberOfRowsInSection(0), 2);
        QCOMPARE(titleOfRow(0), "妈妈");
        QCOMPARE(titleOfRow(1), "张三");
        // Told once for the whole list.
        QCOMPARE(Ui::toastText(), YMUIUtil::refusalText());
        QCOMPARE(toastsReplaced.count(), 0);
        // The second row is the second relative's.
        QVERIFY(Ui::tap(list->myTable()->cellForRowAtIndexPath(platform::IndexPath{0, 1})));
        QVERIFY(f.waitForTop("RelativesAndFriendsDetailVC"));
        QCOMPARE(qobject_cast<RelativesAndFriendsDetailVC*>(f.top())->patient().id, "30004");
    }

    void reusedRowsAlwaysShowTheirOwnName() {
        QJsonArray items;
        // Thirty relatives: odd indexes have a nickname such as "昵称29", even indexes an empty one,
        // so their rows fall back to the patient name, for example "姓名14".
        for (int i = 0; i < 30; ++i)
            items.append(relative(i % 2 ? QJsonValue(QStringLiteral("昵称%1").arg(i)) : QJsonValue(""),
                                  QStringLiteral("姓名%1").arg(i), QString::number(40000 + i)));
        open(listReply(items));
        // Rows far apart in this order force the table to scroll across the list, so cells are
        // reused for rows other than the one they first showed.
        for (int i : {29, 0, 14, 28, 1}) {
            const QString expected = i % 2 ? QStringLiteral("昵称%1").arg(i) : QStringLiteral("姓名%1").arg(i);
            QCOMPARE(titleOfRow(i), expected);
        }
        // After the jumps, every visible cell must show the title for the row indexPathForCell
        // reports, not a title left from an earlier row.
        for (platform::TableViewCell* cell : list->myTable()->visibleCells()) {
            const int row = list->myTable()->indexPathForCell(cell)->row;
            QCOMPARE(qobject_cast<RelativesListCell*>(cell)->titleLbl()->text(),
                     row % 2 ? QStringLiteral("昵称%1").arg(row) : QStringLiteral("姓名%1").arg(row));
        }
    }

    void shortcutsOpenAddingWithAName_data() {
        QTest::addColumn<QString>("shortcut");
        // The three named shortcuts pass their own text as the name for adding, while "更多" passes
        // an empty name.
        QTest::addColumn<QString>("name");
        QTest::newRow("妈妈") << "妈妈" << "妈妈";
        QTest::newRow("爷爷") << "爷爷" << "爷爷";
        QTest::newRow("外公") << "外公" << "外公";
        QTest::newRow("更多") << "更多" << "";
    }
    void shortcutsOpenAddingWithAName() {
        QFETCH(QString, shortcut);
        QFETCH(QString, name);
        // An empty list leaves only the shortcuts to tap.
        open(listReply({}));
        QVERIFY(Ui::tapText(list->view(), shortcut));
        QVERIFY(f.waitForTop("AddRelativesAndFriendsVC"));
        QCOMPARE(qobject_cast<FakeAddRelative*>(f.top())->nameStr, name);
    }

    void detailShowsTheNickname_data() {
        QTest::addColumn<QJsonValue>("nick");
        QTest::addColumn<QString>("shown");
        QTest::newRow("nickname") << QJsonValue("妈妈") << "妈妈";
        // A null nickname shows as an empty name on the detail, unlike the list row, which falls
        // back to the patient name.
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "";
    }
    void detailShowsTheNickname() {
        QFETCH(QJsonValue, nick);
        QFETCH(QString, shown);
        RelativesAndFriendsDetailVC* detail = openDetail(relative(nick, "李秀英", "30003"));
        QVERIFY(detail);
        QCOMPARE(detail->nameLbl()->text(), shown);
        // The detail hides the navigation bar and going back shows it again on the list.
        QVERIFY(f.nav->isNavigationBarHidden());
        QVERIFY(Ui::tap(Ui::byName(detail->view(), "backButton")));
        QVERIFY(f.waitForTop("RelativesAndFriendsListVC"));
        QVERIFY(!f.nav->isNavigationBarHidden());
    }

    void textAndCallGetAClearNumber_data() {
        QTest::addColumn<QString>("telephone");
        QTest::addColumn<QString>("number");
        // The number is cleaned before building the URLs: " +86 139-0000-0000 " keeps its leading
        // plus and loses the spaces and dashes, "139;x=1&body=hi/../+5" keeps only its digits
        // "13915" because the plus is not at the start, "139+00" becomes "13900", and an empty
        // number gives a bare "sms:" and "tel:".
        QTest::newRow("plain") << "13900000000" << "13900000000";
        QTest::newRow("spaced with country") << " +86 139-0000-0000 " << "+8613900000000";
        QTest::newRow("injected") << "139;x=1&body=hi/../+5" << "13915";
        QTest::newRow("plus inside") << "139+00" << "13900";
        QTest::newRow("none") << "" << "";
    }
    void textAndCallGetAClearNumber() {
        QFETCH(QString, telephone);
        QFETCH(QString, number);
        RelativesAndFriendsDetailVC* detail = openDetail(relative("妈妈", "李秀英", "30003", telephone));
        QVERIFY(detail);
        QVERIFY(Ui::tap(Ui::byName(detail->view(), "messageButton")));
        // The last URL the application opened is compared, so the message and phone taps are each
        // checked right after they happen.
        QCOMPARE(platform::Application::shared().openedURLs().last(), QUrl("sms:" + number));
        QVERIFY(Ui::tap(Ui::byName(detail->view(), "phoneButton")));
        QCOMPARE(platform::Application::shared().openedURLs().last(), QUrl("tel:" + number));
    }

    void chartsAndBindingActForTheRelativeShown() {
        RelativesAndFriendsDetailVC* detail = openDetail(relative("妈妈", "李秀英", "30003"));
        QVERIFY(detail);
        QVERIFY(Ui::tapText(detail->view(), "设备绑定"));
        QVERIFY(f.waitForTop("MDVBindingVC"));
        auto* binding = qobject_cast<FakeBinding*>(f.top());
        QCOMPARE(binding->typeStr, "FRIEND");
        QCOMPARE(binding->bodyDic.value("friendPatientId").toString(), "30003");
        // Popped without animation so the detail is back on top before its charts shortcut is
        // tapped.
        f.nav->popViewControllerAnimated(false);
        QVERIFY(f.waitForTop("RelativesAndFriendsDetailVC"));

        QVERIFY(Ui::tapText(detail->view(), "测量数据"));
        // The charts are presented modally inside their own navigation controller rather than
        // pushed on the detail's stack, so the chart is that controller's top screen.
        auto* chartNav = qobject_cast<platform::NavigationController*>(detail->presentedViewController());
        QVERIFY(chartNav);
        auto* chart = qobject_cast<FakeChart*>(chartNav->topViewController());
        QVERIFY(chart);
        QCOMPARE(chart->patientId, "30003");
        detail->dismissViewController(false);
    }

    void renamingARelative_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("backAtRoot");
        // Quotes, an ampersand and an equals sign, then 200 copies of one character, must arrive
        // as friendUserName exactly as typed; a refused save keeps the person on the nickname
        // screen.
        QTest::newRow("saved") << "老妈 & \"阿姨\"='x'" << QByteArray(R"({"success":1})")
                               << Localization::text("昵称更新成功") << true;
        QTest::newRow("long") << QString(200, QChar(0x5B57)) << QByteArray(R"({"success":1})")
                              << Localization::text("昵称更新成功") << true;
        QTest::newRow("refused") << "老妈" << QByteArray(R"({"success":0})") << Localization::text("昵称更新失败")
                                 << false;
    }
    void renamingARelative() {
        QFETCH(QString, typed);
        QFETCH(QByteArray, reply);
        QFETCH(QString, toast);
        QFETCH(bool, backAtRoot);
        RelativesAndFriendsDetailVC* detail = openDetail(relative("妈妈", "李秀英", "30003"));
        QVERIFY(detail);
        QVERIFY(Ui::tapText(detail->view(), "备注昵称"));
        QVERIFY(f.waitForTop("UpdateNickNameVC"));
        auto* nickname = qobject_cast<UpdateNickNameVC*>(f.top());
        // The field opens with the current nickname filled in.
        QCOMPARE(nickname->numTextFiled()->text(), "妈妈");

        nickname->numTextFiled()->clear();
        QVERIFY(Ui::tap(nickname->sureButton()));
        QCOMPARE(Ui::toastText(), Localization::text("请输入昵称"));
        // An empty nickname is refused on the device with a toast, and no PUT reaches the server.
        QCOMPARE(f.server.requestCount("PUT", UpdateNickNameVC::nicknamePath()), 0);
        YMUIUtil::getInstance().closeView(); // the person waits for the message to go

        // Queued before the nickname is typed and confirmed, so the PUT that follows is answered
        // with this row's reply.
        f.server.queueReply("PUT", UpdateNickNameVC::nicknamePath(), peopletest::raw(reply));
        QVERIFY(Ui::type(nickname->numTextFiled(), typed));
        QVERIFY(Ui::tap(nickname->sureButton()));
        QVERIFY(f.server.waitForRequest("PUT", UpdateNickNameVC::nicknamePath()));
        const testserver::RecordedRequest sent = f.server.lastRequest("PUT", UpdateNickNameVC::nicknamePath());
        // The form names the user, the relative shown and the new nickname.
        QCOMPARE(sent.formValue("userId"), "10001");
        QCOMPARE(sent.formValue("friendPatientId"), "30003");
        QCOMPARE(sent.formValue("friendUserName"), typed);
        QVERIFY(f.settle());
        // The toast follows the reply, so the test waits for it instead of reading it at once.
        QVERIFY(Ui::waitFor([&] { return Ui::toastText() == toast; }));
        // A saved nickname returns the person to the list at the root; a refused one leaves the
        // nickname screen on top.
        if (backAtRoot)
            QVERIFY(f.waitForTop("RelativesAndFriendsListVC"));
        else
            QCOMPARE(f.top(), nickname);
    }
};

QTEST_MAIN(RelativesTest)
#include "tst_relatives.moc"
