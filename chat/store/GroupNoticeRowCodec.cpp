/*
 * Converts group notices to and from rows of im_groupnotice. bind() writes by position in
 * insertColumns() order, and read() reads by position in selectColumns() order through ReadColumn;
 * each list can change only together with the indexes that follow it. Both functions switch on the
 * notice kind. The admin, member, declared, confirm and nickName columns hold different fields for
 * each kind: a proposer is stored in member, and a ModifyGroup change is stored as JSON in
 * declared.
 */
#include "chat/store/GroupNoticeRowCodec.h"

#include "chat/store/IMMsgDBAccess.h"
#include "chat/store/MessageRowCodec.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

using namespace platform;

namespace {

// These are positions in selectColumns(), not insertColumns(); the two orders differ after isRead.
enum ReadColumn {
    GroupIdColumn,
    TypeColumn,
    DateCreatedColumn,
    IsReadColumn,
    AdminColumn,
    MemberColumn,
    DeclaredColumn,
    ConfirmColumn,
    SenderColumn,
    GroupNameColumn,
    NickNameColumn,
};

QVariant text(const QString& value) {
    return MessageRowCodec::textValue(value);
}

} // namespace

const char* GroupNoticeRowCodec::insertColumns() {
    return "groupId, type, dateCreated, isRead, sender, groupName, admin, member, declared, confirm, "
           "nickName";
}

const char* GroupNoticeRowCodec::selectColumns() {
    return "groupId, type, dateCreated, isRead, admin, member, declared, confirm, sender, groupName, "
           "nickName";
}

