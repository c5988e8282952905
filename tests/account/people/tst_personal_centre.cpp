// The personal centre as a person meets it: the shown person's name from the profile request and the
// cache it keeps for the person asked for, the "亲友" column only for the account's own user one, the unread
// count of the consultations row, and where each column and row leads.
#include "core/YMUIUtil.h"
#include "account/personal/PersonalCenterVC.h"
#include "chat/Chat.h"
#include "chat/store/IMMsgDBAccess.h"
#include "core/Events.h"
#include "healthfile/HealthFileScreens.h"
#include "platform/CustomerServiceClient.h"
#include "platform/ImageView.h"
#include "platform/NavigationItem.h"
#include "platform/TextField.h"
#include "platform/NotificationCenter.h"
#include "tests/support/platform/Pictures.h"
#include "platform/widgets/TableView.h"
#include "tests/account/people/PeopleFixture.h"

#include <QJsonArray>
#include <QLabel>

using peopletest::json;
using testsupport::Ui;

// Each case builds its own PersonalCenterVC through open() and answers its requests from replies
// queued or defaulted on the fixture's server, so the screen sees only the replies that case sets.
class PersonalCentreTest : public QObject {
    Q_OBJECT
    peopletest::PeopleFixture f;
    // Set by open() and reset in cleanup, so no case reaches the screen of the case before.
    PersonalCenterVC* centre = nullptr;

    // The reply is queued before the screen exists because showing it sends the profile request;
    // waiting for that request and then settling leaves the name label final. A failing QVERIFY
    // here returns only from open, though QtTest still counts the case as failed.
    void open(const testserver::CannedReply& profile) {
        f.server.queueReply("GET", PersonalCenterVC::profilePath(), profile);
        centre = new PersonalCenterVC(Session::current().shownPatient());
        f.show(centre);
        QVERIFY(f.server.waitForRequest("GET", PersonalCenterVC::profilePath()));
        QVERIFY(f.settle());
    }

    // The consultations row is row 0 of section 0. A missing cell or badge gives "<no badge>",
    // which matches no expected text, so the empty expectations in unreadBadge require a badge
    // that exists with no text.
    QString badgeText() {
        platform::TableViewCell* cell = centre->myTable()->cellForRowAtIndexPath(platform::IndexPath{0, 0});
        auto* badge = cell ? cell->findChild<QLabel*>("unreadBadge") : nullptr;
        return badge ? badge->text() : QStringLiteral("<no badge>");
    }

private slots:
    // No routes are installed in this suite; each case queues or defaults the replies it needs.
    void initTestCase() {
        f.startSuite();
        platform::CustomerServiceClient::shared().setServerBaseSource([this] { return f.server.baseUrl(); });
        platform::CustomerServiceClient::shared().start(QStringLiteral("0123456789abcdef01234567"));
    }
    void init() { f.startCase(); }
    void cleanup() {
        f.endCase();
        centre = nullptr;
        // Closed after every case, whether or not the case opened the message store, so the store
        // unreadBadge opens for 10001 does not carry over.
        IMMsgDBAccess::sharedInstance().closeDatabase();
    }

