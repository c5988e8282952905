#pragma once

#include "platform/messaging/records/ECError.h"
#include "platform/messaging/records/ECMeetingRecords.h"

#include <QHash>
#include <QObject>
#include <QQueue>

#include <functional>
#include <optional>

namespace platform {

// The messaging client's voice-room manager, kept in memory: rooms, their members and passwords live in
// this process only. Every completion runs once, later, on the main thread: with the answer, or after the
// time limit with ErrorTimedOut when no answer came (an answer after that is dropped). Room notices about
// a dissolved room or a removed member go out through meetingNotice().
class ECMeetingManager : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(const ECError& error)>;
    using RoomsCompletion = std::function<void(const ECError& error, const QList<ECMeetingRoom>& rooms)>;
    using RoomNoCompletion = std::function<void(const ECError& error, const QString& roomNo)>;
    using MembersCompletion = std::function<void(const ECError& error, const QList<ECMeetingMember>& members)>;

    // Codes of the service.
    static constexpr int ErrorRoomNotFound = 707;
    static constexpr int ErrorWrongPassword = 708;
    static constexpr int ErrorDissolveNoRoom = 101020;
    static constexpr int ErrorNotCreator = 110095;
    // The client's own.
    static constexpr int ErrorTimedOut = 171139;
    static constexpr int ErrorRoomFull = 171140;

    static ECMeetingManager& sharedInstance();

    void listAllMultMeetingsByMeetingType(int meetingType, const QString& keywords, RoomsCompletion completion);
    // Makes a room of the signed-in account; with autoJoin the account is in it at once.
    void createMultMeetingByType(const ECCreateMeetingParams& params, RoomNoCompletion completion);
    void joinMeeting(const QString& roomNo, int meetingType, const QString& password, RoomNoCompletion completion);
    void queryMeetingMembersByMeetingType(int meetingType, const QString& roomNo, MembersCompletion completion);
    // Only the creator may dissolve a room.
    void deleteMultMeetingByMeetingType(int meetingType, const QString& roomNo, Completion completion);
    void removeMemberFromMultMeetingByMeetingType(int meetingType, const QString& roomNo,
                                                  const ECAccountInfo& member, Completion completion);
    // Leaves the room last joined or created, at once; a room that closes when its creator leaves goes.
    void exitMeeting();

    // Call controls of the room's audio.
    void setMute(bool mute) { m_mute = mute; }
    bool isMute() const { return m_mute; }
    void setLoudsSpeakerStatus(bool on) { m_loudspeaker = on; }
    bool loudsSpeakerStatus() const { return m_loudspeaker; }

    // The account that creates and joins: the signed-in chat account unless a test set one.
    QString account() const;

    // Test seams.
    enum class Operation { List, Create, Join, Members, Delete, RemoveMember };
    // The next call of that operation answers this error and changes nothing.
    void answerNext(Operation operation, const ECError& error);
    // While held, answers wait for releaseHeld() (a held answer never released ends by the time limit).
    void setHoldAnswers(bool hold) { m_hold = hold; }
    int heldCount() const { return int(m_held.size()); }
    // Answers the held call at that place in call order now; false when there is none.
    bool releaseHeld(int index = 0);
    void setTimeLimitMs(int ms) { m_timeLimitMs = ms; }
    void setAccount(const QString& account) { m_account = account; }
    // Adds a room as it stands (a room number of its own, its count from the members).
    void addRoom(const ECMeetingRoom& room, const QString& password, const QList<ECMeetingMember>& members);
    QList<ECMeetingRoom> rooms() const;
    QList<ECMeetingMember> members(const QString& roomNo) const;
    QString currentRoom() const { return m_currentRoom; }
    ECCreateMeetingParams lastCreateParams() const { return m_lastCreate; }
    // Posts a notice as the service would.
    void postNotice(const ECMeetingNotice& notice) { emit meetingNotice(notice); }
    // Forgets rooms, settings and open calls (their completions never run).
    void reset();

signals:
    // A notice about one room (dissolved, a member removed ...).
    void meetingNotice(const ECMeetingNotice& notice);

private:
    struct Room {
        ECMeetingRoom info;
        QString password;
        ECCreateMeetingParams params;
        QList<ECMeetingMember> members;
    };
    struct Call {
        std::function<void()> answer;
        std::function<void(const ECError&)> fail;
    };

    ECMeetingManager() = default;

    // Starts a call: answer() runs from the event loop (or on release while held), fail() at the time limit.
    void start(std::function<void()> answer, std::function<void(const ECError&)> fail);
    void finish(quint64 id);
    // The forced error for this call of the operation, if a test set one.
    std::optional<ECError> forced(Operation operation);
    Room* room(const QString& roomNo);
    ECMeetingRoom listed(const Room& room) const;
    bool enter(Room& room);

    QList<Room> m_rooms;
    QString m_account;
    QString m_currentRoom;
    ECCreateMeetingParams m_lastCreate;
    int m_nextRoom = 1;
    bool m_mute = false;
    bool m_loudspeaker = true;

    QHash<quint64, Call> m_open;
    QList<quint64> m_held;
    QHash<int, QQueue<ECError>> m_forced;
    quint64 m_nextCall = 1;
    bool m_hold = false;
    int m_timeLimitMs = 20000;
};

} // namespace platform
