/*
 * Converts chat messages to and from the rows of a per-session message table. bind() fills
 * thirteen positional parameters in insertColumns() order. read() rebuilds a message from a row
 * selected with selectColumns(), whose extra dstate column sits between serverTime and remark.
 * canStore() accepts a message with no body, a text body, or a voice, video, image or file body,
 * each only when the body matches its class. Null texts are bound as typed SQL NULL, while empty
 * texts are stored as empty strings.
 */
#include "chat/store/MessageRowCodec.h"

#include "chat/store/IMMsgDBAccess.h"

using namespace platform;

namespace {

// Positions in selectColumns(). Reordering either one misreads every field of the row.
enum ReadColumn {
    SidColumn,
    MsgIdColumn,
    SenderColumn,
    ReceiverColumn,
    CreatedTimeColumn,
    UserDataColumn,
    StateColumn,
    MsgTypeColumn,
    TextColumn,
    LocalPathColumn,
    UrlColumn,
    ServerTimeColumn,
    DStateColumn,
    RemarkColumn,
};

bool isFileKind(MessageBodyType type) {
    return type == MessageBodyType::Voice || type == MessageBodyType::Video ||
           type == MessageBodyType::Image || type == MessageBodyType::File;
}

// Anything other than voice, video or image becomes a plain file body; read() only calls this for
// file kinds.
std::shared_ptr<ECFileMessageBody> makeFileBody(MessageBodyType type) {
    switch (type) {
    case MessageBodyType::Voice:
        return std::make_shared<ECVoiceMessageBody>();
    case MessageBodyType::Video:
        return std::make_shared<ECVideoMessageBody>();
    case MessageBodyType::Image:
        return std::make_shared<ECImageMessageBody>();
    default:
        return std::make_shared<ECFileMessageBody>();
    }
}

QString textAt(const QSqlQuery& query, int column) {
    return query.value(column).toString();
}

} // namespace

const char* MessageRowCodec::insertColumns() {
    return "SID, msgid, sender, receiver, createdTime, userData, state, msgType, text, localPath, URL, "
           "serverTime, remark";
}

const char* MessageRowCodec::selectColumns() {
    return "SID, msgid, sender, receiver, createdTime, userData, state, msgType, text, localPath, URL, "
           "serverTime, dstate, remark";
}

