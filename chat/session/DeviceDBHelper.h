#pragma once

#include "chat/store/IMMsgDBAccess.h"
#include "platform/messaging/records/ECGroupNoticeMessage.h"
#include "platform/messaging/records/ECMessage.h"
#include "platform/messaging/records/ECSession.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// Sits between the chat's screens and message road and the chat store: keeps the conversations of the
// session list in memory (one shared entry per conversation), brings a conversation's entry up to every
// message sent or received before the message is stored, keeps one entry for all group notices, and
// forwards message reads, deletions and updates to the store.
//
// It belongs to the store's thread: a call from another thread is refused and logged (a refused call
// changes nothing and gives an empty result). Work started elsewhere, such as deleting conversations from
// a background queue, goes through post().
class DeviceDBHelper {
public:
    // The id of the single entry that stands for all group notices.
    static QString groupNoticeSessionId();

    static DeviceDBHelper& sharedInstance();

    // Opens the user's store and loads the cache from it again. An empty user closes the store, so no
    // earlier user's conversations stay on show. True when the user's store is open; a store that cannot
    // open is told to the person.
    bool openDataBasePath(const QString& userName);
    // Tells the person that the chat history cannot be kept: once, until the store opens again.
    void tellHistoryCannotBeKept();
    static QString historyCannotBeKeptText();

    // Runs work(cache) on the store's thread, then done(result) on the thread of context.
    template <typename Work, typename Done> void post(Work work, QObject* context, Done done);

    // The entries, newest first; loads the cache when it is absent.
    QList<platform::ECSessionPtr> getMyCustomSession();
    // The cached entry of a conversation, or nullptr.
    platform::ECSessionPtr sessionOfId(const QString& sessionId) const;
    bool isLoaded() const { return m_sessions.has_value(); }

    // Brings the conversation's entry up to the message (which may move the message's time forward),
    // counts it unread unless its conversation is the one on screen, then stores message and entry.
    // True once the message's row is written; otherwise the entry stays as it was.
    bool addNewMessage(platform::ECMessage& message, const QString& openSessionId);
    platform::ECSessionPtr messageConvertToSession(platform::ECMessage& message);
    void markMessagesAsReadOfSession(const QString& sessionId);
    // Deletes one message; the entry moves back to `previous` (a message of the same conversation shown
    // just before it) or, without one, the conversation leaves the list. Neither `previous` nor any stored
    // message changes its time.
    void deleteMessage(const platform::ECMessage& message, const platform::ECMessage* previous);
    void deleteAllMessageOfSession(const QString& sessionId);
    // `message` already holds its new id.
    void updateMessageId(const platform::ECMessage& message, qint64 time, const QString& oldMessageId);

    QList<platform::ECMessage> getLatestHundredMessageOfSessionId(const QString& sessionId, int size);
    QList<platform::ECMessage> getMessageOfSessionId(const QString& sessionId, const QString& beforeTime,
                                                     int pageSize);
    QList<platform::ECMessage> getAllMessagesOfSessionId(const QString& sessionId);
    QList<std::shared_ptr<platform::ECMessageBody>> getAllTypeMessageOfSessionId(const QString& sessionId,
                                                                                 int bodyType);

    // Stores the notice, then brings the notices' entry up to it; false (entry unchanged) when not stored.
    bool addNewGroupMessage(const platform::ECGroupNoticeMessage& notice);
    platform::ECSessionPtr noticeConvertToSession(const platform::ECGroupNoticeMessage& notice);
    void clearGroupMessageTable();
    QList<platform::ECGroupNoticeMessage> getLatestHundredGroupNotice();
    std::optional<platform::ECGroupNoticeMessage> getLatestGroupMessage();
    void markGroupMessagesAsRead();

    QString getMemberName(const QString& account, const QString& nickName);
    QString getGroupName(const QString& groupId, const QString& groupName);
    // The notice's line in the session list.
    QString noticeText(const platform::ECGroupNoticeMessage& notice);
    // The preview of a message in the session list.
    static QString previewText(const platform::ECMessage& message);

private:
    DeviceDBHelper() = default;
    DeviceDBHelper(const DeviceDBHelper&) = delete;
    DeviceDBHelper& operator=(const DeviceDBHelper&) = delete;

    static qint64 nowMilliseconds();
    // True on the store's thread; logs the refused call otherwise.
    static bool admits(const char* call);

    std::optional<QHash<QString, platform::ECSessionPtr>> m_sessions;
    bool m_historyWarningShown = false;
};

template <typename Work, typename Done> void DeviceDBHelper::post(Work work, QObject* context, Done done) {
    IMMsgDBAccess::sharedInstance().post(
        [this, work = std::move(work)](IMMsgDBAccess&) mutable { return work(*this); }, context,
        std::move(done));
}
