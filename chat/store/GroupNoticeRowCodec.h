#pragma once

#include "platform/messaging/records/ECGroupNoticeMessage.h"

#include <QSqlQuery>
#include <optional>

// How a group notice maps onto a row of "im_groupnotice". A write binds, in order: groupId, type,
// dateCreated, isRead, sender, groupName, admin, member, declared, confirm, nickName; a read selects
// groupId, type, dateCreated, isRead, admin, member, declared, confirm, sender, groupName, nickName.
class GroupNoticeRowCodec {
public:
    static constexpr int BoundValueCount = 11;
    static const char* insertColumns();
    static const char* selectColumns();

    static void bind(QSqlQuery& query, const platform::ECGroupNoticeMessage& notice);
    // The notice of the current row; nothing for a kind outside the known ones.
    static std::optional<platform::ECGroupNoticeMessage> read(const QSqlQuery& query);
    // The pretty-printed JSON of a modification dictionary; a null text when there is none.
    static QString modificationText(const QVariantMap& modification);
};
