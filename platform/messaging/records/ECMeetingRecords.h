#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

namespace platform {

// A room member's address: a chat account (VoIP) or a phone number.
struct ECAccountInfo {
    QString account;
    bool isVoIP = true;

    bool operator==(const ECAccountInfo& other) const = default;
};

// A voice room as the room list gives it.
struct ECMeetingRoom {
    QString roomNo;
    QString roomName;
    QString creator; // the creator's chat account
    int square = 0;  // capacity
    int joined = 0;
    bool isValidate = false; // the room asks for a password
};

struct ECMeetingMember {
    ECAccountInfo account;
    int role = 0; // 1 the creator, 0 a member
};

// What a new room is made with.
struct ECCreateMeetingParams {
    int meetingType = 1;
    QString meetingName;
    QString meetingPwd;
    QString keywords;
    int square = 0;
    int voiceMod = 2; // 1 background tone only, 2 all prompt tones, 3 silent
    bool autoClose = true;
    bool autoDelete = true;
    bool autoJoin = false;
};

// What the service tells the members of one room.
struct ECMeetingNotice {
    enum Kind { Joined = 301, Left = 302, Dissolved = 303, Removed = 304, Refused = 306 };

    QString roomNo;
    int kind = 0;
    QList<ECAccountInfo> joined;
    QList<ECAccountInfo> left;
    ECAccountInfo removed;
};

} // namespace platform

Q_DECLARE_METATYPE(platform::ECMeetingNotice)