    // Each row gives a profile body, the name the label should show and whether the kept profile
    // for 20001 is replaced. For example the refused row names X, yet the label stays empty and
    // the seeded cache stays, while "1" as text still counts as success and a number name is shown
    // as its digits.
    void profileReplyShowsTheNameAndKeepsTheCache_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("cached");
        QTest::newRow("name") << QByteArray(R"({"success":1,"patientName":"李秀英","height":null})") << "李秀英" << true;
        QTest::newRow("no name") << QByteArray(R"({"success":1})") << "暂无" << true;
        QTest::newRow("null name") << QByteArray(R"({"success":1,"patientName":null})") << "" << true;
        QTest::newRow("number name") << QByteArray(R"({"success":1,"patientName":12})") << "12" << true;
        QTest::newRow("refused") << QByteArray(R"({"success":0,"patientName":"X"})") << "" << false;
        QTest::newRow("success as text") << QByteArray(R"({"success":"1","patientName":"Y"})") << "Y" << true;
        QTest::newRow("list") << QByteArray(R"([1,2])") << "" << false;
    }
    void profileReplyShowsTheNameAndKeepsTheCache() {
        QFETCH(QByteArray, reply);
        QFETCH(QString, name);
        QFETCH(bool, cached);
        // After a kept reply the seeded key "old" is gone, so a kept profile replaces the stored
        // map instead of merging into it.
        keepHealthProfile("20001", QVariantMap{{"old", 1}});
        keepHealthProfile("20003", QVariantMap{{"patientName", "李秀英"}});
        open(peopletest::raw(reply));
        // The request names the shown patient, 20001, the same id the fixture stores as the login
        // user.
        QCOMPARE(f.server.lastRequest("GET", PersonalCenterVC::profilePath()).queryValue("patientId"), "20001");
        QCOMPARE(centre->nameLbl()->text(), name);
        const QVariantMap cache = keptHealthProfile("20001");
        QCOMPARE(cache.contains("old"), !cached);
        // Another patient's profile is kept apart.
        QCOMPARE(keptHealthProfile("20003").value("patientName").toString(), "李秀英");
        // A null height in the reply is kept, if at all, as a value whose text is empty.
        if (cached)
            QVERIFY(!cache.contains("height") || cache.value("height").toString().isEmpty());
        // No row here, refused or malformed, puts up a toast.
        QVERIFY(Ui::toastText().isEmpty());
    }

    void failedProfileRequestTellsThePerson() {
        open(json({{"success", 1}, {"patientName", "李秀英"}}));
        // The 500 reply should bring the network-failure toast while the name from the first reply
        // stays.
        f.server.queueReply("GET", PersonalCenterVC::profilePath(), testserver::CannedReply::json("oops", 500));
        // Pushing and popping a blank screen shows the centre again, which sends another profile
        // request; later cases use the same pattern.
        f.nav->pushViewController(new CDBaseVC, false);
        f.nav->popViewControllerAnimated(false);
        QVERIFY(Ui::waitFor([] { return Ui::toastText() == YMUIUtil::networkFailureText(); }));
        QCOMPARE(centre->nameLbl()->text(), "李秀英");
    }

    // A profile answer held back past a switch of the shown person is kept as the profile of the person it
    // was asked for, and not shown under the new person; the previous person's name goes at the switch.
    void lateProfileIsKeptForThePersonAskedFor() {
        open(json({{"success", 1}, {"patientName", "李秀英"}}));
        testserver::CannedReply late = json({{"success", 1}, {"patientName", "王建国"}, {"height", 170}});
        // A held reply is kept back by the server until releaseHeld.
        late.held = true;
        f.server.queueReply("GET", PersonalCenterVC::profilePath(), late);
        f.nav->pushViewController(new CDBaseVC, false);
        f.nav->popViewControllerAnimated(false);
        // Waiting for the held request makes sure it was sent for 20001 before the shown person
        // changes.
        QVERIFY(f.server.waitForHeld("GET", PersonalCenterVC::profilePath()));

        // The switch alone must clear the previous name, before any answer arrives.
        Session::current().showOwnPatient(2);
        QVERIFY(Ui::byText(centre->view(), "李秀英") == nullptr);
        QVERIFY(f.server.releaseHeld("GET", PersonalCenterVC::profilePath()));
        QVERIFY(f.settle());
        // The late answer lands in 20001's kept profile, nothing is kept for 20002, and the label
        // stays empty.
        QCOMPARE(keptHealthProfile("20001").value("patientName").toString(), "王建国");
        QVERIFY(keptHealthProfile("20002").isEmpty());
        QVERIFY(centre->nameLbl()->text().isEmpty());

        // Shown again, it asks for the new person and keeps that answer apart.
        f.server.queueReply("GET", PersonalCenterVC::profilePath(),
                            json({{"success", 1}, {"patientName", "张芳"}}));
        f.nav->pushViewController(new CDBaseVC, false);
        f.nav->popViewControllerAnimated(false);
        QVERIFY(f.settle());
        QCOMPARE(f.server.lastRequest("GET", PersonalCenterVC::profilePath()).queryValue("patientId"),
                 "20002");
        QCOMPARE(centre->nameLbl()->text(), "张芳");
        QCOMPARE(keptHealthProfile("20002").value("patientName").toString(), "张芳");
        QCOMPARE(keptHealthProfile("20001").value("patientName").toString(), "王建国");
    }

    // The login user stored in defaults decides "own": only 20001, the shown patient's id, shows
    // the 亲友 column; another id or none hides it.
    void relativesColumnOnlyForTheOwnUser_data() {
        QTest::addColumn<QString>("loginUser");
        QTest::addColumn<bool>("own");
        QTest::newRow("own user") << "20001" << true;
        QTest::newRow("user two or a relative shown") << "29999" << false;
        QTest::newRow("no login stored") << "" << false;
    }
    void relativesColumnOnlyForTheOwnUser() {
        QFETCH(QString, loginUser);
        QFETCH(bool, own);
        if (loginUser.isEmpty())
            platform::UserDefaults::standard().removeObjectForKey("LoginUserID");
        else
            platform::UserDefaults::standard().setObject(loginUser, "LoginUserID");
        open(json({{"success", 1}}));
        QCOMPARE(centre->friendControl()->isVisible(), own);
        QWidget* line3 = Ui::byName(centre->view(), "line3");
        // The layout assumes a 320-wide view: with three columns each is 320 / 3 = 106 wide, so
        // line3 sits at 212 and deviceControl is 106 wide; with two columns line3 sits at 160 and
        // deviceControl is 160 wide.
        QCOMPARE(line3->x(), own ? 2 * (320 / 3) : 160);
        QCOMPARE(centre->view()->findChild<QWidget*>("line2")->isVisible(), own);
        QCOMPARE(Ui::byName(centre->view(), "deviceControl")->width(), own ? 320 / 3 : 160);

        // The home screen switches the shown person; the tab shows again with the other layout, for them.
        Session::current().showRelative(QVariantMap{{"patientId", own ? "30003" : "20001"}, {"nickName", "妈妈"}});
        platform::UserDefaults::standard().setObject("20001", "LoginUserID");
        // A default reply instead of a queued one, so however many profile requests the re-show
        // sends, all are answered.
        f.server.setDefaultReply("GET", PersonalCenterVC::profilePath(), json({{"success", 1}}));
        f.nav->pushViewController(new CDBaseVC, false);
        f.nav->popViewControllerAnimated(false);
        QVERIFY(f.settle());
        QCOMPARE(centre->friendControl()->isVisible(), !own);
        QCOMPARE(f.server.lastRequest("GET", PersonalCenterVC::profilePath()).queryValue("patientId"),
                 own ? "30003" : "20001");
    }

    // Each count is one session's unread count, and the badge shows their sum: 90 + 9 gives 99,
    // while 100 and 200 + 50 both go past 99 and show 99+; no sessions or a zero show empty text.
    void unreadBadge_data() {
        QTest::addColumn<QList<qint64>>("counts");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << QList<qint64>{} << "";
        QTest::newRow("zero") << QList<qint64>{0} << "";
        QTest::newRow("one") << QList<qint64>{1} << "1";
        QTest::newRow("99 over two") << QList<qint64>{90, 9} << "99";
        QTest::newRow("100") << QList<qint64>{100} << "99+";
        QTest::newRow("250") << QList<qint64>{200, 50} << "99+";
    }
    void unreadBadge() {
        QFETCH(QList<qint64>, counts);
        QFETCH(QString, text);
        IMMsgDBAccess& store = IMMsgDBAccess::sharedInstance();
        // The store is opened under 10001, the user id the points request also carries, unlike the
        // patient id 20001.
        QVERIFY(store.openDatabaseWithUserName("10001"));
        // Sessions left in the store by earlier rows are deleted so the sum covers only this row's
        // counts.
        store.deleteAllSession();
        for (int i = 0; i < counts.size(); ++i) {
            platform::ECSession session;
            // Distinct ids and times make each count its own session rather than an update of one.
            session.sessionId = QStringLiteral("s%1").arg(i);
            session.dateTime = 1000 + i;
            session.unreadCount = counts.at(i);
            store.updateSession(session);
        }
        open(json({{"success", 1}}));
        QCOMPARE(badgeText(), text);
    }

    // Tapped is an object name when a widget carries it, as avatarControl does, and otherwise
    // visible text.
    void columnsAndRowsLeadOn_data() {
        QTest::addColumn<QString>("tapped");
        QTest::addColumn<QString>("screen");
        QTest::newRow("档案") << "档案" << "FileViewController";
        QTest::newRow("设备") << "设备" << "MDVBindingVC";
        QTest::newRow("亲友") << "亲友" << "RelativesAndFriendsListVC";
        QTest::newRow("avatar") << "avatarControl" << "MDVMyInfoViewController";
        QTest::newRow("我要咨询") << "我要咨询" << "SessionViewController";
        QTest::newRow("系统设置") << "系统设置" << "MDVSettingViewController";
    }
    void columnsAndRowsLeadOn() {
        QFETCH(QString, tapped);
        QFETCH(QString, screen);
        open(json({{"success", 1}}));
        QWidget* target = Ui::byName(centre->view(), tapped);
        // Name lookup comes first; the text is tapped only when no widget has that name.
        QVERIFY(target ? Ui::tap(target) : Ui::tapText(centre->view(), tapped));
        QVERIFY(f.waitForTop(screen));
        // Every destination must show the navigation bar.
        QVERIFY(!f.nav->isNavigationBarHidden());
    }

    // A points answer that arrives after a later profile request is still the points answer.
    void repliesAreToldApartByTheRequestAnswered() {
        open(json({{"success", 1}, {"patientName", "李秀英"}}));
        // The points reply is held so that it can answer after a later profile request.
        testserver::CannedReply points = json({{"success", 1}, {"patientPointList", QJsonArray()}});
        points.held = true;
        f.server.queueReply("GET", PersonalCenterVC::pointsPath(), points);
        QVERIFY(Ui::tapText(centre->view(), "积分商城"));
        QVERIFY(f.server.waitForHeld("GET", PersonalCenterVC::pointsPath()));

        // Cleared so the wait below sees only the profile request sent by the re-show.
        f.server.clearRequests();
        f.server.queueReply("GET", PersonalCenterVC::profilePath(), json({{"success", 1}, {"patientName", "王建国"}}));
        f.nav->pushViewController(new CDBaseVC, false);
        f.nav->popViewControllerAnimated(false);
        QVERIFY(f.server.waitForRequest("GET", PersonalCenterVC::profilePath()));
        QVERIFY(Ui::waitFor([&] { return centre->nameLbl()->text() == "王建国"; }));
        // The points answer comes only now, after the profile's.
        QVERIFY(f.server.releaseHeld("GET", PersonalCenterVC::pointsPath()));
        QVERIFY(f.settle());
        // The released points answer still opens the mall and leaves the profile's name and kept
        // profile untouched.
        QVERIFY(f.waitForTop("IntegralMallViewController"));
        QCOMPARE(centre->nameLbl()->text(), "王建国");
        QCOMPARE(keptHealthProfile("20001").value("patientName").toString(), "王建国");
    }

    void avatarComesFromTheShownPersonsPicture() {
        // Any GET for the picture gets a 16-pixel blue PNG, so its centre pixel at 8,8 is blue
        // once loaded.
        f.server.setDefaultReply("GET", "/img/face.png",
                                 testserver::CannedReply{200, "image/png", testsupport::pngBytes(Qt::blue, 16), 0});
        Session::current().showRelative(
            QVariantMap{{"patientId", "20001"}, {"nickName", "王建国"}, {"headImgUrl", f.server.baseUrl() + "/img/face.png"}});
        open(json({{"success", 1}}));
        auto* picture = Ui::byName<platform::ImageView>(centre->view(), "headerImage");
        // Polled, as the picture may arrive after the screen has settled.
        QVERIFY(Ui::waitFor([&] { return picture->image().toImage().pixelColor(8, 8) == QColor(Qt::blue); }));
    }

    void customerServiceOpensItsChat() {
        open(json({{"success", 1}}));
        // Counts hiddenTabBar notifications; opening the chat should post exactly one.
        int hides = 0;
        platform::NotificationCenter::defaultCenter().addObserver(
            centre, events::hiddenTabBar(), [&](const platform::Notification&) { ++hides; });
        QVERIFY(Ui::tapText(centre->view(), "客服中心"));
        QVERIFY(Ui::waitFor([&] { return f.top() != centre && f.top()->title() == "在线客服"; }));
        QCOMPARE(hides, 1);
        // The observer's lambda holds hides by reference, so it is removed before hides goes out
        // of scope.
        platform::NotificationCenter::defaultCenter().removeObserver(centre);
    }

    // 客服中心 is a chat under the bar of every screen: the person writes, the service answers; a message
    // without a usable answer says so under it and goes again at a tap; the back button leads back.
    void customerServiceChats_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // Only a 200 reply whose success is 1 and whose answers are a list counts as answered; a
        // refusal, an object, an error status or non-JSON leave the message unanswered.
        QTest::addColumn<bool>("answered");
        QTest::newRow("answered") << 200 << QByteArray(R"({"success":1,"answers":[{"text":"请提供您的订单号"}]})")
                                  << true;
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":0,"answers":[{"text":"x"}]})") << false;
        QTest::newRow("answers not a list") << 200 << QByteArray(R"({"success":1,"answers":{"text":"x"}})") << false;
        QTest::newRow("error status") << 500 << QByteArray(R"({"success":1,"answers":[]})") << false;
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << false;
    }
    void customerServiceChats() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, answered);
        const QString answer = QStringLiteral("请提供您的订单号");
        open(json({{"success", 1}}));
        QVERIFY(Ui::tapText(centre->view(), "客服中心"));
        QVERIFY(f.waitForTop("CustomerServiceChatScreen"));
        platform::ViewController* chat = f.top();
        auto* title = qobject_cast<QLabel*>(chat->navigationItem()->titleView());
        QVERIFY(title);
        QCOMPARE(title->text(), QStringLiteral("在线客服"));
        QWidget* back = chat->navigationItem()->leftBarItem();
        QVERIFY(back);
        QCOMPARE(back->objectName(), QStringLiteral("navBackButton"));
        // The greeting is on screen before anything is sent.
        QVERIFY(Ui::byText(chat->view(), platform::CustomerServiceClient::greeting()));

        // Queued before the send so the message's first POST gets this row's status and body.
        f.server.queueReply("POST", "/kefu/messages", testserver::CannedReply{status, "application/json", body, 0});
        auto* field = Ui::byName<platform::TextField>(chat->view(), "messageField");
        QVERIFY(field);
        QVERIFY(Ui::type(field, "药什么时候到？"));
        QVERIFY(Ui::tap(Ui::byName(chat->view(), "sendButton")));
        QVERIFY(f.server.waitForRequest("POST", "/kefu/messages"));
        const testserver::RecordedRequest sent = f.server.lastRequest("POST", "/kefu/messages");
        // The post is form-encoded: text holds the message and appKey holds the client's key.
        QCOMPARE(sent.formValue("text"), QStringLiteral("药什么时候到？"));
        QCOMPARE(sent.formValue("appKey"), platform::CustomerServiceClient::shared().appKey());
        // Sending empties the field and shows the message in the chat.
        QVERIFY(field->text().isEmpty());
        QVERIFY(Ui::byText(chat->view(), "药什么时候到？"));
        if (!answered) {
            // An unanswered message gets a resend button and no answer text.
            QVERIFY(Ui::waitFor([&] { return Ui::byName(chat->view(), "resendButton") != nullptr; }));
            QVERIFY(!Ui::byText(chat->view(), answer));
            // Cleared so the wait after the tap sees the resent post, which now meets a usable
            // answer.
            f.server.clearRequests();
            f.server.queueReply("POST", "/kefu/messages",
                                json({{"success", 1}, {"answers", QJsonArray{QJsonObject{{"text", answer}}}}}));
            QVERIFY(Ui::tap(Ui::byName(chat->view(), "resendButton")));
            QVERIFY(f.server.waitForRequest("POST", "/kefu/messages"));
            QCOMPARE(f.server.lastRequest("POST", "/kefu/messages").formValue("text"), QStringLiteral("药什么时候到？"));
        }
        QVERIFY(Ui::waitFor([&] { return Ui::byText(chat->view(), answer) != nullptr; }));
        // Pending events run first, so a resend button removed once the answer arrives is really
        // gone when checked.
        Ui::processEvents();
        QVERIFY(!Ui::byName(chat->view(), "resendButton"));

        // The back button taken from the chat's navigation item returns to the centre.
        QVERIFY(Ui::tap(back));
        QVERIFY(f.waitForTop("PersonalCenterVC"));
    }

    void pointsMallOpensOnSuccessOnly_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("opens");
        QTest::newRow("rows") << QByteArray(R"({"success":1,"patientPointList":[{"point":5}]})") << true;
        QTest::newRow("no rows") << QByteArray(R"({"success":1})") << true;
        QTest::newRow("refused") << QByteArray(R"({"success":0})") << false;
    }
    // Any success of 1 opens the mall, even without a point list; a refusal leaves the centre on
    // top.
    void pointsMallOpensOnSuccessOnly() {
        QFETCH(QByteArray, reply);
        QFETCH(bool, opens);
        open(json({{"success", 1}}));
        f.server.queueReply("GET", PersonalCenterVC::pointsPath(), peopletest::raw(reply));
        QVERIFY(Ui::tapText(centre->view(), "积分商城"));
        QVERIFY(f.server.waitForRequest("GET", PersonalCenterVC::pointsPath()));
        // The points request is keyed by user id 10001, not by the shown patient's id.
        QCOMPARE(f.server.lastRequest("GET", PersonalCenterVC::pointsPath()).queryValue("userId"), "10001");
        QVERIFY(f.settle());
        if (opens)
            QVERIFY(f.waitForTop("IntegralMallViewController"));
        else
            QCOMPARE(f.top(), centre);
    }
};

// QTEST_MAIN runs the private slots, each _data slot feeding its test once per row; the moc
// include serves the Q_OBJECT class declared in this .cpp.
QTEST_MAIN(PersonalCentreTest)
#include "tst_personal_centre.moc"
