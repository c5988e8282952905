// The person switcher as a person meets it: the overlay and its grid of people, the check mark on the
// person shown, and a pick that makes the whole application act for the picked person at once: the record
// rewritten, the previous person's readings gone and the new person's asked, the day's reminders and the
// meal energy asked again.
#include "tests/measurements/home/HomeFixture.h"
#include "core/Session.h"

#include "core/YMUIUtil.h"
#include "core/reminders/TodaysReminders.h"
#include "measurements/home/LCGridElement.h"
#include "measurements/home/MyPageControl.h"
#include "measurements/home/PersonSwitcher.h"
#include "platform/ImageView.h"
#include "platform/Toast.h"
#include "platform/widgets/ScrollView.h"

#include <QTextDocumentFragment>

using hometest::bp;
using hometest::bpList;
using hometest::json;
using testserver::CannedReply;
using testsupport::Ui;

namespace {

// Request paths, ending at the query, that the tests below pass to queueReply, waitForRequest,
// requestCount and lastRequest.
const QString kFriends = QStringLiteral("friends?");
const QString kEnergy = QStringLiteral("nes2/mealEnergy?");
const QString kReminders = QStringLiteral("drugs/patientDrugs/reminders?");

// Builds one friendList entry; nickName is a QJsonValue so a case can send null, headImgUrl is
// always empty and patientName defaults to empty.
QJsonObject relative(const QJsonValue& nickName, const QString& patientId, const QString& patientName = "") {
    return {{"nickName", nickName}, {"patientId", patientId}, {"patientName", patientName}, {"headImgUrl", ""}};
}

// Wraps a relative list in a successful friends reply, with success set to 1.
CannedReply friends(const QJsonArray& list) { return json({{"success", 1}, {"friendList", list}}); }

// The second relative has a null nickname and an empty patientName; theOverlayListsEveryPerson
// shows it under the placeholder label "暂无".
const QJsonArray kTwoRelatives{relative("妈妈", "30003", "李秀英"), relative(QJsonValue::Null, "30004", "")};

} // namespace

// Drives the home screen's person switcher through HomeFixture; each server reply a step needs is
// queued before the tap that causes the request.
class PersonSwitcherTest : public QObject {
    Q_OBJECT
    hometest::HomeFixture f;

    // Only usable after f.open, which sets f.home.
    PersonSwitcher* switcher() const { return f.home->switcher(); }

    // Taps the title and waits for the grid of this relative list.
    void openSwitcher(const CannedReply& reply) {
        // The reply must be queued before the tap, because the tap itself sends the friends
        // request. The overlay is open at once, before the request is seen, and settle lets the
        // grid be built from the reply.
        f.server.queueReply("GET", kFriends, reply);
        QVERIFY(f.tap("userControl"));
        QVERIFY(switcher()->isOpen());
        QVERIFY(f.server.waitForRequest("GET", kFriends));
        QVERIFY(f.settle());
    }

    // Empty when no grid was built, as after an unusable list, so names() and checked() then
    // return empty lists.
    QList<LCGridElement*> cells() const { return switcher()->grid() ? switcher()->grid()->elements() : QList<LCGridElement*>(); }

    QStringList names() const {
        QStringList list;
        for (LCGridElement* cell : cells())
            list << cell->data().labelName;
        return list;
    }

    // Labels of the cells whose check image is visible; every case expects exactly one.
    QStringList checked() const {
        QStringList list;
        for (LCGridElement* cell : cells())
            if (!cell->checkImage()->isHidden())
                list << cell->data().labelName;
        return list;
    }

    // Taps the first cell whose label equals name, and returns false when no label matches.
    bool pick(const QString& name) {
        for (LCGridElement* cell : cells()) {
            if (cell->data().labelName != name)
                continue;
            // The cell may lie on a later page.
            const int page = cell->x() / switcher()->grid()->width();
            // The page is the cell's x divided by the grid width, by integer division. With a grid
            // 375 wide, a cell at x 400 is on page 1, so the offset becomes 375 and the cell is in
            // view for the tap.
            switcher()->grid()->scrollView()->setContentOffset(QPoint(page * switcher()->grid()->width(), 0));
            // Lets the new offset take effect before the tap.
            Ui::processEvents();
            return Ui::tap(cell);
        }
        return false;
    }

