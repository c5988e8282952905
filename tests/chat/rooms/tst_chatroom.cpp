// The voice room, driven against the in-memory room manager: create and join failures with their codes,
// requests that never answer, the member strip, the creator's menu, dissolving by code, the microphone and
// loudspeaker, leaving, and the room notices.
#include "RoomsFixture.h"

#include "chat/rooms/RoomMemberViewController.h"
#include "platform/TextField.h"

using namespace roomstest;
using platform::ECMeetingNotice;

namespace {
// The number of the room seeded by enter(); the join failure for code 707 repeats it in its
// message.
const QString kRoom = QStringLiteral("80000042");
// The other account: it creates the room when enter(false) is used and is the member that notices
// add and remove.
const QString kFriend = QStringLiteral("8001000100019876");
} // namespace

// Each slot runs between init and cleanup, so the manager is reset and signed in as kSelf around
// every case.
class ChatRoomTest : public QObject {
    Q_OBJECT

    RoomsFixture f;

    // The room opened from the list: joined, or managed without joining.
    ChatRoomViewController* enter(bool creator, bool join = true) {
        const QString creatorAccount = creator ? kSelf : kFriend;
        // The creator is seeded as the only member, with role 1.
        seedRoom(kRoom, "晨练", creatorAccount, 30, QString(), {member(creatorAccount, 1)});
        f.openList();
        // The third argument chooses between joining and managing the room without joining.
        f.list->joinChatroomInRoomWithSelectRoom(manager().rooms().first(), QString(), join);
        f.waitForTop("ChatRoomViewController");
        ChatRoomViewController* room = f.room();
        // Expected member count: the creator joining gives 1 because it is already the seeded
        // member, another user joining gives 2 (kFriend plus kSelf), and managing without joining
        // gives 1 (only the seeded creator).
        const int expected = join && creator ? 1 : join ? 2 : 1;
        // The result of this wait is not checked here; callers compare membersArray themselves.
        Ui::waitFor([&] { return room->membersArray().size() == expected && !Ui::progressShown(); });
        return room;
    }

    void tapMenu(ChatRoomViewController* room, const QString& entry) {
        // A QVERIFY failure returns only from this helper; the calling test keeps running but is
        // already marked failed.
        QVERIFY(Ui::tap(room->navigationItem()->rightBarItem()));
        QVERIFY(room->menuView() && room->menuView()->isVisible());
        QVERIFY(Ui::tapText(room->menuView(), entry));
    }

    void dissolveFromMenu(ChatRoomViewController* room) {
        tapMenu(room, "解散房间");
        // The confirmation is looked up right after the menu tap, so it must open synchronously.
        platform::AlertView* ask = alertTitled("解散确认");
        QVERIFY(ask);
        QCOMPARE(ask->message(), QStringLiteral("你确定要解散房间吗？解散后不可恢复。"));
        QVERIFY(ask->tapButton("解散"));
    }

private slots:
    void initTestCase() { f.startSuite(); }
    void init() { f.startCase(); }
    void cleanup() { f.endCase(); }

    void aFailedCreateOrJoinSaysWhyAndLeaves_data() {
        // When answered is false the code column is not used: the room's own time limit produces
        // 171139.
        QTest::addColumn<bool>("creating");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        // For 707 and 708 the screen writes its own description instead of the one in the answer;
        // the join text for 707 includes the room number, and the create text does not.
        QTest::newRow("join: room gone") << false << 707 << true << "加入群组失败"
                                         << "errorCode:707\rerrorDescription:房间80000042已解散或者不存在！";
        QTest::newRow("join: wrong password") << false << 708 << true << "加入群组失败"
                                              << "errorCode:708\rerrorDescription:密码验证失败！";
        // For a code the screen has no text for, the description carried by the ECError is shown
        // as it came.
        QTest::newRow("join: other") << false << 171100 << true << "加入群组失败"
                                     << "errorCode:171100\rerrorDescription:服务繁忙";
        QTest::newRow("join: never answered") << false << 0 << false << "加入群组失败"
                                              << "errorCode:171139\rerrorDescription:语音房间服务没有应答";
        QTest::newRow("create: room gone") << true << 707 << true << "创建语音群聊失败"
                                           << "errorCode:707\rerrorDescription:房间已解散或者不存在！";
        QTest::newRow("create: never answered") << true << 0 << false << "创建语音群聊失败"
                                                << "errorCode:171139\rerrorDescription:语音房间服务没有应答";
    }