// A null QString becomes a typed NULL, while an empty but non-null text is stored as ''.
QVariant MessageRowCodec::textValue(const QString& text) {
    return text.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

// None is accepted because bind() then stores a NULL kind and NULL body columns. Other kinds need
// a body of the matching class.
bool MessageRowCodec::canStore(const ECMessage& message) {
    const MessageBodyType type = message.bodyType();
    if (type == MessageBodyType::None)
        return true;
    if (type == MessageBodyType::Text)
        return message.bodyAs<ECTextMessageBody>() != nullptr;
    return isFileKind(type) && message.bodyAs<ECFileMessageBody>() != nullptr;
}

// The text column of a file row holds this preview: the media type of the local path, else of the
// remote path, else a fixed label.
QString MessageRowCodec::filePreview(const ECFileMessageBody& body) {
    if (!body.localPath.isEmpty())
        return IMMsgDBAccess::getMessageMediaType(body.localPath);
    if (!body.remotePath.isEmpty())
        return IMMsgDBAccess::getMessageMediaType(body.remotePath);
    return QStringLiteral("[文件]");
}

// The query must be prepared with placeholders in insertColumns() order. createdTime is stored as
// the integer getDateInt() makes of the timestamp.
void MessageRowCodec::bind(QSqlQuery& query, const ECMessage& message) {
    const QVariant nullText(QMetaType::fromType<QString>());
    const QVariant nullInt(QMetaType::fromType<int>());
    query.bindValue(0, textValue(message.sessionId));
    query.bindValue(1, textValue(message.messageId));
    query.bindValue(2, textValue(message.from));
    query.bindValue(3, textValue(message.to));
    query.bindValue(4, IMMsgDBAccess::getDateInt(message.timestamp));
    query.bindValue(5, textValue(message.userData));
    query.bindValue(6, static_cast<int>(message.messageState));

    // These defaults leave every body column NULL unless the message has a text body or a file
    // kind with a file body.
    QVariant kind = nullInt;
    QVariant text = nullText;
    QVariant localPath = nullText;
    QVariant url = nullText;
    QVariant serverTime = nullText;
    QVariant remark = nullText;
    if (const auto* textBody = message.bodyAs<ECTextMessageBody>()) {
        kind = static_cast<int>(MessageBodyType::Text);
        text = textValue(textBody->text);
        // Text rows get empty strings, not NULL, in the path, URL and server-time columns.
        localPath = url = serverTime = QString(QLatin1String(""));
    } else if (const auto* fileBody = message.bodyAs<ECFileMessageBody>();
               fileBody && isFileKind(message.bodyType())) {
        kind = static_cast<int>(message.bodyType());
        text = filePreview(*fileBody);
        localPath = textValue(fileBody->localPath);
        url = textValue(fileBody->remotePath);
        serverTime = textValue(fileBody->serverTime);
        // remark holds the thumbnail URL for images and the display name for other files; an empty
        // name leaves it NULL.
        if (const auto* image = message.bodyAs<ECImageMessageBody>())
            remark = textValue(image->thumbnailRemotePath);
        else if (!fileBody->displayName.isEmpty())
            remark = fileBody->displayName;
    }
    query.bindValue(7, kind);
    query.bindValue(8, text);
    query.bindValue(9, localPath);
    query.bindValue(10, url);
    query.bindValue(11, serverTime);
    query.bindValue(12, remark);
}

ECMessage MessageRowCodec::read(const QSqlQuery& query) {
    ECMessage message;
    message.sessionId = textAt(query, SidColumn);
    message.isGroup = IMMsgDBAccess::getGroupFlag(message.sessionId);
    message.messageId = textAt(query, MsgIdColumn);
    message.from = textAt(query, SenderColumn);
    message.to = textAt(query, ReceiverColumn);
    message.userData = textAt(query, UserDataColumn);
    // The stored integer goes back to timestamp text through getDateTime(), the reverse of what
    // bind() did.
    message.timestamp = IMMsgDBAccess::getDateTime(query.value(CreatedTimeColumn).toLongLong());
    message.messageState = static_cast<ECMessageState>(query.value(StateColumn).toInt());

    // A type number other than text or the four file kinds leaves the message without a body.
    const auto type = static_cast<MessageBodyType>(query.value(MsgTypeColumn).toInt());
    if (type == MessageBodyType::Text) {
        auto body = std::make_shared<ECTextMessageBody>(textAt(query, TextColumn));
        body->serverTime = textAt(query, ServerTimeColumn);
        message.messageBody = std::move(body);
    } else if (isFileKind(type)) {
        auto body = makeFileBody(type);
        body->localPath = textAt(query, LocalPathColumn);
        // displayName starts empty rather than null, so a file row whose remark is NULL still
        // reads an empty name.
        body->displayName = QString(QLatin1String(""));
        body->remotePath = textAt(query, UrlColumn);
        body->serverTime = textAt(query, ServerTimeColumn);
        body->mediaDownloadStatus = static_cast<ECMediaDownloadStatus>(query.value(DStateColumn).toInt());
        const QString remark = textAt(query, RemarkColumn);
        // Mirrors bind(): the remark goes to the thumbnail for images and to the display name
        // otherwise.
        if (auto* image = dynamic_cast<ECImageMessageBody*>(body.get()))
            image->thumbnailRemotePath = remark;
        else if (!remark.isNull())
            body->displayName = remark;
        message.messageBody = std::move(body);
    }
    return message;
}
