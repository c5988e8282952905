/*
 * Keeps the session list's conversation entries in an optional in-memory hash and mirrors each
 * change into the shared chat store. An empty optional means not loaded; getMyCustomSession fills
 * it, and openDataBasePath drops and reloads it whenever the user's store changes. Message calls
 * first bring the shared entry up to date through messageConvertToSession, then write the message
 * and the entry's row, and addNewMessage restores the entry if the message row fails. All group
 * notices fold into one entry with a fixed id, built by noticeConvertToSession. Methods that
 * change state first ask admits() and do nothing when it refuses.
 */
#include "chat/session/DeviceDBHelper.h"

#include "chat/ChatEvents.h"
#include "chat/settings/DemoGlobalClass.h"
#include "chat/store/GroupNoticeRowCodec.h"
#include "chat/store/IMMsgDBAccess.h"
#include "core/Events.h"
#include "platform/Clock.h"
#include "core/YMUIUtil.h"
#include "platform/NotificationCenter.h"

#include <algorithm>
#include <limits>
#include <utility>

using namespace platform;

namespace {

// The one store instance every method here reads and writes.
IMMsgDBAccess& store() {
    return IMMsgDBAccess::sharedInstance();
}

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

QString DeviceDBHelper::groupNoticeSessionId() {
    // The same text getOtherNameWithPhone shows for account 10089.
    return QStringLiteral("系统通知");
}

DeviceDBHelper& DeviceDBHelper::sharedInstance() {
    static DeviceDBHelper instance;
    return instance;
}

qint64 DeviceDBHelper::nowMilliseconds() {
    return Clock::now().toMSecsSinceEpoch();
}

bool DeviceDBHelper::admits(const char* call) {
    return store().ownerThread().admits(call);
}

bool DeviceDBHelper::openDataBasePath(const QString& userName) {
    if (!admits("openDataBasePath"))
        return false;
    bool opened = false;
    if (userName.isEmpty())
        store().closeDatabase();
    else
        opened = store().openDatabaseWithUserName(userName);
    // The previous user's entries go, and getMyCustomSession refills the cache from whatever store
    // is now current.
    m_sessions.reset();
    getMyCustomSession();
    // A successful open re-arms the warning; an empty user closes quietly without warning.
    if (opened)
        m_historyWarningShown = false;
    else if (!userName.isEmpty())
        tellHistoryCannotBeKept();
    return opened;
}

QString DeviceDBHelper::historyCannotBeKeptText() {
    return QStringLiteral("聊天记录无法保存");
}

void DeviceDBHelper::tellHistoryCannotBeKept() {
    // exchange returns the old flag, so only the first failure since the last successful open
    // shows the tip.
    if (std::exchange(m_historyWarningShown, true))
        return;
    qWarning("Chat: the chat history cannot be kept");
    YMUIUtil::getInstance().showTipViewAutoDis(historyCannotBeKeptText());
}

QList<ECSessionPtr> DeviceDBHelper::getMyCustomSession() {
    if (!admits("getMyCustomSession"))
        return {};
    if (!m_sessions) {
        QHash<QString, ECSessionPtr> loaded;
        // Each store row becomes its own shared entry, so edits callers make through returned
        // pointers change the cache.
        const QHash<QString, ECSession> rows = store().loadAllSessions();
        for (auto it = rows.cbegin(); it != rows.cend(); ++it)
            loaded.insert(it.key(), std::make_shared<ECSession>(it.value()));
        m_sessions = std::move(loaded);
        // Each notice with a sender creates or bumps the notice entry; the unread count is then
        // overwritten with the store's count, so the per-notice increments never add up.
        for (const ECGroupNoticeMessage& notice : store().getGroupSessionArray()) {
            if (notice.sender.isEmpty())
                continue;
            ECSessionPtr entry = noticeConvertToSession(notice);
            entry->unreadCount = store().getUnreadGroupMessageCount();
        }
    }
    QList<ECSessionPtr> list = m_sessions->values();
    // Newest first; for times 5, 9, 7 the order is 9, 7, 5, and equal times keep the hash's order.
    std::stable_sort(list.begin(), list.end(),
                     [](const ECSessionPtr& a, const ECSessionPtr& b) { return a->dateTime > b->dateTime; });
    return list;
}

ECSessionPtr DeviceDBHelper::sessionOfId(const QString& sessionId) const {
    if (!admits("sessionOfId") || !m_sessions)
        return nullptr;
    // nullptr for an unknown id and when the cache is not loaded.
    return m_sessions->value(sessionId);
}

QString DeviceDBHelper::previewText(const ECMessage& message) {
    switch (message.bodyType()) {
    case MessageBodyType::Text: {
        const auto* body = message.bodyAs<ECTextMessageBody>();
        // A text message without a text body previews as empty; every non-text type outside voice,
        // video and image shows the file label.
        return body ? body->text : QString();
    }
    case MessageBodyType::Voice:
        return QStringLiteral("[语音]");
    case MessageBodyType::Video:
        return QStringLiteral("[视频]");
    case MessageBodyType::Image:
        return QStringLiteral("[图片]");
    default:
        return QStringLiteral("[文件]");
    }
}

ECSessionPtr DeviceDBHelper::messageConvertToSession(ECMessage& message) {
    if (!admits("messageConvertToSession"))
        return nullptr;
    // Example: entry at 1000 and message at 900 give 1001 and the message is restamped; a message
    // at 1200 simply moves the entry to 1200.
    qint64 time = IMMsgDBAccess::getDateInt(message.timestamp);
    ECSessionPtr entry = sessionOfId(message.sessionId);
    if (entry) {
        // A conversation never goes back in time: a late arrival is stamped just after the last message.
        if (entry->dateTime > time) {
            // A sender's time stamp may be anything; at the last representable time the entry stays put.
            time =
                entry->dateTime == std::numeric_limits<qint64>::max() ? entry->dateTime : entry->dateTime + 1;
            message.timestamp = IMMsgDBAccess::getDateTime(time);
        }
    } else {
        // A new entry is only cached below; when the cache is absent or the id empty, it is
        // returned but kept nowhere.
        entry = std::make_shared<ECSession>();
    }
    entry->sessionId = message.sessionId;
    entry->dateTime = time;
    entry->type = static_cast<int>(message.bodyType());
    entry->text = previewText(message);
    if (m_sessions && !message.sessionId.isEmpty())
        m_sessions->insert(message.sessionId, entry);
    return entry;
}

bool DeviceDBHelper::addNewMessage(ECMessage& message, const QString& openSessionId) {
    if (!admits("addNewMessage"))
        return false;
    const ECSessionPtr existing = sessionOfId(message.sessionId);
    // A value copy taken before messageConvertToSession edits the shared entry in place, so a
    // failed store write can put it back.
    const std::optional<ECSession> before = existing ? std::optional<ECSession>(*existing) : std::nullopt;
    ECSessionPtr entry = messageConvertToSession(message);
    // The conversation on screen is read as it arrives; any other one gains one unread.
    if (message.sessionId == openSessionId)
        entry->unreadCount = 0;
    else
        entry->unreadCount += 1;
    if (!store().addMessage(message)) {
        // Not stored: the message comes again, and must find the entry as it was.
        if (existing)
            *existing = *before;
        else if (m_sessions)
            m_sessions->remove(message.sessionId);
        tellHistoryCannotBeKept();
        return false;
    }
    // The session row is written only after the message row exists.
    store().updateSession(*entry);
    return true;
}

void DeviceDBHelper::markMessagesAsReadOfSession(const QString& sessionId) {
    if (!admits("markMessagesAsReadOfSession"))
        return;
    ECSessionPtr entry = sessionOfId(sessionId);
    // An uncached conversation is left alone, in the store too.
    if (!entry)
        return;
    entry->unreadCount = 0;
    store().updateSession(*entry);
}

void DeviceDBHelper::deleteMessage(const ECMessage& message, const ECMessage* previous) {
    if (!admits("deleteMessage"))
        return;
    if (previous) {
        // Taken before the copy is converted, since conversion may move the copy's time forward.
        const qint64 previousTime = IMMsgDBAccess::getDateInt(previous->timestamp);
        // A copy: the entry's forward-only rule must not restamp the caller's message.
        ECMessage shown = *previous;
        ECSessionPtr entry = messageConvertToSession(shown);
        // Puts back the earlier time the forward-only rule overrode: entry at 2000 with previous
        // at 1500 would become 2001, and ends at 1500.
        entry->dateTime = previousTime;
        store().updateSession(*entry);
    } else {
        // With no earlier message the conversation leaves both the cache and the store's session
        // rows.
        if (m_sessions)
            m_sessions->remove(message.sessionId);
        store().deleteSession(message.sessionId);
    }
    NotificationCenter::defaultCenter().post(events::mainViewDidAppear());
    store().deleteMessage(message.messageId, message.sessionId);
}

void DeviceDBHelper::deleteAllMessageOfSession(const QString& sessionId) {
    if (!admits("deleteAllMessageOfSession"))
        return;
    // Cache, session row and messages go, then listeners get the id of the removed conversation.
    if (m_sessions)
        m_sessions->remove(sessionId);
    store().deleteSession(sessionId);
    store().deleteMessageOfSession(sessionId);
    NotificationCenter::defaultCenter().post(events::chatDeleteLocalSessionMessage(),
                                             QVariant(sessionId));
}

void DeviceDBHelper::updateMessageId(const ECMessage& message, qint64 time, const QString& oldMessageId) {
    if (!admits("updateMessageId"))
        return;
    if (ECSessionPtr entry = sessionOfId(message.sessionId)) {
        // Here the given time is taken as it is, earlier or not.
        entry->dateTime = time;
        store().updateSession(*entry);
    }
    store().updateMessageId(message.messageId, time, oldMessageId, message.sessionId);
}

QList<ECMessage> DeviceDBHelper::getLatestHundredMessageOfSessionId(const QString& sessionId, int size) {
    // The current clock is the upper time bound, so this reads the newest `size` messages.
    return store().getSomeMessagesCount(size, sessionId, nowMilliseconds());
}

QList<ECMessage> DeviceDBHelper::getMessageOfSessionId(const QString& sessionId, const QString& beforeTime,
                                                       int pageSize) {
    // The text time is converted to milliseconds to serve as the bound for the page before it.
    return store().getSomeMessagesCount(pageSize, sessionId, IMMsgDBAccess::getDateInt(beforeTime));
}

QList<ECMessage> DeviceDBHelper::getAllMessagesOfSessionId(const QString& sessionId) {
    return store().getAllMessageOfSessionId(sessionId);
}

QList<std::shared_ptr<ECMessageBody>> DeviceDBHelper::getAllTypeMessageOfSessionId(const QString& sessionId,
                                                                                   int bodyType) {
    // bodyType is passed straight to the store's image query.
    return store().getAllImageMessageOfSessionId(sessionId, bodyType);
}

bool DeviceDBHelper::addNewGroupMessage(const ECGroupNoticeMessage& notice) {
    if (!admits("addNewGroupMessage"))
        return false;
    // Stored first; the entry moves only for a stored notice, and only one with a sender, as when
    // loading.
    if (!store().addGroupMessage(notice)) {
        tellHistoryCannotBeKept();
        return false;
    }
    if (!notice.sender.isEmpty())
        noticeConvertToSession(notice);
    return true;
}

QString DeviceDBHelper::noticeText(const ECGroupNoticeMessage& notice) {
    const QString group = quoted(getGroupName(notice.groupId, notice.groupName));
    // Confirm value 2 chooses the first word; any other value chooses the second.
    const QString choice = notice.confirm == 2 ? QStringLiteral("同意") : QStringLiteral("拒绝");
    switch (notice.messageType) {
    case ECGroupMessageType::Dismiss:
        return QStringLiteral("讨论组") + group + QStringLiteral("被解散");
    case ECGroupMessageType::Invite:
        return quoted(getMemberName(notice.admin, notice.nickName)) + QStringLiteral("邀请您加入") + group +
               QStringLiteral("讨论组");
    case ECGroupMessageType::Propose:
        return quoted(getMemberName(notice.proposer, notice.nickName)) + QStringLiteral("申请加入讨论组") +
               group;
    case ECGroupMessageType::Join:
        return quoted(getMemberName(notice.member, notice.nickName)) + QStringLiteral("加入讨论组") + group;
    case ECGroupMessageType::Quit:
        return quoted(getMemberName(notice.member, notice.nickName)) + QStringLiteral("退出讨论组") + group;
    case ECGroupMessageType::RemoveMember:
        return quoted(getMemberName(notice.member, notice.nickName)) + QStringLiteral("被移除讨论组") + group;
    case ECGroupMessageType::ReplyInvite:
        return quoted(getMemberName(notice.member, notice.nickName)) + choice + QStringLiteral("讨论组") +
               group + QStringLiteral("的邀请加入");
    case ECGroupMessageType::ReplyJoin:
        return QStringLiteral("讨论组") + group + choice +
               quoted(getMemberName(notice.member, notice.nickName)) + QStringLiteral("的加入申请");
    case ECGroupMessageType::ModifyGroup: {
        const QString change = GroupNoticeRowCodec::modificationText(notice.modifyDic);
        // A null modification text becomes empty, and this case names the member with no nickname
        // fallback.
        return quoted(getMemberName(notice.member, QString())) + QStringLiteral("修改讨论组") + group +
               QStringLiteral("信息:") + (change.isNull() ? QString(QLatin1String("")) : change);
    }
    }
    // An unknown notice type gives an empty line.
    return QString();
}

ECSessionPtr DeviceDBHelper::noticeConvertToSession(const ECGroupNoticeMessage& notice) {
    if (!admits("noticeConvertToSession"))
        return nullptr;
    const QString id = groupNoticeSessionId();
    ECSessionPtr entry = sessionOfId(id);
    if (entry) {
        // Each call counts one more unread; a new entry starts at 1.
        entry->unreadCount += 1;
    } else {
        entry = std::make_shared<ECSession>();
        entry->sessionId = id;
        if (m_sessions)
            m_sessions->insert(id, entry);
        entry->unreadCount = 1;
    }
    // The notice's own time is taken, with no forward-only rule.
    entry->dateTime = IMMsgDBAccess::getDateInt(notice.dateCreated);
    entry->type = ECSession::GroupNoticeType;
    const int kind = static_cast<int>(notice.messageType);
    // Relies on the enum's order: only types from Dismiss to ModifyGroup replace the text, any
    // other keeps the previous line.
    if (kind >= static_cast<int>(ECGroupMessageType::Dismiss) &&
        kind <= static_cast<int>(ECGroupMessageType::ModifyGroup))
        entry->text = noticeText(notice);
    return entry;
}

void DeviceDBHelper::clearGroupMessageTable() {
    if (!admits("clearGroupMessageTable"))
        return;
    // Drops the notices' entry with the notices themselves.
    if (m_sessions)
        m_sessions->remove(groupNoticeSessionId());
    store().clearGroupMessageTable();
}

QList<ECGroupNoticeMessage> DeviceDBHelper::getLatestHundredGroupNotice() {
    return store().getSomeGroupMessagesCount(100, nowMilliseconds());
}

std::optional<ECGroupNoticeMessage> DeviceDBHelper::getLatestGroupMessage() {
    // A query for one notice before now; no notices gives an empty optional.
    const QList<ECGroupNoticeMessage> notices = store().getSomeGroupMessagesCount(1, nowMilliseconds());
    if (notices.isEmpty())
        return std::nullopt;
    return notices.first();
}

void DeviceDBHelper::markGroupMessagesAsRead() {
    if (!admits("markGroupMessagesAsRead"))
        return;
    if (ECSessionPtr entry = sessionOfId(groupNoticeSessionId()))
        entry->unreadCount = 0;
    store().markGroupMessagesAsRead();
}

QString DeviceDBHelper::getMemberName(const QString& account, const QString& nickName) {
    const QString name = DemoGlobalClass::sharedInstance().getOtherNameWithPhone(account);
    // Fallback order: the contact name unless empty or just the account again, then the nickname,
    // then the account itself.
    if (name.isEmpty() || name == account)
        return nickName.isEmpty() ? account : nickName;
    return name;
}

QString DeviceDBHelper::getGroupName(const QString& groupId, const QString& groupName) {
    // Fallback order: the stored group name, then the one the caller holds, then the raw id.
    const QString stored = store().getGroupNameOfId(groupId);
    if (!stored.isEmpty())
        return stored;
    if (!groupName.isEmpty())
        return groupName;
    return groupId;
}
