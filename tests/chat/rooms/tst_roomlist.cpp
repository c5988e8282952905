// The voice-room list and the room creation form, driven against the in-memory room manager: rows, the
// empty view, joining (with the password prompt), the owner's choices, failures and the form's entries.
#include "RoomsFixture.h"

#include "chat/rooms/RoomNameViewController.h"
#include "core/ScreenRegistry.h"
#include "platform/TextField.h"
#include "platform/Toast.h"
#include "platform/widgets/RefreshControl.h"
#include "platform/widgets/SegmentedControl.h"

using namespace roomstest;

// Each slot runs between init and cleanup, so the manager starts reset and signed in as kSelf.
class RoomListTest : public QObject {
    Q_OBJECT

    RoomsFixture f;

    // Returns nullptr when the create button cannot be tapped. The result of waitForTop is ignored
    // here, so the qobject_cast also gives null if another screen is on top.
    RoomNameViewController* openForm() {
        f.openList();
        if (!Ui::tap(Ui::byName(f.nav->view(), "startCharRoom")))
            return nullptr;
        f.waitForTop(QStringLiteral("RoomNameViewController"));
        return qobject_cast<RoomNameViewController*>(f.top());
    }

private slots:
    void initTestCase() { f.startSuite(); }
    void init() { f.startCase(); }
    void cleanup() { f.endCase(); }

    void theListIsRegisteredByItsClassName() {
        // The screen is only created, never pushed, so the test deletes it itself.
        platform::ViewController* screen = ScreenRegistry::create(QStringLiteral("RoomListViewController"));
        QVERIFY(qobject_cast<RoomListViewController*>(screen));
        delete screen;
    }

    void rowsNameRoomsCountMembersAndShowLocks() {
        // The password "1234" puts a lock on this row. The creator is shown by its last four
        // characters: 8001000100019876 becomes 9876.
        seedRoom("80001234", "晨练", "8001000100019876", 30, "1234", {member("8001000100019876", 1)});
        // With no name, the row shows the last four characters of the room number followed by 房间,
        // for example 80005678 becomes 5678房间. The creator 13800138000 becomes 8000.
        seedRoom("80005678", "", "13800138000", 30);
        // A number or creator of four characters or fewer is shown whole: "4321房间" and "abc".
        seedRoom("4321", "", "abc", 30);
        QList<ECMeetingMember> thirty;
        for (int i = 0; i < 31; ++i)
            thirty << member(QString::number(8001000100020000 + i));
        seedRoom("80000030", "满员", kSelf, 30, QString(), thirty.mid(0, 30));
        seedRoom("80000031", "超员", kSelf, 30, QString(), thirty);
        f.openList();

        QVERIFY(f.list->roomListView()->isVisible());
        QVERIFY(!f.list->noneView()->isVisible());
        QCOMPARE(f.rowTexts(0), (QStringList{"晨练", "1人加入,由9876创建", "lock"}));
        QCOMPARE(f.rowTexts(1), (QStringList{"5678房间", "0人加入,由8000创建", ""}));
        QCOMPARE(f.rowTexts(2), (QStringList{"4321房间", "0人加入,由abc创建", ""}));
        // A member count equal to the capacity adds "(已满)"; one past it (31 of 30) shows only the
        // count.
        QCOMPARE(f.rowTexts(3), (QStringList{"满员", "30人加入(已满),由0001创建", ""}));
        QCOMPARE(f.rowTexts(4), (QStringList{"超员", "31人加入,由0001创建", ""}));

        // A full room, or one past its capacity, is not entered from the list.
        for (int row : {3, 4}) {
            QVERIFY(f.tapRow(row));
            Ui::processEvents();
            QCOMPARE(f.top(), f.list);
            QVERIFY(Ui::alerts().isEmpty());
            // The tap leaves no row selected.
            QVERIFY(!f.list->roomListView()->indexPathForSelectedRow());
        }
    }

