#pragma once

#include <QString>
#include <QStringList>

namespace platform {
class SqlMigrations;
}

// The chat store's tables and indexes and the numbered steps that make and upgrade them.
//   1  the fixed tables (contacts, session, im_groupnotice, im_groupinfo2); a file of an older client
//      (version 0) has its group table "im_groupinfo" moved into "im_groupinfo2" and its triggers removed
//   2  the time and message-id indexes on every conversation's message table
// A conversation's message table appears when the conversation first needs it, made together with its
// indexes by messageTableStatements().
class ChatStoreSchema {
public:
    static const platform::SqlMigrations& migrations();
    static int latestVersion();
    // Creating a message table (named by IMMsgDBAccess::SessionTableName) and its indexes.
    static QStringList messageTableStatements(const QString& table);
    static QStringList messageIndexStatements(const QString& table);
};
