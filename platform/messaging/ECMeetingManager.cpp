/*
 * Keeps voice rooms in process memory and answers each room call the way a remote service would:
 * later, through the event loop. Every public call but exitMeeting() takes any forced test error
 * when it is made, then hands start() an answer and a fail closure. start() files both under a
 * fresh id in m_open; whichever of the answer or the time-limit timer reaches the id first removes
 * it, so the other finds nothing and does nothing. While answers are held, ids wait in m_held in
 * call order until releaseHeld() or the time limit. Room lookups go through room(), and membership
 * changes go through enter().
 */
#include "platform/messaging/ECMeetingManager.h"

#include "platform/messaging/ECDevice.h"

#include <QTimer>

#include <algorithm>

namespace platform {

namespace {
// Compares with ECAccountInfo's own operator==, so every field of the account record must match,
// not only the account string.
bool sameAccount(const ECMeetingMember& member, const ECAccountInfo& account) {
    return member.account == account;
}
} // namespace

ECMeetingManager& ECMeetingManager::sharedInstance() {
    static ECMeetingManager manager;
    return manager;
}

QString ECMeetingManager::account() const {
    // A test account set through setAccount() wins; when it is cleared, the signed-in chat account
    // of ECDevice is used.
    return m_account.isEmpty() ? ECDevice::sharedInstance().account() : m_account;
}

// --- calls -----------------------------------------------------------------------------------------

void ECMeetingManager::start(std::function<void()> answer, std::function<void(const ECError&)> fail) {
    // m_nextCall is never reset, not even by reset(), so a timer or deferred finish left over from
    // before a reset can never match a newer call's id.
    const quint64 id = m_nextCall++;
    m_open.insert(id, Call{std::move(answer), std::move(fail)});
    QTimer::singleShot(m_timeLimitMs, this, [this, id] {
        // The answer may already have run and removed the id; then this late timer must do
        // nothing.
        const auto call = m_open.constFind(id);
        if (call == m_open.constEnd())
            return;
        // The fail closure is copied before remove() because removing the entry destroys the
        // stored function.
        const auto fail = call->fail;
        m_open.remove(id);
        // A held call that times out leaves the hold queue, so a later releaseHeld(0) reaches the
        // next waiting call instead.
        m_held.removeAll(id);
        fail(ECError(ErrorTimedOut, QStringLiteral("语音房间服务没有应答")));
    });
    if (m_hold)
        m_held.append(id);
    else
        QTimer::singleShot(0, this, [this, id] { finish(id); });
}

// Runs only if the id is still open, so an answer that comes after the time-limit failure, or
// after reset(), is dropped.
void ECMeetingManager::finish(quint64 id) {
    const auto call = m_open.constFind(id);
    if (call == m_open.constEnd())
        return;
    // The answer is copied and the entry removed before it runs, so the closure may start new
    // calls and the pending timer finds the id gone.
    const auto answer = call->answer;
    m_open.remove(id);
    answer();
}

bool ECMeetingManager::releaseHeld(int index) {
    if (index < 0 || index >= m_held.size())
        return false;
    // takeAt() removes the id from m_held before the answer runs; with three held calls,
    // releaseHeld(1) answers the second and leaves two.
    finish(m_held.takeAt(index));
    return true;
}

std::optional<ECError> ECMeetingManager::forced(Operation operation) {
    // One FIFO queue per operation: two answerNext(Join, e) calls fail the next two joins, in that
    // order.
    QQueue<ECError>& queue = m_forced[int(operation)];
    if (queue.isEmpty())
        return std::nullopt;
    return queue.dequeue();
}

void ECMeetingManager::answerNext(Operation operation, const ECError& error) {
    m_forced[int(operation)].enqueue(error);
}

// --- rooms -----------------------------------------------------------------------------------------

ECMeetingManager::Room* ECMeetingManager::room(const QString& roomNo) {
    for (Room& room : m_rooms) {
        // An empty room number never matches, so exitMeeting() with no current room finds nothing.
        // The returned pointer points into m_rooms and goes stale after any append or removal.
        if (!roomNo.isEmpty() && room.info.roomNo == roomNo)
            return &room;
    }
    return nullptr;
}

ECMeetingRoom ECMeetingManager::listed(const Room& room) const {
    ECMeetingRoom info = room.info;
    // The listed count is always derived from the member list, and isValidate is derived from
    // whether the room has a password, so neither can drift from the stored state.
    info.joined = int(room.members.size());
    info.isValidate = !room.password.isEmpty();
    return info;
}

bool ECMeetingManager::enter(Room& room) {
    const ECAccountInfo self{account(), true};
    const bool inside = std::any_of(room.members.cbegin(), room.members.cend(),
                                    [&](const ECMeetingMember& m) { return sameAccount(m, self); });
    if (!inside) {
        // Only a newcomer is checked against the capacity: with square 2 and two members a third
        // account is refused, while a member already inside re-enters and only becomes current.
        if (room.members.size() >= room.info.square)
            return false;
        // The creator is added with 1 in the member's second field, every other account with 0.
        room.members.append(ECMeetingMember{self, room.info.creator == self.account ? 1 : 0});
    }
    m_currentRoom = room.info.roomNo;
    return true;
}

void ECMeetingManager::listAllMultMeetingsByMeetingType(int meetingType, const QString&, RoomsCompletion completion) {
    // The forced error is taken now, at call time, so an answerNext() made after this call does
    // not affect it.
    const std::optional<ECError> error = forced(Operation::List);
    start(
        [this, meetingType, error, completion] {
            QList<ECMeetingRoom> list;
            if (!error) {
                for (const Room& room : std::as_const(m_rooms)) {
                    if (room.params.meetingType == meetingType)
                        list.append(listed(room));
                }
            }
            completion(error.value_or(ECError()), list);
        },
        [completion](const ECError& e) { completion(e, {}); });
}

void ECMeetingManager::createMultMeetingByType(const ECCreateMeetingParams& params, RoomNoCompletion completion) {
    // Recorded before any forced error, so tests see the parameters even of a create that fails.
    m_lastCreate = params;
    const std::optional<ECError> error = forced(Operation::Create);
    start(
        [this, params, error, completion] {
            if (error)
                return completion(*error, QString());
            Room room;
            // Numbers count from 80000001 and are not reused after reset(). Rooms seeded through
            // addRoom() keep their own numbers and do not advance this counter.
            room.info.roomNo = QString::number(80000000 + m_nextRoom++);
            room.info.roomName = params.meetingName;
            room.info.creator = account();
            room.info.square = params.square;
            room.password = params.meetingPwd;
            room.params = params;
            m_rooms.append(room);
            if (params.autoJoin)
                enter(m_rooms.last());
            completion(ECError(), room.info.roomNo);
        },
        [completion](const ECError& e) { completion(e, QString()); });
}

void ECMeetingManager::joinMeeting(const QString& roomNo, int, const QString& password, RoomNoCompletion completion) {
    const std::optional<ECError> error = forced(Operation::Join);
    start(
        [this, roomNo, password, error, completion] {
            if (error)
                return completion(*error, roomNo);
            Room* target = room(roomNo);
            if (!target)
                return completion(ECError(ErrorRoomNotFound, QStringLiteral("房间不存在")), roomNo);
            // A room without a password admits any password; a room with one needs an exact match.
            if (!target->password.isEmpty() && target->password != password)
                return completion(ECError(ErrorWrongPassword, QStringLiteral("密码错误")), roomNo);
            if (!enter(*target))
                return completion(ECError(ErrorRoomFull, QStringLiteral("房间已满")), roomNo);
            completion(ECError(), roomNo);
        },
        [completion, roomNo](const ECError& e) { completion(e, roomNo); });
}

void ECMeetingManager::queryMeetingMembersByMeetingType(int, const QString& roomNo, MembersCompletion completion) {
    const std::optional<ECError> error = forced(Operation::Members);
    start(
        [this, roomNo, error, completion] {
            if (error)
                return completion(*error, {});
            const Room* target = room(roomNo);
            if (!target)
                return completion(ECError(ErrorRoomNotFound, QStringLiteral("房间不存在")), {});
            completion(ECError(), target->members);
        },
        [completion](const ECError& e) { completion(e, {}); });
}

void ECMeetingManager::deleteMultMeetingByMeetingType(int, const QString& roomNo, Completion completion) {
    const std::optional<ECError> error = forced(Operation::Delete);
    start(
        [this, roomNo, error, completion] {
            if (error)
                return completion(*error);
            const Room* target = room(roomNo);
            if (!target)
                return completion(ECError(ErrorDissolveNoRoom, QStringLiteral("房间不存在")));
            if (target->info.creator != account())
                return completion(ECError(ErrorNotCreator, QStringLiteral("只有创建者才能解散")));
            // The room goes before the completion runs and the notice is emitted, so listeners of
            // either already see it gone.
            m_rooms.removeIf([&](const Room& r) { return r.info.roomNo == roomNo; });
            if (m_currentRoom == roomNo)
                m_currentRoom.clear();
            completion(ECError());
            ECMeetingNotice notice;
            notice.roomNo = roomNo;
            notice.kind = ECMeetingNotice::Dissolved;
            emit meetingNotice(notice);
        },
        [completion](const ECError& e) { completion(e); });
}

void ECMeetingManager::removeMemberFromMultMeetingByMeetingType(int, const QString& roomNo,
                                                                const ECAccountInfo& member, Completion completion) {
    const std::optional<ECError> error = forced(Operation::RemoveMember);
    start(
        [this, roomNo, member, error, completion] {
            if (error)
                return completion(*error);
            Room* target = room(roomNo);
            if (!target)
                return completion(ECError(ErrorRoomNotFound, QStringLiteral("房间不存在")));
            if (target->info.creator != account())
                return completion(ECError(ErrorNotCreator, QStringLiteral("只有创建者才能移除成员")));
            // Removing an account that is not in the room still succeeds and still emits the
            // notice.
            target->members.removeIf([&](const ECMeetingMember& m) { return sameAccount(m, member); });
            completion(ECError());
            ECMeetingNotice notice;
            notice.roomNo = roomNo;
            notice.kind = ECMeetingNotice::Removed;
            notice.removed = member;
            emit meetingNotice(notice);
        },
        [completion](const ECError& e) { completion(e); });
}

void ECMeetingManager::exitMeeting() {
    Room* target = room(m_currentRoom);
    // The current room is cleared even when its room has vanished, so a later exit does nothing.
    m_currentRoom.clear();
    if (!target)
        return;
    const ECAccountInfo self{account(), true};
    target->members.removeIf([&](const ECMeetingMember& m) { return sameAccount(m, self); });
    if (target->info.creator == self.account && target->params.autoClose) {
        // The number is copied first because target points into m_rooms, which removeIf() reshapes
        // while comparing.
        const QString roomNo = target->info.roomNo;
        m_rooms.removeIf([&](const Room& r) { return r.info.roomNo == roomNo; });
    }
}

// --- test seams ------------------------------------------------------------------------------------

void ECMeetingManager::addRoom(const ECMeetingRoom& info, const QString& password,
                               const QList<ECMeetingMember>& members) {
    Room room;
    room.info = info;
    room.password = password;
    room.members = members;
    room.params.meetingName = info.roomName;
    room.params.square = info.square;
    room.params.meetingPwd = password;
    // With autoClose off, a seeded room survives its creator leaving. meetingType stays at its
    // default, which decides whether listing by type finds the room.
    room.params.autoClose = false;
    m_rooms.append(room);
}

QList<ECMeetingRoom> ECMeetingManager::rooms() const {
    QList<ECMeetingRoom> list;
    for (const Room& room : m_rooms)
        list.append(listed(room));
    return list;
}

QList<ECMeetingMember> ECMeetingManager::members(const QString& roomNo) const {
    for (const Room& room : m_rooms) {
        if (room.info.roomNo == roomNo)
            return room.members;
    }
    return {};
}

void ECMeetingManager::reset() {
    m_rooms.clear();
    m_account.clear();
    m_currentRoom.clear();
    m_lastCreate = ECCreateMeetingParams();
    m_nextRoom = 1;
    m_mute = false;
    m_loudspeaker = true;
    // Open calls are dropped without their completions running. Their timers and deferred finishes
    // still fire but find no entry.
    m_open.clear();
    m_held.clear();
    m_forced.clear();
    m_hold = false;
    m_timeLimitMs = 20000;
}

} // namespace platform
