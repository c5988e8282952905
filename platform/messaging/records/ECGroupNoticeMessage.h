#pragma once

#include <QString>
#include <QVariantMap>

namespace platform {

// Kinds of group notices as the service numbers them; other numbers may arrive and are kept as they are.
enum class ECGroupMessageType : int {
    Dismiss = 0,
    Invite = 1,
    Propose = 2,
    Join = 3,
    Quit = 4,
    RemoveMember = 5,
    ReplyInvite = 6,
    ReplyJoin = 7,
    ModifyGroup = 8,
};

// A notice about a group. Which of the person fields a notice carries depends on its kind; a null text
// means the notice has no such value (an empty text is a value).
struct ECGroupNoticeMessage {
    ECGroupMessageType messageType = ECGroupMessageType::Dismiss;
    QString groupId;
    QString groupName;
    QString dateCreated; // milliseconds since 1970 as decimal text
    bool isRead = false;
    QString sender;

    QString admin;
    QString proposer;
    QString member;
    QString declared;
    QString nickName;
    int confirm = 0;       // 2 agreed, anything else refused
    QVariantMap modifyDic; // the changed group details of a ModifyGroup notice; empty when none
};

} // namespace platform
