#pragma once

#include "chat/store/Contacts.h"
#include "platform/OwnerThread.h"
#include "platform/messaging/records/ECGroup.h"
#include "platform/messaging/records/ECGroupNoticeMessage.h"
#include "platform/messaging/records/ECMessage.h"
#include "platform/messaging/records/ECSession.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <memory>
#include <unordered_map>

// The signed-in user's chat store: one SQLite file per user (caches/<md5 of the user>/im_demo.db) with the
// consultants, one row per conversation, one message table per conversation, the group notices and the
// groups. One store object per process; it holds at most one open database.
//
// Failures are quiet: a failed write changes nothing (and returns false where a result is given), a failed
// read gives an empty result. Every value is bound as a statement parameter. Tables and indexes are made
// and changed only by the numbered steps of ChatStoreSchema.
//
// The store belongs to the thread that opened it (the main thread in the application); a call from another
// thread is refused and logged. Work started elsewhere goes through post(), which runs it on the owner
// thread and brings the result back to the caller's thread.
class IMMsgDBAccess {
public:
    enum class OpenState {
        Closed,
        Open,
        CannotOpen,    // the file could not be opened (its folder or the file is unusable)
        CannotUpgrade, // the file is no database (damaged) or an upgrade step failed
    };

    static IMMsgDBAccess& sharedInstance();

    // Opens the user's file in its private folder (closing any open one), brings its schema up to date and
    // marks messages left in the sending state by an earlier run as failed. An empty name does nothing.
    // True when the store is open; otherwise it stays closed and openState() tells why.
    bool openDatabaseWithUserName(const QString& userName);
    // Closes the open file, if any.
    void closeDatabase();
    bool isOpen() const;
    // How the last opening ended (Closed after closeDatabase()).
    OpenState openState() const { return m_openState; }
    QString databaseFilePath() const { return m_filePath; }
    // The folder a user's file lives in: caches/<md5 of the user as 32 lower-case hex digits>, owner-only.
    static QString userFolderPath(const QString& userName);
    static int schemaVersion();

    // Runs work(store) on the store's thread, then done(result) on the thread of context (see
    // platform::OwnerThread); the one way for work started on another thread.
    template <typename Work, typename Done> void post(Work work, QObject* context, Done done) {
        m_owner.post([this, work = std::move(work)]() mutable { return work(*this); }, context,
                     std::move(done));
    }
    const platform::OwnerThread& ownerThread() const { return m_owner; }

    // Sessions.
    void updateSession(const platform::ECSession& session);
    void deleteSession(const QString& sessionId);
    bool deleteAllSession();
    QHash<QString, platform::ECSession> loadAllSessions();
    qint64 getUnreadMessageCountFromSession();

    // Consultants.
    void addContact(const Contacts& contact);
    Contacts getContact(const QString& voipAccount);
    QList<Contacts> loadAllContacts();
    bool deleteAllContacts();
    // Asked of a table of user names that no store ever had: there is never a name, and the sex reads 1.
    QString getUserName(const QString& userId) const;
    int getUserSex(const QString& userId) const;

    // Message-row utilities.
    static QString SessionTableName(const QString& sessionId);
    static bool isMessageTableName(const QString& tableName);
    bool isChatTableExist(const QString& sessionId);
    static QString getMessageMediaType(const QString& path);
    static QString getDateTime(qint64 time);
    static qint64 getDateInt(const QString& text);
    static bool getGroupFlag(const QString& sessionId);

    // Messages.
    bool addMessage(const platform::ECMessage& message);
    // Stores several messages in one transaction (offline delivery, imports); returns how many were stored,
    // 0 when the transaction could not be committed.
    int addMessages(const QList<platform::ECMessage>& messages);
    QList<platform::ECMessage> getAllMessageOfSessionId(const QString& sessionId);
    // Of the messages older than beforeTime (ms), the newest `count`, returned oldest first.
    QList<platform::ECMessage> getSomeMessagesCount(int count, const QString& sessionId, qint64 beforeTime);
    // Of the messages at or after time (ms), the newest `count`, returned oldest first.
    QList<platform::ECMessage> getSomeMessagesCountAfterTime(int count, const QString& sessionId,
                                                             qint64 time);
    QList<std::shared_ptr<platform::ECMessageBody>> getAllImageMessageOfSessionId(const QString& sessionId,
                                                                                  int bodyType);
    bool updateState(platform::ECMessageState state, const QString& messageId, const QString& sessionId);
    bool updateMessageLocalPath(const QString& messageId, const QString& localPath, int downloadState,
                                const QString& sessionId);
    bool updateMessageId(const QString& newMessageId, qint64 time, const QString& oldMessageId,
                         const QString& sessionId);
    bool updateMessageStateFailedAndSessionId(const QString& sessionId);
    bool deleteMessage(const QString& messageId, const QString& sessionId);
    bool deleteMessageOfSession(const QString& sessionId);