    // A running total of GETs to a path; cases read it before an action and compare after, since
    // f.open has already sent some.
    int requests(const QString& path) const { return f.server.requestCount("GET", path); }

private slots:
    void initTestCase() {
        // The title registered here is what moreOpensAddingARelative later finds on the pushed
        // screen.
        f.startSuite();
        // As the account part registers it.
        ScreenRegistry::registerScreen("AddRelativesAndFriendsVC", {"亲情账号", false, {}});
    }
    void init() {
        f.startCase();
        // The reminders object is shared across cases, so its loaded day is cleared to keep one
        // case's state out of the next.
        TodaysReminders::shared().forgetLoadedDay();
    }
    void cleanup() { f.endCase(); }

    void theOverlayListsEveryPerson() {
        f.open(bpList({}));
        openSwitcher(friends(kTwoRelatives));
        // The friends request carries the account's userId, 10001.
        QCOMPARE(f.server.lastRequest("GET", kFriends).queryValue("userId"), "10001");
        // The title is looked up on the overlay's window, the lower text on the overlay itself.
        QVERIFY(Ui::byText(switcher()->overlay()->window(), "请选择用户"));
        QVERIFY(Ui::byText(switcher()->overlay(), "快速关注"));
        // Order: the account's two own users, the relatives in list order, and the "更多" cell last.
        QCOMPARE(names(), QStringList({"用户一", "用户二", "妈妈", "暂无", "更多"}));
        QCOMPARE(checked(), QStringList({"用户一"}));
        // Five cells fit on one page, so no page indicator is made.
        QVERIFY(!switcher()->grid()->pageControl());
        // Every cell, and so its mark, lies clear of the title and of the texts below the grid.
        QWidget* window = switcher()->overlay()->window();
        // Maps each widget into window coordinates, so frames of widgets with different parents
        // can be compared.
        const auto frameOf = [window](QWidget* w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };
        QWidget* title = Ui::byText(window, "请选择用户");
        QVERIFY(title);
        for (LCGridElement* cell : cells()) {
            // The check image is tested on its own as well, since the mark may reach beyond its
            // cell.
            for (QWidget* part : {static_cast<QWidget*>(cell), static_cast<QWidget*>(cell->checkImage())}) {
                QVERIFY2(!frameOf(part).intersects(frameOf(title)), qPrintable(cell->data().labelName));
                QVERIFY(frameOf(part).bottom() < frameOf(Ui::byText(switcher()->overlay(), "快速关注")).top());
            }
        }

        // A tap on the dimmed area closes it without a pick.
        QVERIFY(Ui::tap(Ui::byText(switcher()->overlay(), "快速关注")));
        // Lets the close take effect before isOpen is read.
        Ui::processEvents();
        QVERIFY(!switcher()->isOpen());
        // Closing without a pick leaves the record on the account's first user.
        QCOMPARE(UserModel::getInstance().value("patientId1"), "20001");
    }

    void gridPages_data() {
        QTest::addColumn<int>("relatives");
        // Counts of cells, each three more than the relatives: 3 cells get no indicator, 6 also
        // none, 7 get two pages and 14 get three.
        QTest::addColumn<int>("pages"); // 0: no page indicator
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("three fill one page") << 3 << 0;
        QTest::newRow("four need two") << 4 << 2;
        QTest::newRow("eleven need three") << 11 << 3;
    }
    void gridPages() {
        QFETCH(int, relatives);
        QFETCH(int, pages);
        QJsonArray list;
        for (int i = 0; i < relatives; ++i)
            list.append(relative(QString("亲友%1").arg(i), QString::number(30010 + i)));
        f.open(bpList({}));
        openSwitcher(friends(list));
        // Three cells on top of the relatives: the two own users and the last cell.
        QCOMPARE(cells().size(), relatives + 3);
        MyPageControl* indicator = switcher()->grid()->pageControl();
        QCOMPARE(indicator ? indicator->numberOfPages() : 0, pages);
        QCOMPARE(cells().last()->data().labelName, "更多");
    }

    void unusableRelativeListsShowNoGrid_data() {
        QTest::addColumn<CannedReply>("reply");
        QTest::addColumn<QString>("toast");
        // A refused reply, and a friendList that is an object rather than an array, show the
        // refusal text; an HTTP 500 shows the network message.
        QTest::newRow("refused") << json({{"success", 0}}) << YMUIUtil::refusalText();
        QTest::newRow("list a dictionary") << json({{"success", 1}, {"friendList", QJsonObject{{"nickName", "x"}}}})
                                           << YMUIUtil::refusalText();
        QTest::newRow("server error") << CannedReply::json("x", 500) << "网络连接失败，请稍后再试";
    }
    void unusableRelativeListsShowNoGrid() {
        QFETCH(CannedReply, reply);
        QFETCH(QString, toast);
        f.open(bpList({}));
        openSwitcher(reply);
        // Even with no grid the overlay stays open.
        QVERIFY(switcher()->isOpen());
        QVERIFY(!switcher()->grid());
        QCOMPARE(Ui::toastText(), toast);
    }