    void anEmptyListShowsTheWayToCreateARoom() {
        f.openList();
        // An empty list hides the table and shows the none view.
        QVERIFY(!f.list->roomListView()->isVisible());
        QVERIFY(f.list->noneView()->isVisible());
        QVERIFY(Ui::byText(f.list->view(), "还没有群聊房间，请先创建一个"));
        QVERIFY(Ui::tapText(f.list->view(), "创建语音房间"));
        QVERIFY(f.waitForTop("RoomNameViewController"));
    }

    void aPullListsAgainAndTheSpinnerClosesAtOnce() {
        f.openList();
        // This room is seeded after the first listing, so only the new listing started by the pull
        // can show it.
        seedRoom("80000001", "新房间", "8001000100019876");
        emit f.list->refreshView()->valueChanged();
        // The spinner is stopped synchronously, before the listing is answered.
        QVERIFY(!f.list->refreshView()->isRefreshing());
        QVERIFY(Ui::waitFor([&] { return f.list->chatroomsArray().size() == 1; }));
        QVERIFY(f.list->roomListView()->isVisible());
    }

    void anOpenRoomIsJoinedAtATap() {
        seedRoom("80000001", "晨练", "8001000100019876", 30, QString(), {member("8001000100019876", 1)});
        f.openList();
        QVERIFY(f.tapRow(0));
        QVERIFY(f.waitForTop("ChatRoomViewController"));
        // Joining adds kSelf to the manager's members, and the screen then lists kFriend and
        // kSelf.
        QVERIFY(Ui::waitFor([&] { return memberAccounts("80000001").contains(kSelf); }));
        QVERIFY(Ui::waitFor([&] { return f.room()->membersArray().size() == 2; }));
        QCOMPARE(f.room()->statusText(), QStringLiteral("正在80000001房间"));
        QCOMPARE(barTitle(f.room(), true), QStringLiteral("退出"));
        QCOMPARE(barTitle(f.room(), false), QStringLiteral(" 听筒 "));
        QCOMPARE(f.room()->membersArray().first().account.account, kSelf); // the user stands first

        // A member leaves without a question and the list comes back, listed again.
        QVERIFY(Ui::tap(f.room()->navigationItem()->leftBarItem()));
        QVERIFY(f.waitForTop("RoomListViewController"));
        // Leaving takes kSelf out of the room, and the new listing counts one member again.
        QVERIFY(!memberAccounts("80000001").contains(kSelf));
        QVERIFY(Ui::waitFor([&] { return f.rowTexts(0).value(1) == "1人加入,由9876创建"; }));
    }

    void thePasswordPromptHidesThePasswordAndJoinsOnlyWithOne() {
        seedRoom("80000001", "晨练", "8001000100019876", 30, "1234", {member("8001000100019876", 1)});
        f.openList();

        // An empty password joins nothing.
        QVERIFY(f.tapRow(0));
        platform::AlertView* prompt = alertTitled("输入密码");
        QVERIFY(prompt);
        QCOMPARE(prompt->message(), QStringLiteral("该聊天室设置了身份验证, 请输入密码"));
        QCOMPARE(prompt->textField()->echoMode(), QLineEdit::Password);
        QCOMPARE(prompt->textField()->placeholderText(), QStringLiteral("请输入密码"));
        // Confirming an empty password opens the 提示 alert, and nothing is pushed.
        QVERIFY(prompt->tapButton("确定"));
        QVERIFY(alertTitled("提示"));
        QVERIFY(Ui::answerAlert("确定"));
        QCOMPARE(f.top(), f.list);

        // A wrong one ends in the join failure, whose button goes back to the list.
        QVERIFY(f.tapRow(0));
        QVERIFY(Ui::type(alertTitled("输入密码")->textField(), "9999"));
        QVERIFY(Ui::answerAlert("确定"));
        QVERIFY(f.waitForTop("ChatRoomViewController"));
        QVERIFY(Ui::waitFor([] { return alertTitled("加入群组失败") != nullptr; }));
        QCOMPARE(alertTitled("加入群组失败")->message(), QStringLiteral("errorCode:708\rerrorDescription:密码验证失败！"));
        QVERIFY(Ui::answerAlert("确定"));
        QVERIFY(f.waitForTop("RoomListViewController"));
        QVERIFY(!Ui::progressShown());

        QVERIFY(f.tapRow(0));
        QVERIFY(Ui::type(alertTitled("输入密码")->textField(), "1234"));
        QVERIFY(Ui::answerAlert("确定"));
        QVERIFY(f.waitForTop("ChatRoomViewController"));
        QVERIFY(Ui::waitFor([&] { return memberAccounts("80000001").contains(kSelf); }));
    }