// An empty map gives a null QString, so no "{}" object text is produced for a notice without
// changes.
QString GroupNoticeRowCodec::modificationText(const QVariantMap& modification) {
    if (modification.isEmpty())
        return QString();
    const QJsonObject object = QJsonObject::fromVariantMap(modification);
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

void GroupNoticeRowCodec::bind(QSqlQuery& query, const ECGroupNoticeMessage& notice) {
    // A column a kind doesn't use gets a NULL of that column's type. `empty` is a non-null empty
    // string, stored for columns the kind fills but leaves blank.
    const QVariant nullText(QMetaType::fromType<QString>());
    const QVariant nullInt(QMetaType::fromType<int>());
    const QString empty = QString(QLatin1String(""));
    query.bindValue(0, text(notice.groupId));
    // The enum's integer is stored. read() accepts back only values from Dismiss through
    // ModifyGroup.
    query.bindValue(1, static_cast<int>(notice.messageType));
    // The notice holds its date as text. getDateInt parses the leading number, so "1700000000000"
    // is stored as that integer and a text with no digits is stored as 0.
    query.bindValue(2, IMMsgDBAccess::getDateInt(notice.dateCreated));
    query.bindValue(3, notice.isRead ? 1 : 0);
    query.bindValue(4, text(notice.sender));
    query.bindValue(5, text(notice.groupName));

    // Dismiss, and any kind not listed below, leaves all five of these columns NULL.
    QVariant admin = nullText, member = nullText, declared = nullText, confirm = nullInt, nickName = nullText;
    switch (notice.messageType) {
    case ECGroupMessageType::Dismiss:
        break;
    case ECGroupMessageType::Invite:
        admin = text(notice.admin);
        member = empty;
        declared = text(notice.declared);
        confirm = notice.confirm;
        nickName = text(notice.nickName);
        break;
    case ECGroupMessageType::Propose:
        admin = empty;
        member = text(notice.proposer);
        // Propose keeps the proposer in the member column, and read() puts it back into proposer.
        declared = text(notice.declared);
        confirm = notice.confirm;
        nickName = text(notice.nickName);
        break;
    case ECGroupMessageType::Join:
        admin = empty;
        member = text(notice.member);
        declared = text(notice.declared);
        // Join, Quit and RemoveMember store confirm 0, whatever the notice holds.
        confirm = 0;
        nickName = text(notice.nickName);
        break;
    case ECGroupMessageType::Quit:
    case ECGroupMessageType::RemoveMember:
        admin = empty;
        member = text(notice.member);
        declared = empty;
        confirm = 0;
        nickName = text(notice.nickName);
        break;
    case ECGroupMessageType::ReplyInvite:
    case ECGroupMessageType::ReplyJoin:
        admin = text(notice.admin);
        member = text(notice.member);
        declared = empty;
        confirm = notice.confirm;
        nickName = text(notice.nickName);
        break;
    case ECGroupMessageType::ModifyGroup:
        admin = empty;
        member = text(notice.member);
        // The change dictionary is stored as indented JSON text. An empty dictionary leaves
        // declared a null text.
        declared = text(modificationText(notice.modifyDic));
        confirm = 0;
        nickName = empty;
        break;
    default:
        break;
    }
    query.bindValue(6, admin);
    query.bindValue(7, member);
    query.bindValue(8, declared);
    query.bindValue(9, confirm);
    query.bindValue(10, nickName);
}

// A kind outside the Dismiss to ModifyGroup range gives nothing, and readNotices then drops that
// row. Fields a kind doesn't use keep their defaults from ECGroupNoticeMessage.
std::optional<ECGroupNoticeMessage> GroupNoticeRowCodec::read(const QSqlQuery& query) {
    const int kind = query.value(TypeColumn).toInt();
    if (kind < static_cast<int>(ECGroupMessageType::Dismiss) ||
        kind > static_cast<int>(ECGroupMessageType::ModifyGroup))
        return std::nullopt;
    ECGroupNoticeMessage notice;
    notice.messageType = static_cast<ECGroupMessageType>(kind);
    notice.groupId = query.value(GroupIdColumn).toString();
    // The stored integer goes back to text through getDateTime, so 1700000000000 reads back as
    // "1700000000000".
    notice.dateCreated = IMMsgDBAccess::getDateTime(query.value(DateCreatedColumn).toLongLong());
    notice.isRead = query.value(IsReadColumn).toInt() != 0;
    notice.sender = query.value(SenderColumn).toString();
    notice.groupName = query.value(GroupNameColumn).toString();

    const QString admin = query.value(AdminColumn).toString();
    const QString member = query.value(MemberColumn).toString();
    const QString declared = query.value(DeclaredColumn).toString();
    const int confirm = query.value(ConfirmColumn).toInt();
    const QString nickName = query.value(NickNameColumn).toString();
    switch (notice.messageType) {
    case ECGroupMessageType::Dismiss:
        break;
    case ECGroupMessageType::Invite:
        notice.admin = admin;
        notice.declared = declared;
        notice.confirm = confirm;
        notice.nickName = nickName;
        break;
    case ECGroupMessageType::Propose:
        notice.proposer = member;
        notice.declared = declared;
        notice.confirm = confirm;
        notice.nickName = nickName;
        break;
    case ECGroupMessageType::Join:
        notice.member = member;
        notice.declared = declared;
        notice.nickName = nickName;
        break;
    case ECGroupMessageType::Quit:
    case ECGroupMessageType::RemoveMember:
        notice.member = member;
        notice.nickName = nickName;
        break;
    case ECGroupMessageType::ReplyInvite:
    case ECGroupMessageType::ReplyJoin:
        notice.admin = admin;
        notice.member = member;
        notice.confirm = confirm;
        notice.nickName = nickName;
        break;
    case ECGroupMessageType::ModifyGroup:
        notice.member = member;
        // If a ModifyGroup row's JSON fails to parse or is not an object, modifyDic stays empty
        // and the read still succeeds.
        if (!declared.isEmpty()) {
            QJsonParseError error{};
            const QJsonDocument document = QJsonDocument::fromJson(declared.toUtf8(), &error);
            if (error.error == QJsonParseError::NoError && document.isObject())
                notice.modifyDic = document.object().toVariantMap();
        }
        break;
    }
    return notice;
}