    void relativesThatNameNobodyAreToldNotShown_data() {
        QTest::addColumn<QJsonValue>("entry");
        // Rows that name no patient: a missing, empty or null patientId, and entries that are not
        // objects at all.
        QTest::newRow("no patient id") << QJsonValue(QJsonObject{{"nickName", "无号"}, {"patientName", "无号"}});
        QTest::newRow("empty patient id") << QJsonValue(relative("无号", ""));
        QTest::newRow("null patient id") << QJsonValue(QJsonObject{{"nickName", "无号"}, {"patientId", QJsonValue::Null}});
        QTest::newRow("a number") << QJsonValue(5);
        QTest::newRow("a text") << QJsonValue("无号");
        QTest::newRow("null") << QJsonValue(QJsonValue::Null);
    }
    void relativesThatNameNobodyAreToldNotShown() {
        QFETCH(QJsonValue, entry);
        f.open(bpList({}));
        // Closing any earlier toast before spying means a later closed signal can only come from a
        // second toast replacing the first.
        platform::Toast::shared().close();
        QSignalSpy toastsReplaced(&platform::Toast::shared(), &platform::Toast::closed);
        // The bad entry sits between two usable relatives; the last has an empty nickname, so its
        // label comes from patientName.
        openSwitcher(friends({relative("妈妈", "30003"), entry, relative("", "30005", "李四")}));
        QCOMPARE(names(), QStringList({"用户一", "用户二", "妈妈", "李四", "更多"}));
        // Told once for the whole list.
        QCOMPARE(Ui::toastText(), YMUIUtil::refusalText());
        // No close, so no second toast replaced the list's one.
        QCOMPARE(toastsReplaced.count(), 0);
        // The item after the left-out entry picks its own relative.
        QVERIFY(pick("李四"));
        // The cell after the dropped entry must select 30005 and not a neighbour's id.
        QCOMPARE(Session::current().shownPatient().id, "30005");
    }

    void thePersonShownIsMarkedByPatientId() {
        // The record shows user two under a name that is no item's label.
        Session::current().showOwnPatient(2);
        f.open(bpList({}));
        openSwitcher(friends(kTwoRelatives));
        QCOMPARE(checked(), QStringList({"用户二"}));
        // Closes the overlay before the shown person changes.
        switcher()->touchBack();
        // A relative whose name equals another's is still told apart by its id.
        Session::current().showRelative(relative("妈妈", "30003").toVariantMap());
        QVERIFY(f.settle()); // the home asks for the relative's readings
        // Both relatives share a nickname; only the second, whose id 30003 is the one shown, may
        // be marked.
        openSwitcher(friends({relative("妈妈", "30009"), relative("妈妈", "30003")}));
        QCOMPARE(checked(), QStringList({"妈妈"}));
        // Index 3 is the second relative, after the two own users, so the mark follows the id and
        // not the first matching name.
        QCOMPARE(cells().at(3)->checkImage()->isHidden(), false);
    }