    void theOwnerManagesWithoutJoiningOrDissolves() {
        // kSelf is the creator, so a tap opens the choice sheet instead of joining. The seeded
        // member has the default role 0.
        seedRoom("80000001", "家人", kSelf, 30, QString(), {member("8001000100019876")});
        f.openList();

        QVERIFY(f.tapRow(0));
        platform::AlertView* sheet = alertTitled("选择");
        QVERIFY(sheet);
        // The buttons come in this order, with cancel first.
        QCOMPARE(sheet->buttonTitles(), (QStringList{"取消", "IP加入会议", "解散会议", "管理会议"}));
        QVERIFY(sheet->tapButton("管理会议"));
        QVERIFY(f.waitForTop("ChatRoomViewController"));
        QVERIFY(Ui::waitFor([&] { return f.room()->membersArray().size() == 1; }));
        QCOMPARE(memberAccounts("80000001"), QStringList{"8001000100019876"}); // no join
        // Managing without joining shows 返回 and 管理, where a joined room shows 退出 and 听筒.
        QCOMPARE(barTitle(f.room(), true), QStringLiteral("返回"));
        QCOMPARE(barTitle(f.room(), false), QStringLiteral("管理"));
        QVERIFY(Ui::tap(f.room()->navigationItem()->leftBarItem()));
        QVERIFY(f.waitForTop("RoomListViewController"));
        QVERIFY(Ui::waitFor([] { return !Ui::progressShown(); }));

        // A refused dissolve says why and keeps the room.
        manager().answerNext(ECMeetingManager::Operation::Delete, ECError(110095, QString()));
        QVERIFY(f.tapRow(0));
        QVERIFY(alertTitled("选择")->tapButton("解散会议"));
        QVERIFY(Ui::waitFor([] { return Ui::toastText() == "errorCode:110095"; }));
        QCOMPARE(manager().rooms().size(), 1);
        platform::Toast::shared().close(); // read, it goes before the next step

        QVERIFY(f.tapRow(0));
        QVERIFY(alertTitled("选择")->tapButton("解散会议"));
        // The second dissolve has no queued answer, so it succeeds and the empty view comes back.
        QVERIFY(Ui::waitFor([&] { return f.list->noneView()->isVisible(); }));
        QVERIFY(manager().rooms().isEmpty());
    }

    void aFailedOrUnansweredListingKeepsTheRoomsAndSaysWhy_data() {
        QTest::addColumn<bool>("answered");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("shown");
        // A description follows the code after a carriage return; without one only the code is
        // shown; with no answer, the 200 ms limit produces 171139.
        QTest::newRow("refused") << true << 171100 << "服务繁忙" << "errorCode:171100\rerrorDescription:服务繁忙";
        QTest::newRow("refused without a description") << true << 404 << "" << "errorCode:404";
        QTest::newRow("never answered") << false << 0 << ""
                                        << "errorCode:171139\rerrorDescription:语音房间服务没有应答";
    }