    // Group notices.
    bool addGroupMessage(const platform::ECGroupNoticeMessage& notice);
    int addGroupMessages(const QList<platform::ECGroupNoticeMessage>& notices);
    bool clearGroupMessageTable();
    bool deleteAllGroupNotice();
    bool deleteGroupMessagesOfGroup(const QString& groupId);
    int getUnreadGroupMessageCount();
    int getUnreadGroupMessageCountOfGroup(const QString& groupId);
    int getAllGroupMessageCount();
    int getAllGroupMessageCountOfGroup(const QString& groupId);
    // One notice per sender (its latest), latest first.
    QList<platform::ECGroupNoticeMessage> getGroupSessionArray();
    QList<platform::ECGroupNoticeMessage> getSomeGroupMessagesCount(int count, const QString& groupId,
                                                                    qint64 beforeTime);
    QList<platform::ECGroupNoticeMessage> getSomeGroupMessagesCount(int count, qint64 beforeTime);
    bool markGroupMessagesAsReadOfGroup(const QString& groupId);
    bool markGroupMessagesAsRead();
    bool markGroupMessagesAsDownOfGroupAndMemberId(const QString& groupId, const QString& memberId);
    bool markGroupMessagesAsDownOfGroupAndAdminId(const QString& groupId, const QString& adminId);

    // Groups.
    bool addGroupID(const platform::ECGroup& group);
    int addGroupIDs(const QList<platform::ECGroup>& groups);
    // The stored name; a null text when the group has no row.
    QString getGroupNameOfId(const QString& groupId);
    // True when the group has no row.
    bool isNoticeOfGroupId(const QString& groupId);
    bool setIsNotice(bool isNotice, const QString& groupId);

private:
    IMMsgDBAccess() = default;
    ~IMMsgDBAccess();
    IMMsgDBAccess(const IMMsgDBAccess&) = delete;
    IMMsgDBAccess& operator=(const IMMsgDBAccess&) = delete;

    enum class TimeCondition { Before, AtOrAfter };

    // Whether a statement may run now: the caller is on the store's thread (logged when not) and a
    // database is open.
    bool usable() const;
    void releaseConnection();
    // A prepared statement for a fixed text, kept for reuse; nullptr when it cannot be prepared.
    QSqlQuery* prepared(const QString& sql);
    // Binds the values positionally and runs a fixed statement.
    bool exec(const QString& sql, const QVariantList& values = {});
    bool runSql(const QString& sql);
    int getCountWithSql(const QString& sql, const QVariantList& values = {});
    bool deleteWithTable(const QString& tableName);
    bool checkTableExist(const QString& tableName);
    void markUnfinishedSendsFailed();

    // The message table of a session, created when missing; empty when the session id is empty.
    QString IMMessageTableCreateWithSession(const QString& sessionId);
    // The message table of a session when it exists; empty otherwise.
    QString existingMessageTable(const QString& sessionId);
    static QString messageSql(const char* pattern, const QString& table);
    bool insertMessage(const QString& table, const platform::ECMessage& message);
    QList<platform::ECMessage> readMessages(QSqlQuery* query);
    QList<platform::ECMessage> getSomeMessagesCount(int count, TimeCondition condition,
                                                    const QString& sessionId, qint64 time);
    QList<platform::ECGroupNoticeMessage> readNotices(QSqlQuery* query);
    static Contacts contactFromQuery(const QSqlQuery& query);

    bool beginBatch();
    // True when the outermost batch committed (or an inner one ended well).
    bool endBatch(bool ok);

    QSqlDatabase m_db;
    QString m_connectionName;
    QString m_filePath;
    platform::OwnerThread m_owner{QStringLiteral("Chat store")};
    OpenState m_openState = OpenState::Closed;
    QSet<QString> m_knownMessageTables;
    std::unordered_map<QString, std::unique_ptr<QSqlQuery>> m_statements;
    QHash<QString, QString> m_tableNames;
    int m_batchDepth = 0;
    int m_connectionSerial = 0;
    bool m_closesWithApplication = false;
};