    void aPickActsForThePickedPerson_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("patientId");
        QTest::addColumn<QString>("title");
        QTest::newRow("user two") << "用户二" << "20002" << "用户二";
        QTest::newRow("relative") << "妈妈" << "30003" << "妈妈";
        QTest::newRow("relative without a nickname") << "李四" << "30005" << "李四";
        // A relative with neither nickname nor patientName gets the placeholder label in the grid
        // but an empty title.
        QTest::newRow("relative without any name") << "暂无" << "30004" << "";
    }
    void aPickActsForThePickedPerson() {
        QFETCH(QString, item);
        QFETCH(QString, patientId);
        QFETCH(QString, title);
        // One reading for the first person puts a systolic figure on screen, so the case can see
        // it cleared by the pick.
        f.open(bpList({bp("2026-12-10 07:00:00", 150, 95, 88, 2)}));
        QCOMPARE(f.text("systolicNum"), "150");
        openSwitcher(friends({relative("妈妈", "30003"), relative(QJsonValue::Null, "30004"),
                              relative("", "30005", "李四")}));
        // Counted before the pick, because opening has already asked for both.
        const int energyBefore = requests(kEnergy);
        const int remindersBefore = requests(kReminders);
        // The new person's list answers late: until then nothing of the previous person stays.
        f.server.queueReply("GET", Readings::kBloodPressurePath,
                            CannedReply{200, "application/json",
                                        R"({"success":1,"patientBpList":[{"acquisitionTime":"2026-12-11 08:00:00","systolic":121,"diastolic":79,"heartRate":64,"level":1}]})",
                                        300});
        // The checks right after the pick run before the late list arrives: overlay closed,
        // patientId1 rewritten, userId kept, title set, and no readings or systolic figure left.
        QVERIFY(pick(item));
        QVERIFY(!switcher()->isOpen());
        QCOMPARE(UserModel::getInstance().value("patientId1"), patientId);
        QCOMPARE(UserModel::getInstance().value("userId"), "10001");
        QCOMPARE(f.text("titleLabel"), title);
        QCOMPARE(f.text("systolicNum"), "--");
        QCOMPARE(f.home->shownCount(), 0);

        // Two lists in all: one from f.open and one for the picked person.
        QVERIFY(Ui::waitFor([&] { return requests(Readings::kBloodPressurePath) == 2; }));
        // Each request that follows a pick is made with the picked person's patientId.
        QCOMPARE(f.server.lastRequest("GET", Readings::kBloodPressurePath).queryValue("patientId"), patientId);
        QVERIFY(Ui::waitFor([&] { return requests(kEnergy) == energyBefore + 1; }));
        QCOMPARE(f.server.lastRequest("GET", kEnergy).queryValue("patientId"), patientId);
        QVERIFY(Ui::waitFor([&] { return requests(kReminders) == remindersBefore + 1; }));
        QCOMPARE(f.server.lastRequest("GET", kReminders).queryValue("patientId"), patientId);
        QVERIFY(Ui::waitFor([&] { return f.text("systolicNum") == "121"; }));
        QVERIFY(f.settle());
        // After settling, energy is still asked only once for the pick.
        QCOMPARE(requests(kEnergy), energyBefore + 1);

        // Coming back to the screen keeps the picked person's own name.
        f.app->homeTabVC()->clickTab(Tab::MyMedication);
        f.app->homeTabVC()->clickTab(Tab::Home);
        Ui::processEvents();
        QCOMPARE(f.text("titleLabel"), title);
    }

    void pickingUserOneGoesBackToTheAccountsName() {
        Session::current().showOwnPatient(2);
        f.open(bpList({}));
        QCOMPARE(f.text("titleLabel"), "用户二");
        openSwitcher(friends({}));
        QVERIFY(pick("用户一"));
        QCOMPARE(UserModel::getInstance().value("patientId1"), "20001");
        // Picking user one sets the title to the account's own name rather than the "用户一" label.
        QCOMPARE(f.text("titleLabel"), "王建国");
    }

    // The person shown picked again: only the meal energy is asked again.
    void pickingThePersonShownAsksOnlyTheEnergy() {
        f.open(bpList({}));
        openSwitcher(friends({}));
        // Counted after the grid is open, so only the pick can raise them.
        const int listsBefore = requests(Readings::kBloodPressurePath);
        const int energyBefore = requests(kEnergy);
        QVERIFY(pick("用户一"));
        QVERIFY(Ui::waitFor([&] { return requests(kEnergy) == energyBefore + 1; }));
        QVERIFY(f.settle());
        QCOMPARE(requests(kEnergy), energyBefore + 1);
        // Picking the person already shown asks for no new readings list.
        QCOMPARE(requests(Readings::kBloodPressurePath), listsBefore);
        QCOMPARE(f.text("titleLabel"), "王建国");
    }

    void anEarlierPersonsLateAnswerIsNotShown() {
        f.open(bpList({}));
        openSwitcher(friends(kTwoRelatives));
        // The first person's list answers after the second's was asked for.
        f.server.queueReply("GET", Readings::kBloodPressurePath,
                            CannedReply{200, "application/json",
                                        R"({"success":1,"patientBpList":[{"acquisitionTime":"x","systolic":199,"diastolic":99}]})",
                                        600});
        // Replies are used in queue order: the slow 199 reply answers user two's request, the 122
        // list the relative's.
        f.server.queueReply("GET", Readings::kBloodPressurePath, bpList({bp("2026-12-11 08:00:00", 122, 80, 60)}));
        QVERIFY(pick("用户二"));
        // While the progress view covers the screen nobody can tap: the grid's choice is handed over directly.
        LCGridData mother("user_man", "妈妈");
        // Tag 2 is the third cell, the first relative, whose id 30003 the next checks confirm.
        mother.tag = 2;
        f.home->switcher()->touchAction(mother);
        QCOMPARE(UserModel::getInstance().value("patientId1"), "30003");
        QVERIFY(Ui::waitFor([&] { return f.text("systolicNum") == "122"; }));
        // Three lists: the opening one, user two's and the relative's.
        QVERIFY(Ui::waitFor([&] { return f.server.requestCount("GET", Readings::kBloodPressurePath) == 3; }));
        QVERIFY(f.settle());
        // The wait is meant to time out: within a second after settling, user two's late 199 never
        // appears.
        QVERIFY(!Ui::waitFor([&] { return f.text("systolicNum") == "199"; }, 1000));
        // Only the relative's single reading is shown.
        QCOMPARE(f.home->shownCount(), 1);
    }

    void moreOpensAddingARelative() {
        f.open(bpList({}));
        openSwitcher(friends({}));
        const int energyBefore = requests(kEnergy);
        // The last cell pushes the screen registered in initTestCase, leaves the shown person
        // unchanged, and still asks for the energy once more.
        QVERIFY(pick("更多"));
        platform::NavigationController* nav = f.home->navigationController();
        QVERIFY(Ui::waitFor([&] { return nav->viewControllers().size() == 2; }));
        QCOMPARE(nav->topViewController()->title(), "亲情账号");
        QCOMPARE(UserModel::getInstance().value("patientId1"), "20001");
        QVERIFY(Ui::waitFor([&] { return requests(kEnergy) == energyBefore + 1; }));
    }

    // A meal energy that fails or is refused is told. Asked again for the same person, the banner keeps that
    // person's last good figure; for another person it shows none, never the previous person's.
    void aFailedMealEnergyKeepsOnlyTheSamePersonsFigure_data() {
        QTest::addColumn<CannedReply>("reply");
        QTest::addColumn<QString>("toast");
        // A body that is not JSON shows the network failure text; success 0 or no success field
        // shows the refusal text.
        QTest::newRow("not json") << CannedReply{200, "text/html", "<html>", 0} << YMUIUtil::networkFailureText();
        QTest::newRow("refused") << json({{"success", 0}, {"energy", 0}}) << YMUIUtil::refusalText();
        QTest::newRow("no success") << json({{"energy", 0}, {"type", "01"}}) << YMUIUtil::refusalText();
    }
    void aFailedMealEnergyKeepsOnlyTheSamePersonsFigure() {
        QFETCH(CannedReply, reply);
        QFETCH(QString, toast);
        f.open(bpList({}));
        openSwitcher(friends({}));
        // The first pick gives user two a good figure of 650.
        f.server.queueReply("GET", kEnergy, json({{"success", 1}, {"energy", 650}, {"type", "05"}}));
        QVERIFY(pick("用户二"));
        QVERIFY(Ui::waitFor([&] { return f.home->banner()->energyText() == "650kcal"; }));

        openSwitcher(friends({}));
        f.server.queueReply("GET", kEnergy, reply);
        // The signal counts every answer, failed ones too, so the case can wait for a failure that
        // leaves the banner unchanged.
        QSignalSpy answered(f.home, &HomeViewController::mealEnergyAnswered);
        QVERIFY(pick("用户二"));
        QVERIFY(Ui::waitFor([&] { return answered.count() == 1; }));
        QCOMPARE(Ui::toastText(), toast);
        QCOMPARE(f.home->banner()->energyText(), "650kcal");
        // The date label also keeps the text drawn for the last good answer.
        QCOMPARE(f.text("dateLbl"), "今天晚餐需摄入");
        // The session still holds the last good answer.
        QCOMPARE(Session::current().mealEnergy().value("energy").toInt(), 650);
        // Coming back draws the last good answer again, and tells nothing again.
        YMUIUtil::getInstance().closeView();
        f.app->homeTabVC()->clickTab(Tab::MyMedication);
        f.app->homeTabVC()->clickTab(Tab::Home);
        QCOMPARE(f.home->banner()->energyText(), "650kcal");
        QCOMPARE(Ui::toastText(), QString());

        openSwitcher(friends({}));
        f.server.queueReply("GET", kEnergy, reply);
        QVERIFY(pick("用户一"));
        // For another person the figure is cleared as soon as the pick is made, stays cleared
        // after the failed answer, and the session energy is left empty.
        QCOMPARE(f.home->banner()->energyText(), "--kcal");
        QVERIFY(Ui::waitFor([&] { return answered.count() == 2; }));
        QCOMPARE(Ui::toastText(), toast);
        QCOMPARE(f.home->banner()->energyText(), "--kcal");
        QVERIFY(Session::current().mealEnergy().isEmpty());
    }
};

QTEST_MAIN(PersonSwitcherTest)
#include "tst_person_switcher.moc"