    void aFailedOrUnansweredListingKeepsTheRoomsAndSaysWhy() {
        QFETCH(bool, answered);
        QFETCH(int, code);
        QFETCH(QString, description);
        QFETCH(QString, shown);
        seedRoom("80000001", "晨练", "8001000100019876");
        f.openList();
        // Seeded after the first listing; the failed listing must not bring it in.
        seedRoom("80000002", "午休", "8001000100019876");
        if (answered) {
            manager().answerNext(ECMeetingManager::Operation::List, ECError(code, description));
        } else {
            manager().setHoldAnswers(true);
            manager().setTimeLimitMs(200);
        }
        f.list->getMultiVoiceMeetingRoomFromService();
        // The HUD appears synchronously with the request.
        QCOMPARE(Ui::progressTitle(), QStringLiteral("请稍后..."));
        QVERIFY(Ui::waitFor([&] { return Ui::toastText() == shown; }));
        QVERIFY(!Ui::progressShown());
        // The row from the earlier listing is kept: one room, 晨练.
        QCOMPARE(f.list->chatroomsArray().size(), 1);
        QCOMPARE(f.rowTexts(0).value(0), QStringLiteral("晨练"));
    }

    // The form.

    void aFreshFormCreatesWithItsDefaultsAndGoesBack() {
        RoomNameViewController* form = openForm();
        QVERIFY(form);
        QCOMPARE(form->pwdTextField()->echoMode(), QLineEdit::Password);
        QVERIFY(Ui::type(form->nameTextField(), "晨练"));
        QVERIFY(Ui::tap(Ui::byName(form->view(), "createCharRoom")));
        QVERIFY(f.waitForTop("RoomListViewController"));
        // A form with only a name sends meeting type 1, an empty password, voice mode 2, auto
        // delete and auto close on, auto join off and capacity 30. Without auto join, the list
        // comes back showing the new room.
        const platform::ECCreateMeetingParams sent = manager().lastCreateParams();
        QCOMPARE(sent.meetingType, 1);
        QCOMPARE(sent.meetingName, QStringLiteral("晨练"));
        QCOMPARE(sent.meetingPwd, QString());
        QCOMPARE(sent.voiceMod, 2);
        QCOMPARE(sent.autoDelete, true);
        QCOMPARE(sent.autoClose, true);
        QCOMPARE(sent.autoJoin, false);
        QCOMPARE(sent.square, 30);
        QVERIFY(Ui::waitFor([&] { return f.rowTexts(0).value(0) == "晨练"; }));
    }

    void theSelectorsAndBoxesChooseWhatIsSent_data() {
        QTest::addColumn<QString>("tapped");
        QTest::addColumn<int>("voiceMod");
        QTest::addColumn<bool>("autoDelete");
        QTest::addColumn<bool>("autoClose");
        // Each row taps one control: the voice choices send mode 1 or 3 instead of 2, and each box
        // tapped turns its flag off.
        QTest::newRow("background tone only") << "仅有背景音" << 1 << true << true;
        QTest::newRow("silent") << "无声" << 3 << true << true;
        QTest::newRow("not deleted") << "不自动删除" << 2 << false << true;
        QTest::newRow("stays when the creator leaves") << "创建人退出时自动解散(单击选择)" << 2 << true << false;
    }

    void theSelectorsAndBoxesChooseWhatIsSent() {
        QFETCH(QString, tapped);
        QFETCH(int, voiceMod);
        QFETCH(bool, autoDelete);
        QFETCH(bool, autoClose);
        RoomNameViewController* form = openForm();
        QVERIFY(form);
        QVERIFY(Ui::type(form->nameTextField(), "午休"));
        QVERIFY(Ui::tapText(form->view(), tapped));
        QVERIFY(Ui::tap(Ui::byName(form->view(), "createCharRoom")));
        QVERIFY(f.waitForTop("RoomListViewController"));
        QCOMPARE(manager().lastCreateParams().voiceMod, voiceMod);
        QCOMPARE(manager().lastCreateParams().autoDelete, autoDelete);
        QCOMPARE(manager().lastCreateParams().autoClose, autoClose);
    }

