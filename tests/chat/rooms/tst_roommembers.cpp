// The room member list, driven against the in-memory room manager: removing on the press, failures, removals
// whose answers come in another order than their presses, and the creator removing themself.
#include "RoomsFixture.h"

#include "chat/rooms/RoomMemberViewController.h"
#include "platform/widgets/TableViewCell.h"

#include <QTest>

using namespace roomstest;

namespace {
const QString kRoom = QStringLiteral("80000042");

QList<ECMeetingMember> five() {
    QList<ECMeetingMember> members;
    for (int i = 1; i <= 5; ++i)
        members << member(QStringLiteral("800100010002000%1").arg(i));
    return members;
}
} // namespace

class RoomMembersTest : public QObject {
    Q_OBJECT

    RoomsFixture f;
    RoomMemberViewController* screen = nullptr;

    void open(const QList<ECMeetingMember>& members) {
        seedRoom(kRoom, "晨练", kSelf, 30, QString(), members);
        auto* root = new ChatRoomViewController; // the room below, which the list goes back to when it ends
        root->setCurChatroomId(kRoom);
        f.push(root);
        QVERIFY(Ui::waitFor([] { return !Ui::progressShown(); }));
        screen = new RoomMemberViewController(kRoom, members);
        f.nav->pushViewController(screen, false);
        QVERIFY(f.waitForTop("RoomMemberViewController"));
        QCOMPARE(screen->memberTable()->numberOfRowsInSection(0), int(members.size()));
    }

    QWidget* kickButton(int row) {
        platform::TableViewCell* cell = screen->memberTable()->cellForRowAtIndexPath({0, row});
        return cell ? Ui::byName(cell->contentView(), "kickOff") : nullptr;
    }

    QStringList rows() {
        QStringList accounts;
        for (int row = 0; row < screen->memberTable()->numberOfRowsInSection(0); ++row)
            accounts << screen->memberTable()->cellForRowAtIndexPath({0, row})->textLabel()->text();
        return accounts;
    }

private slots:
    void initTestCase() { f.startSuite(); }
    void init() { f.startCase(); }
    void cleanup() { f.endCase(); }

    void thePressRemovesThatMember() {
        open(five());
        QCOMPARE(rows().size(), 5);
        // On the press itself, before any release.
        QTest::mousePress(kickButton(2), Qt::LeftButton);
        QCOMPARE(Ui::progressTitle(), QStringLiteral("请稍后..."));
        QVERIFY(Ui::waitFor([&] { return rows().size() == 4; }));
        QCOMPARE(rows(), (QStringList{"8001000100020001", "8001000100020002", "8001000100020004",
                                      "8001000100020005"}));
        QVERIFY(!memberAccounts(kRoom).contains("8001000100020003"));
        QVERIFY(!Ui::progressShown());
    }

    void aFailedRemovalKeepsEveryRow() {
        open(five());
        manager().answerNext(ECMeetingManager::Operation::RemoveMember, ECError(171100, QStringLiteral("服务繁忙")));
        QTest::mousePress(kickButton(0), Qt::LeftButton);
        QVERIFY(Ui::waitFor([] { return Ui::toastText() == "errorCode:171100\rerrorDescription:服务繁忙"; }));
        QCOMPARE(rows().size(), 5);
        QCOMPARE(memberAccounts(kRoom).size(), 5);
        QVERIFY(!Ui::progressShown());
    }

    void anUnansweredRemovalEndsTheWaitWithAFailure() {
        open(five());
        manager().setHoldAnswers(true);
        manager().setTimeLimitMs(200);
        QTest::mousePress(kickButton(1), Qt::LeftButton);
        QVERIFY(Ui::progressShown());
        QVERIFY(Ui::waitFor([] { return Ui::toastText() == "errorCode:171139\rerrorDescription:语音房间服务没有应答"; }));
        QVERIFY(!Ui::progressShown());
        QCOMPARE(rows().size(), 5);
    }

    void overlappingRemovalsEachRemoveTheirOwnMember() {
        open(five());
        manager().setHoldAnswers(true);
        screen->kickOff(1);
        screen->kickOff(3);
        QCOMPARE(manager().heldCount(), 2);
        // The second answer comes first; then the first, whose row has not moved but whose list has.
        QVERIFY(manager().releaseHeld(1));
        QCOMPARE(rows(), (QStringList{"8001000100020001", "8001000100020002", "8001000100020003",
                                      "8001000100020005"}));
        QVERIFY(Ui::progressShown()); // one removal still out
        QVERIFY(manager().releaseHeld(0));
        QCOMPARE(rows(), (QStringList{"8001000100020001", "8001000100020003", "8001000100020005"}));
        QVERIFY(!Ui::progressShown());

        // In press order, a removal that moved the rows below still removes its own member.
        screen->kickOff(0);
        screen->kickOff(1);
        QVERIFY(manager().releaseHeld(0));
        QVERIFY(manager().releaseHeld(0));
        QCOMPARE(rows(), QStringList{"8001000100020005"});
        QCOMPARE(memberAccounts(kRoom), QStringList{"8001000100020005"});
    }

    void theCreatorRemovingThemselfEndsTheRoom() {
        open({member(kSelf, 1), member("8001000100020001")});
        QTest::mousePress(kickButton(0), Qt::LeftButton);
        QVERIFY(Ui::waitFor([] { return manager().rooms().isEmpty(); }));
        // Back to the second screen of the stack: the room over the plain root.
        QVERIFY(f.waitForTop("ChatRoomViewController"));
        QVERIFY(Ui::waitFor([] { return !Ui::progressShown(); }));
    }
};

QTEST_MAIN(RoomMembersTest)
#include "tst_roommembers.moc"