    void aFailedCreateOrJoinSaysWhyAndLeaves() {
        QFETCH(bool, creating);
        QFETCH(int, code);
        QFETCH(bool, answered);
        QFETCH(QString, title);
        QFETCH(QString, message);
        // The room belongs to kFriend, so the final check can show that the failed attempt left
        // kSelf out of the member list.
        seedRoom(kRoom, "晨练", kFriend, 30, QString(), {member(kFriend, 1)});
        f.openList();
        const ECMeetingManager::Operation operation =
            creating ? ECMeetingManager::Operation::Create : ECMeetingManager::Operation::Join;
        if (answered) {
            // Queues the failure for the next request of this operation only.
            manager().answerNext(operation, ECError(code, QStringLiteral("服务繁忙")));
        } else {
            // Holding answers while the time limit is 300 ms makes the room give up waiting and
            // show 171139.
            manager().setHoldAnswers(true);
            manager().setTimeLimitMs(300);
        }
        auto* room = new ChatRoomViewController;
        // The room is pushed directly, not through the list; setBackView names the list as the
        // screen that closing the failure returns to.
        room->setBackView(f.list);
        room->setRoomname("晨练");
        f.nav->pushViewController(room, true);
        if (creating)
            room->createChatroomWithChatroomName("晨练", QString(), 30, QString(), true, 2, true, true);
        else
            room->joinChatroomInRoom(kRoom, QString());
        // Checked right after the call, before any answer, so the connecting status and the HUD
        // must appear synchronously.
        QCOMPARE(room->statusText(), QStringLiteral("连接中，请稍后...."));
        QCOMPARE(Ui::progressTitle(), QStringLiteral("请稍后..."));

        QVERIFY(Ui::waitFor([&] { return alertTitled(title) != nullptr; }));
        QCOMPARE(alertTitled(title)->message(), message);
        // The HUD must be closed by the time the failure alert is shown.
        QVERIFY(!Ui::progressShown());
        QVERIFY(Ui::answerAlert("确定"));
        QVERIFY(f.waitForTop("RoomListViewController"));
        QCOMPARE(memberAccounts(kRoom), QStringList{kFriend});
    }

    void membersStandInTwoColumnsWithTheUserFirst() {
        QList<ECMeetingMember> nine;
        // Eight other members; kSelf joining makes nine.
        for (int i = 0; i < 8; ++i)
            nine << member(QString::number(8001000100020000 + i));
        seedRoom(kRoom, "晨练", kFriend, 30, QString(), nine);
        f.openList();
        f.list->joinChatroomInRoomWithSelectRoom(manager().rooms().first(), QString(), true);
        QVERIFY(f.waitForTop("ChatRoomViewController"));
        ChatRoomViewController* room = f.room();
        QVERIFY(Ui::waitFor([&] { return room->membersArray().size() == 9 && !Ui::progressShown(); }));

        const QList<QLabel*> labels =
            room->membersListView()->findChildren<QLabel*>("memberLabel", Qt::FindDirectChildrenOnly);
        QCOMPARE(labels.size(), 9);
        // kSelf joined last but its label comes first.
        QCOMPARE(labels.at(0)->text(), kSelf);
        QCOMPARE(labels.at(0)->geometry(), QRect(42, 19, 100, 13));
        // The two columns sit 150 points apart, at x 42 and x 192.
        QCOMPARE(labels.at(1)->geometry(), QRect(192, 19, 100, 13));
        // The ninth overflows below the strip's 80 points, in row 5, left column.
        QCOMPARE(labels.at(8)->geometry(), QRect(42, 99, 100, 13));
        QCOMPARE(labels.at(8)->text(), QStringLiteral("8001000100020000")); // traded places with the user
    }

