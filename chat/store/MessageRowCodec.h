#pragma once

#include "platform/messaging/records/ECMessage.h"

#include <QSqlQuery>
#include <QVariant>

// How a message maps onto a row of a conversation's message table, in one place for the writer and the
// reader. A written row holds, in order: SID, msgid, sender, receiver, createdTime, userData, state,
// msgType, text, localPath, URL, serverTime, remark; a read selects those plus dstate.
class MessageRowCodec {
public:
    static constexpr int BoundValueCount = 13;
    // The column list of a write and of a read.
    static const char* insertColumns();
    static const char* selectColumns();

    // Whether the store knows how to keep the message's body (no body is fine).
    static bool canStore(const platform::ECMessage& message);
    // Binds the thirteen values of a write, positionally.
    static void bind(QSqlQuery& query, const platform::ECMessage& message);
    // The message of the current row of a read made with selectColumns().
    static platform::ECMessage read(const QSqlQuery& query);
    // The preview kept in the text column for a body with a file.
    static QString filePreview(const platform::ECFileMessageBody& body);

    // A text as a bound value: a null text binds NULL.
    static QVariant textValue(const QString& text);
};
