// The messaging client's in-memory voice-room manager: rooms, passwords, members, dissolving and removing,
// the service's codes, and the seam that makes it answer any code, late or never.
#include "platform/messaging/ECDevice.h"
#include "platform/messaging/ECMeetingManager.h"
#include "tests/support/TestEnvironment.h"

#include <QSignalSpy>
#include <QtTest>

#include <optional>

using platform::ECAccountInfo;
using platform::ECCreateMeetingParams;
using platform::ECError;
using platform::ECMeetingManager;
using platform::ECMeetingMember;
using platform::ECMeetingNotice;
using platform::ECMeetingRoom;

namespace {

// Every helper and test goes through this one shared manager, so rooms, held answers and forced
// codes left by one test are still there in the next unless init clears them.
ECMeetingManager& rooms() {
    return ECMeetingManager::sharedInstance();
}

// Runs one call and waits for its completion's error.
template <typename Call>
ECError outcome(Call call) {
    // The completion handed to call keeps the error and ignores any further arguments, so one
    // helper serves completions that also carry a room number, a list or nothing. Events are
    // processed for up to 5000 ms while waiting. With no answer by then, a local error with code
    // -1 comes back, so a call that never completes shows up as a mismatched code in the caller's
    // comparison.
    std::optional<ECError> error;
    call([&](const ECError& e, auto&&...) { error = e; });
    if (!QTest::qWaitFor([&] { return error.has_value(); }, 5000))
        return ECError(-1, QStringLiteral("no answer"));
    return *error;
}

// joinMeeting's completion also passes a string, which is dropped here. The meeting type is 1 in
// every manager call of this file.
ECError join(const QString& roomNo, const QString& password) {
    return outcome([&](auto done) {
        rooms().joinMeeting(roomNo, 1, password, [done](const ECError& e, const QString&) { done(e); });
    });
}

// The delete completion carries only the error, so the generic completion from outcome is passed
// on unchanged.
ECError dissolve(const QString& roomNo) {
    return outcome([&](auto done) { rooms().deleteMultMeetingByMeetingType(1, roomNo, done); });
}

QString create(const QString& name, const QString& password, bool autoJoin) {
    ECCreateMeetingParams params;
    params.meetingName = name;
    params.meetingPwd = password;
    // A square of 30 leaves room for the joins below. aFullRoomTakesNobodyMore shows that a room
    // with a square of 1 and one member refuses the next join.
    params.square = 30;
    params.autoJoin = autoJoin;
    QString roomNo;
    bool done = false;
    rooms().createMultMeetingByType(params, [&](const ECError& e, const QString& no) {
        // A failing comparison returns from the lambda only. done then stays false, the wait below
        // runs out and the empty number comes back.
        QCOMPARE(e.errorCode, 200);
        roomNo = no;
        done = true;
    });
    // No room in time gives no number, which the caller's checks then fail on.
    if (!QTest::qWaitFor([&] { return done; }, 5000))
        return QString();
    return roomNo;
}

// Only the account strings, in the order the manager lists its members. An empty list is how these
// tests see that nobody is in the room.
QStringList memberAccounts(const QString& roomNo) {
    QStringList accounts;
    for (const ECMeetingMember& m : rooms().members(roomNo))
        accounts << m.account.account;
    return accounts;
}

} // namespace

class RoomManagerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::TestEnvironment::initSuite(); }

    // Runs before every test. The environment and the client are reset, and then this account is
    // set. That account becomes the creator of rooms made by create and the member that join adds
    // and exitMeeting takes away.
    void init() {
        testsupport::TestEnvironment::resetCase();
        platform::ECDevice::sharedInstance().reset();
        rooms().setAccount(QStringLiteral("8001000100010001"));
    }

    // Both ways of reaching the manager must give the same object, and every helper above relies
    // on that.
    void theClientHandsOutTheManager() {
        QCOMPARE(platform::ECDevice::sharedInstance().meetingManager(), &rooms());
    }

    void roomsAreMadeListedJoinedAndLeft() {
        // open has a name and no password and is joined at once. locked has no name and a password
        // and is not joined.
        const QString open = create(QStringLiteral("晨练"), QString(), true);
        const QString locked = create(QString(), QStringLiteral("1234"), false);
        // Room numbers come back as eight characters, and these two differ.
        QCOMPARE(open.size(), 8);
        QVERIFY(open != locked);

        // The list comes back in creation order: row 0 is open and row 1 is locked. joined counts
        // the members, so it is 1 for the auto-joined creator and 0 for the other. isValidate is
        // set only on the room with a password.
        std::optional<QList<ECMeetingRoom>> listed;
        rooms().listAllMultMeetingsByMeetingType(1, QString(), [&](const ECError& e, const QList<ECMeetingRoom>& r) {
            QCOMPARE(e.errorCode, 200);
            listed = r;
        });
        QTRY_VERIFY(listed.has_value());
        QCOMPARE(listed->size(), 2);
        QCOMPARE(listed->at(0).roomName, QStringLiteral("晨练"));
        QCOMPARE(listed->at(0).creator, QStringLiteral("8001000100010001"));
        QCOMPARE(listed->at(0).joined, 1); // the creator joined at once
        QCOMPARE(listed->at(0).isValidate, false);
        QCOMPARE(listed->at(1).joined, 0);
        QCOMPARE(listed->at(1).isValidate, true);
        // The auto-joined creator is listed with role 1.
        QCOMPARE(rooms().members(open).value(0).role, 1);

        // A wrong password and an unknown room number fail with different codes, and neither adds
        // a member to the locked room.
        QCOMPARE(join(locked, QStringLiteral("9999")).errorCode, 708);
        QCOMPARE(join(QStringLiteral("70000000"), QString()).errorCode, 707);
        QVERIFY(memberAccounts(locked).isEmpty());
        // The right password adds this account and makes locked the current room, although the
        // account is still listed in open.
        QCOMPARE(join(locked, QStringLiteral("1234")).errorCode, 200);
        QCOMPARE(memberAccounts(locked), QStringList{"8001000100010001"});
        QCOMPARE(rooms().currentRoom(), locked);

        // exitMeeting takes the account out of the current room and leaves no current room at all.
        rooms().exitMeeting();
        QVERIFY(memberAccounts(locked).isEmpty());
        QVERIFY(rooms().currentRoom().isEmpty());
    }

    void aFullRoomTakesNobodyMore() {
        // The room is put in directly with addRoom, with its creator already inside as role 1.
        // With a square of 1 it is full before this account tries to join.
        ECMeetingRoom full;
        full.roomNo = QStringLiteral("80000077");
        full.creator = QStringLiteral("8001000100010002");
        full.square = 1;
        rooms().addRoom(full, QString(), {ECMeetingMember{{QStringLiteral("8001000100010002"), true}, 1}});
        // The refusal leaves the one member as it was.
        QCOMPARE(join(full.roomNo, QString()).errorCode, ECMeetingManager::ErrorRoomFull);
        QCOMPARE(memberAccounts(full.roomNo), QStringList{"8001000100010002"});
    }

    void onlyTheCreatorDissolvesAndRemoves() {
        // This room belongs to another account and holds a third account with role 0, so the
        // signed-in account is neither creator nor member.
        ECMeetingRoom other;
        other.roomNo = QStringLiteral("80000050");
        other.creator = QStringLiteral("8001000100010002");
        other.square = 30;
        const ECAccountInfo friendAccount{QStringLiteral("8001000100010003"), true};
        rooms().addRoom(other, QString(), {ECMeetingMember{friendAccount, 0}});
        // Because this account is not the creator, dissolving and removing a member both answer
        // the same refusal code and the room stays. An unknown room number gives a different code.
        QCOMPARE(dissolve(other.roomNo).errorCode, 110095);
        QCOMPARE(outcome([&](auto done) {
                     rooms().removeMemberFromMultMeetingByMeetingType(1, other.roomNo, friendAccount, done);
                 }).errorCode,
                 110095);
        QCOMPARE(rooms().rooms().size(), 1);
        QCOMPARE(dissolve(QStringLiteral("80000099")).errorCode, 101020);

        // Here this account is the creator. It joins, removes itself and then dissolves the room.
        const QString own = create(QStringLiteral("家人"), QString(), false);
        // The spy starts after create, so only the removal and the dissolving are counted, in that
        // order. The join adds no notice.
        QSignalSpy notices(&rooms(), &ECMeetingManager::meetingNotice);
        QCOMPARE(join(own, QString()).errorCode, 200);
        QCOMPARE(outcome([&](auto done) {
                     rooms().removeMemberFromMultMeetingByMeetingType(
                         1, own, {QStringLiteral("8001000100010001"), true}, done);
                 }).errorCode,
                 200);
        QVERIFY(memberAccounts(own).isEmpty());
        QCOMPARE(dissolve(own).errorCode, 200);
        // One room is left, the one put in with addRoom above.
        QCOMPARE(rooms().rooms().size(), 1);
        QCOMPARE(notices.size(), 2);
        const auto removed = notices.at(0).at(0).value<ECMeetingNotice>();
        QCOMPARE(removed.kind, int(ECMeetingNotice::Removed));
        QCOMPARE(removed.removed.account, QStringLiteral("8001000100010001"));
        const auto dissolved = notices.at(1).at(0).value<ECMeetingNotice>();
        QCOMPARE(dissolved.kind, int(ECMeetingNotice::Dissolved));
        QCOMPARE(dissolved.roomNo, own);
    }

    void aForcedCodeIsAnsweredAndChangesNothing() {
        const QString own = create(QStringLiteral("家人"), QString(), false);
        // The forced answer carries both the code and the description given here, and the room is
        // not dissolved by it.
        rooms().answerNext(ECMeetingManager::Operation::Delete, ECError(110183, QStringLiteral("房间正在使用")));
        const ECError error = dissolve(own);
        QCOMPARE(error.errorCode, 110183);
        QCOMPARE(error.errorDescription, QStringLiteral("房间正在使用"));
        QCOMPARE(rooms().rooms().size(), 1);
        QCOMPARE(dissolve(own).errorCode, 200); // only the next call
    }

    void heldAnswersComeInAnyOrderAndUnansweredOnesTimeOut() {
        const QString own = create(QStringLiteral("家人"), QString(), false);
        // While holding is on, answers wait until releaseHeld is called with an index into the
        // held list. Index 0 is the earliest call still held.
        rooms().setHoldAnswers(true);
        QStringList answered;
        rooms().joinMeeting(own, 1, QString(), [&](const ECError& e, const QString&) {
            answered << QStringLiteral("join %1").arg(e.errorCode);
        });
        rooms().queryMeetingMembersByMeetingType(1, own, [&](const ECError& e, const QList<ECMeetingMember>& m) {
            answered << QStringLiteral("members %1 %2").arg(e.errorCode).arg(m.size());
        });
        // The fixed wait is the check: an answer not held would come at the next turn of the event loop.
        QTest::qWait(50);
        QVERIFY(answered.isEmpty());
        QCOMPARE(rooms().heldCount(), 2);
        QVERIFY(rooms().releaseHeld(1)); // the later call first: the state is read when it answers
        QVERIFY(rooms().releaseHeld(0));
        // The members query was answered first and saw no members, because the join was still
        // held. The join then answered 200.
        QCOMPARE(answered, (QStringList{"members 200 0", "join 200"}));

        // Shortened only now: the answers released above must not end by it on a busy machine.
        rooms().setTimeLimitMs(300);
        std::optional<ECError> never;
        // The delete stays held and is never released. At the 300 ms limit it answers once with
        // ErrorTimedOut and leaves the held list, and the room stays.
        rooms().deleteMultMeetingByMeetingType(1, own, [&](const ECError& e) {
            QVERIFY(!never.has_value()); // once
            never = e;
        });
        QTRY_VERIFY(never.has_value());
        QCOMPARE(never->errorCode, ECMeetingManager::ErrorTimedOut);
        QCOMPARE(rooms().heldCount(), 0);
        QVERIFY(!rooms().releaseHeld(0));
        QCOMPARE(rooms().rooms().size(), 1);
    }
};

QTEST_MAIN(RoomManagerTest)
#include "tst_roommanager.moc"