    void joiningAtOnceHandsTheCreationToTheRoom() {
        RoomNameViewController* form = openForm();
        QVERIFY(form);
        QVERIFY(Ui::type(form->nameTextField(), "晨练"));
        QVERIFY(Ui::type(form->pwdTextField(), "12345678"));
        // Each tap flips isAutoJoin, so three taps leave it on.
        auto* box = Ui::byName(form->view(), "autoJoinBox");
        QVERIFY(Ui::tap(box));
        QVERIFY(form->isAutoJoin());
        QVERIFY(Ui::tap(box));
        QVERIFY(!form->isAutoJoin());
        QVERIFY(Ui::tap(box));
        // Holding the answer keeps the room in its connecting state while that state is checked;
        // releaseHeld then delivers the answer.
        manager().setHoldAnswers(true);
        QVERIFY(Ui::tap(Ui::byName(form->view(), "createCharRoom")));
        QVERIFY(f.waitForTop("ChatRoomViewController"));
        ChatRoomViewController* room = f.room();
        QCOMPARE(room->statusText(), QStringLiteral("连接中，请稍后...."));
        // The left button reads 返回 while connecting and 退出 once the room is entered.
        QCOMPARE(barTitle(room, true), QStringLiteral("返回"));
        manager().setHoldAnswers(false);
        QVERIFY(manager().releaseHeld());
        QVERIFY(Ui::waitFor([&] { return room->statusText() == "正在80000001房间"; }));
        QCOMPARE(barTitle(room, true), QStringLiteral("退出"));
        QCOMPARE(manager().lastCreateParams().meetingPwd, QStringLiteral("12345678"));
        QCOMPARE(manager().lastCreateParams().autoJoin, true);
        QVERIFY(Ui::waitFor([&] { return room->membersArray().size() == 1; }));

        // The creator is asked before leaving; the list, below the form, comes back.
        QVERIFY(Ui::tap(room->navigationItem()->leftBarItem()));
        QVERIFY(alertTitled("退出选项"));
        QVERIFY(Ui::answerAlert("退出"));
        // The form is gone as well: the list is what comes back.
        QVERIFY(f.waitForTop("RoomListViewController"));
    }

    void aFormWithoutANameSendsNothingAndAFailedCreationKeepsTheEntries() {
        RoomNameViewController* form = openForm();
        QVERIFY(form);
        // With no name, a toast asks for one, and nothing reaches the manager: the last name sent
        // stays empty.
        QVERIFY(Ui::tap(Ui::byName(form->view(), "createCharRoom")));
        QCOMPARE(Ui::toastText(), QStringLiteral("请输入会议名称"));
        QCOMPARE(manager().lastCreateParams().meetingName, QString());
        platform::Toast::shared().close();

        QVERIFY(Ui::type(form->nameTextField(), "晨练"));
        QVERIFY(Ui::type(form->pwdTextField(), "4321"));
        // Any failed creation shows the same toast, whatever its code, and the form stays with its
        // entries.
        manager().answerNext(ECMeetingManager::Operation::Create, ECError(171100, QStringLiteral("服务繁忙")));
        QVERIFY(Ui::tap(Ui::byName(form->view(), "createCharRoom")));
        QVERIFY(Ui::waitFor([] { return Ui::toastText() == "创建会议失败"; }));
        QCOMPARE(f.top(), form);
        QCOMPARE(form->nameTextField()->text(), QStringLiteral("晨练"));
        QCOMPARE(form->pwdTextField()->text(), QStringLiteral("4321"));
        QVERIFY(manager().rooms().isEmpty());
    }

    void theFieldsRefuseTypingPastTheirLimits() {
        RoomNameViewController* form = openForm();
        QVERIFY(form);
        // Fifty-one characters are typed and fifty are kept; for the password, nine digits are
        // typed and eight are kept.
        QVERIFY(Ui::type(form->nameTextField(), QString(51, QChar(u'房'))));
        QCOMPARE(form->nameTextField()->text().size(), 50);
        QVERIFY(Ui::type(form->pwdTextField(), "123456789"));
        QCOMPARE(form->pwdTextField()->text(), QStringLiteral("12345678"));
        QTest::keyClick(form->pwdTextField(), Qt::Key_Backspace); // deleting one is always allowed
        QCOMPARE(form->pwdTextField()->text(), QStringLiteral("1234567"));
    }
};

// The test class is declared in this .cpp, so the moc output included below is needed for
// Q_OBJECT.
QTEST_MAIN(RoomListTest)
#include "tst_roomlist.moc"