    void aFailedMemberQuerySaysWhyAndKeepsTheStrip() {
        ChatRoomViewController* room = enter(false);
        QCOMPARE(room->membersArray().size(), 2);
        // Only the next member query fails. The error has an empty description, so the toast shows
        // just the code.
        manager().answerNext(ECMeetingManager::Operation::Members, ECError(171100, QString()));
        room->querymeetingmember();
        QVERIFY(Ui::waitFor([] { return Ui::toastText() == "errorCode:171100"; }));
        // The two members from before the failed query are kept.
        QCOMPARE(room->membersArray().size(), 2);
        QVERIFY(!Ui::progressShown());
    }

    void dissolvingAnswersEachCode_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("outcome");
        // No answer is queued for 200, so the manager's own handling of the delete applies; that
        // is the only row that empties the room list.
        QTest::newRow("dissolved") << 200 << "list";
        // 101020 and 110183 also return to the list, but the seeded room stays in the manager.
        QTest::newRow("no such room") << 101020 << "list";
        QTest::newRow("room gone") << 110183 << "list";
        QTest::newRow("not the creator") << 110095 << "alert";
        // 170005 keeps the screen on top but leaves the room, so the manager's current room is
        // emptied.
        QTest::newRow("already left") << 170005 << "exit";
        QTest::newRow("other") << 171100 << "toast";
    }

    void dissolvingAnswersEachCode() {
        QFETCH(int, code);
        QFETCH(QString, outcome);
        ChatRoomViewController* room = enter(true);
        QCOMPARE(manager().currentRoom(), kRoom);
        if (code != 200)
            manager().answerNext(ECMeetingManager::Operation::Delete, ECError(code, QString()));
        dissolveFromMenu(room);
        // Confirming the dissolve closes the menu at once, whatever the answer.
        QVERIFY(!room->menuView());

        if (outcome == "list") {
            QVERIFY(f.waitForTop("RoomListViewController"));
            QCOMPARE(manager().rooms().isEmpty(), code == 200);
            return;
        }
        if (outcome == "alert") {
            QVERIFY(Ui::waitFor([] { return alertTitled("提示") != nullptr; }));
            QCOMPARE(alertTitled("提示")->message(), QStringLiteral("解散会议失败，权限验证失败，只有创建者才能解散"));
            QVERIFY(Ui::answerAlert("确定"));
        } else if (outcome == "exit") {
            QVERIFY(Ui::waitFor([] { return manager().currentRoom().isEmpty(); }));
        } else {
            QVERIFY(Ui::waitFor([] { return Ui::toastText() == "errorCode:171100"; }));
        }
        // Pending events are run so that a late pop would show up before the top-screen check.
        Ui::processEvents();
        QCOMPARE(f.top(), room);
        QVERIFY(!Ui::progressShown());
    }

    void memberManagementNeedsSomeoneElse() {
        // The creator is alone, so there is no one to manage, and the alert keeps the room on top.
        ChatRoomViewController* room = enter(true);
        tapMenu(room, "管理成员");
        platform::AlertView* none = alertTitled("提示");
        QVERIFY(none);
        QCOMPARE(none->message(), QStringLiteral("没有可以管理的成员"));
        QVERIFY(Ui::answerAlert("确定"));
        QCOMPARE(f.top(), room);

        // A Joined notice for kFriend adds a second member, which makes management possible.
        room->onReceiveChatroomMsg(ECMeetingNotice{kRoom, ECMeetingNotice::Joined, {{kFriend, true}}, {}, {}});
        tapMenu(room, "管理成员");
        QVERIFY(f.waitForTop("RoomMemberViewController"));
        auto* members = qobject_cast<RoomMemberViewController*>(f.top());
        // The management screen lists the other member only, not kSelf.
        QCOMPARE(members->chatMemberArray().size(), 1);
        QCOMPARE(members->chatMemberArray().first().account.account, kFriend);
    }

    void invitationsNeedANumberAndSendNothing_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("placeholder");
        // The two entries differ only in their prompt's title and placeholder.
        QTest::newRow("by phone") << "邀请用户(电话)" << "接听电话加入群聊" << "请输入号码，固话需加拨区号";
        QTest::newRow("by chat account") << "邀请用户(VoIP)" << "VoIP加入群聊" << "请输入VoIP号";
    }

    void invitationsNeedANumberAndSendNothing() {
        QFETCH(QString, entry);
        QFETCH(QString, title);
        QFETCH(QString, placeholder);
        ChatRoomViewController* room = enter(true);
        tapMenu(room, entry);
        platform::AlertView* prompt = alertTitled(title);
        QVERIFY(prompt);
        QCOMPARE(prompt->textField()->placeholderText(), placeholder);
        // Confirming with an empty field opens the 提示 alert instead of sending anything.
        QVERIFY(prompt->tapButton("确定"));
        QVERIFY(alertTitled("提示"));
        QCOMPARE(alertTitled("提示")->message(), QStringLiteral("邀请的号码不能为空"));
        QVERIFY(Ui::answerAlert("确定"));

        tapMenu(room, entry);
        // With a number, confirming closes every alert and adds no member to the manager's room.
        QVERIFY(Ui::type(alertTitled(title)->textField(), "13800138000"));
        QVERIFY(Ui::answerAlert("确定"));
        QVERIFY(Ui::alerts().isEmpty());
        QCOMPARE(memberAccounts(kRoom), QStringList{kSelf});
    }

    void theMicrophoneMutesAndTheMeterStops() {
        ChatRoomViewController* room = enter(false);
        // The meter lights 6 to 10 dots while the microphone is open; the first wait covers the
        // first tick.
        QVERIFY(Ui::waitFor([&] { return room->litDots() > 0; }));
        QVERIFY(room->litDots() >= 6 && room->litDots() <= 10);

        // Muting sets both the screen's and the manager's flag and turns the meter off at once.
        QVERIFY(Ui::tap(Ui::byName(room->view(), "muteMic")));
        QVERIFY(room->isMute());
        QVERIFY(manager().isMute());
        QCOMPARE(room->tipsText(), QStringLiteral("麦克风已关闭，可点击开启"));
        QCOMPARE(room->litDots(), 0);
        // The fixed wait is the check: longer than a meter tick (500 ms), which would light dots again.
        QTest::qWait(600);
        QCOMPARE(room->litDots(), 0);

        QVERIFY(Ui::tap(Ui::byName(room->view(), "muteMic")));
        QVERIFY(!manager().isMute());
        QCOMPARE(room->tipsText(), QStringLiteral("可点击下方麦克风静音"));
        // Unmuting starts the meter again.
        QVERIFY(Ui::waitFor([&] { return room->litDots() >= 6 && room->litDots() <= 10; }));
    }

    void theLoudspeakerSwitchesFromTheBarOrTheMenu() {
        ChatRoomViewController* member = enter(false);
        // A room joined by a non-creator has the loudspeaker switch on its right bar item instead
        // of a menu.
        QVERIFY(Ui::tap(member->navigationItem()->rightBarItem()));
        QVERIFY(!manager().loudsSpeakerStatus());
        QCOMPARE(barTitle(member, false), QStringLiteral("扬声器"));
        QVERIFY(Ui::tap(member->navigationItem()->rightBarItem()));
        // The title alternates between "扬声器" and " 听筒 ", keeping the spaces around 听筒.
        QCOMPARE(barTitle(member, false), QStringLiteral(" 听筒 "));
        // The non-creator's left button leaves without asking and the list comes back.
        QVERIFY(Ui::tap(member->navigationItem()->leftBarItem()));
        QVERIFY(f.waitForTop("RoomListViewController"));
        // Ending and restarting the case resets the manager and clears the fixture's list pointer,
        // so enter() seeds and opens everything again.
        f.endCase();
        f.startCase();

        ChatRoomViewController* creator = enter(true);
        // The creator switches through the menu instead; the right bar keeps its "管理" title and
        // the menu entry then reads "扬声器".
        tapMenu(creator, "听筒");
        QVERIFY(!manager().loudsSpeakerStatus());
        QCOMPARE(barTitle(creator, false), QStringLiteral("管理")); // no bar title changes
        QVERIFY(Ui::tap(creator->navigationItem()->rightBarItem()));
        QVERIFY(Ui::byText(creator->menuView(), "扬声器"));
    }

    void noticesKeepTheMembersAndCloseTheRoom() {
        ChatRoomViewController* room = enter(false);
        QCOMPARE(room->membersArray().size(), 2);

        // Another room's notice changes nothing.
        room->onReceiveChatroomMsg(ECMeetingNotice{"80000001", ECMeetingNotice::Joined, {{"13900000000", false}}, {}, {}});
        QCOMPARE(room->membersArray().size(), 2);

        room->onReceiveChatroomMsg(ECMeetingNotice{kRoom, ECMeetingNotice::Joined, {{kFriend, true}}, {}, {}});
        QCOMPARE(room->statusText(), QStringLiteral("有人加入房间"));
        QCOMPARE(room->membersArray().size(), 2); // the same account with the same flag
        // The same account with the other flag adds a third entry with role 0, so entries are told
        // apart by account and flag together.
        room->onReceiveChatroomMsg(ECMeetingNotice{kRoom, ECMeetingNotice::Joined, {{kFriend, false}}, {}, {}});
        QCOMPARE(room->membersArray().size(), 3);
        QCOMPARE(room->membersArray().last().role, 0);

        // A Left notice for kFriend with the flag false removes that entry, leaving two.
        room->onReceiveChatroomMsg(ECMeetingNotice{kRoom, ECMeetingNotice::Left, {}, {{kFriend, false}}, {}});
        QCOMPARE(room->statusText(), QStringLiteral("有人退出房间"));
        QCOMPARE(room->membersArray().size(), 2);

        // Removing kFriend takes out the remaining kFriend entry and leaves only kSelf.
        room->onReceiveChatroomMsg(ECMeetingNotice{kRoom, ECMeetingNotice::Removed, {}, {}, {kFriend, true}});
        QCOMPARE(room->statusText(), QStringLiteral("有人被踢出房间"));
        QCOMPARE(room->membersArray().size(), 1);

        // A refusal shows an alert and keeps the room open.
        room->onReceiveChatroomMsg(ECMeetingNotice{kRoom, ECMeetingNotice::Refused, {}, {}, {}});
        QVERIFY(alertTitled("拒接"));
        QVERIFY(Ui::answerAlert("确定"));
        QCOMPARE(f.top(), room);

        // Removing kSelf instead ends the stay: the alert must be confirmed, and then the list
        // comes back.
        room->onReceiveChatroomMsg(ECMeetingNotice{kRoom, ECMeetingNotice::Removed, {}, {}, {kSelf, true}});
        platform::AlertView* removed = alertTitled("您已被请出房间");
        QVERIFY(removed);
        QCOMPARE(removed->message(), QStringLiteral("抱歉，您被创建者请出房间了，点击确定以退出"));
        QVERIFY(Ui::answerAlert("确定"));
        QVERIFY(f.waitForTop("RoomListViewController"));
    }

    void aDissolvedRoomAsksBeforeClosing() {
        ChatRoomViewController* room = enter(false);
        // The creator dissolves it elsewhere: the service tells every member.
        manager().setAccount(kFriend);
        bool done = false;
        // The call is made with meeting type 1. The wait below finishes only after the callback
        // has run.
        manager().deleteMultMeetingByMeetingType(1, kRoom, [&](const ECError&) { done = true; });
        QVERIFY(Ui::waitFor([&] { return done; }));
        platform::AlertView* dissolved = alertTitled("房间被解散");
        QVERIFY(dissolved);
        QCOMPARE(dissolved->message(), QStringLiteral("抱歉，该房间已经被创建者解散，点击确定可以退出！"));
        // The room stays on top until the alert is confirmed.
        QCOMPARE(f.top(), room);
        QVERIFY(Ui::answerAlert("确定"));
        QVERIFY(f.waitForTop("RoomListViewController"));
    }
};

// The test class is declared in this .cpp, so the moc output included below is needed for
// Q_OBJECT.
QTEST_MAIN(ChatRoomTest)
#include "tst_chatroom.moc"
