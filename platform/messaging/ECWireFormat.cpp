/*
 * Converts messaging records to and from the service's JSON objects. Readers go through text() and
 * unsignedNumber(), so a field sent either as a string or as a number still reads. messageFromJson
 * hands the nested "body" object to bodyFromJson, which picks the concrete body class from the
 * numeric "type" field. Writing covers less than reading: bodyToJson emits no serverTime, and
 * messageToJson emits no sessionId, state or read flag.
 */
#include "platform/messaging/ECWireFormat.h"

#include <QJsonArray>

#include <limits>

namespace platform {

QString ECWireFormat::text(const QJsonValue& value) {
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toInteger());
    // Bool, null, array, object and missing values all read as a null text.
    return QString();
}

quint64 ECWireFormat::unsignedNumber(const QJsonValue& value) {
    const double number = value.toDouble();
    // Converting a double outside the target's range is undefined, so the range is checked first.
    if (!(number > 0)) // also NaN
        return 0;
    // quint64's maximum, 2^64-1, has no double of its own and rounds to 2^64, so the clamp starts
    // there. For example, 1e20 gives the maximum, 3.9 gives 3 and -5 gives 0.
    if (number >= 18446744073709551616.0) // 2^64
        return std::numeric_limits<quint64>::max();
    return quint64(number);
}

QJsonObject ECWireFormat::bodyToJson(const ECMessageBody* body) {
    // The empty object written here has no "type", so bodyFromJson reads it back as nullptr.
    if (!body)
        return QJsonObject();
    QJsonObject json{{"type", int(body->messageBodyType())}};
    if (const auto* textBody = dynamic_cast<const ECTextMessageBody*>(body)) {
        json.insert("text", textBody->text);
        return json;
    }
    // Image, video and voice bodies derive from the file body and also match here, so their shared
    // fields are written once. Only image and voice then add a field of their own.
    if (const auto* file = dynamic_cast<const ECFileMessageBody*>(body)) {
        json.insert("displayName", file->displayName);
        json.insert("remoteUrl", file->remotePath);
        if (const auto* image = dynamic_cast<const ECImageMessageBody*>(body))
            json.insert("thumbnailUrl", image->thumbnailRemotePath);
        if (const auto* voice = dynamic_cast<const ECVoiceMessageBody*>(body))
            json.insert("duration", voice->duration);
    }
    return json;
}

// Text returns straight from its case. The file kinds set only their own fields inside the switch
// and fall through to the shared assignments below via file. A missing type (read as -1), None (0)
// or an unknown number returns nullptr. The local path and download status always keep their
// defaults.
std::shared_ptr<ECMessageBody> ECWireFormat::bodyFromJson(const QJsonObject& json) {
    const int type = json.value("type").toInt(-1);
    std::shared_ptr<ECFileMessageBody> file;
    switch (type) {
    case int(MessageBodyType::Text): {
        auto body = std::make_shared<ECTextMessageBody>(json.value("text").toString());
        body->serverTime = text(json.value("serverTime"));
        return body;
    }
    case int(MessageBodyType::Voice): {
        auto voice = std::make_shared<ECVoiceMessageBody>();
        voice->duration = json.value("duration").toInt();
        file = voice;
        break;
    }
    case int(MessageBodyType::Video):
        file = std::make_shared<ECVideoMessageBody>();
        break;
    case int(MessageBodyType::Image): {
        auto image = std::make_shared<ECImageMessageBody>();
        image->thumbnailRemotePath = json.value("thumbnailUrl").toString();
        file = image;
        break;
    }
    case int(MessageBodyType::File):
        file = std::make_shared<ECFileMessageBody>();
        break;
    default:
        return nullptr;
    }
    // Only the four file kinds reach this point, so file is set here.
    file->displayName = json.value("displayName").toString();
    file->remotePath = json.value("remoteUrl").toString();
    file->serverTime = text(json.value("serverTime"));
    return file;
}

QJsonObject ECWireFormat::messageToJson(const ECMessage& message) {
    return QJsonObject{
        {"id", message.messageId},
        {"from", message.from},
        {"to", message.to},
        {"timestamp", message.timestamp},
        {"userData", message.userData},
        {"group", message.isGroup},
        {"body", bodyToJson(message.messageBody.get())},
    };
}

ECMessage ECWireFormat::messageFromJson(const QJsonObject& json) {
    ECMessage message;
    message.messageId = text(json.value("id"));
    message.from = text(json.value("from"));
    message.to = text(json.value("to"));
    message.sessionId = text(json.value("sessionId"));
    // A frame without a sessionId files the message under its sender.
    if (message.sessionId.isEmpty())
        message.sessionId = message.from;
    message.timestamp = text(json.value("timestamp"));
    message.userData = json.value("userData").toString();
    // An explicit "group" bool wins. Without one, the session id's prefix decides: a missing
    // sessionId with from "g12" gives true.
    message.isGroup = json.value("group").toBool(message.sessionId.startsWith(QLatin1Char('g')));
    message.messageState = ECMessageState::Receive;
    message.messageBody = bodyFromJson(json.value("body").toObject());
    return message;
}

ECGroupNoticeMessage ECWireFormat::noticeFromJson(const QJsonObject& json) {
    ECGroupNoticeMessage notice;
    // Unknown numbers are kept as they are. A missing "type" reads 0, which is Dismiss.
    notice.messageType = ECGroupMessageType(json.value("type").toInt());
    notice.groupId = text(json.value("groupId"));
    notice.groupName = json.value("groupName").toString();
    notice.dateCreated = text(json.value("dateCreated"));
    notice.sender = text(json.value("sender"));
    // Person fields a notice does not carry stay null texts.
    const auto optionalText = [&json](const char* key) {
        return json.contains(QLatin1String(key)) ? text(json.value(QLatin1String(key))) : QString();
    };
    notice.admin = optionalText("admin");
    notice.proposer = optionalText("proposer");
    notice.member = optionalText("member");
    notice.declared = optionalText("declared");
    notice.nickName = optionalText("nickName");
    // A missing confirm reads 0, which counts as refused.
    notice.confirm = json.value("confirm").toInt();
    notice.modifyDic = json.value("modifyDic").toObject().toVariantMap();
    return notice;
}

ECGroup ECWireFormat::groupFromJson(const QJsonObject& json) {
    ECGroup group;
    group.groupId = text(json.value("groupId"));
    group.name = json.value("name").toString();
    // An absent or non-bool "notice" field keeps notices wanted.
    group.isNotice = json.value("notice").toBool(true);
    return group;
}

ECPersonInfo ECWireFormat::personInfoFromJson(const QJsonObject& json) {
    ECPersonInfo info;
    // A negative, missing or non-numeric version reads 0.
    info.dataVersion = unsignedNumber(json.value("version"));
    info.birth = json.value("birth").toString();
    info.nickName = json.value("nickName").toString();
    info.sex = json.value("sex").toInt();
    info.sign = json.value("sign").toString();
    return info;
}

} // namespace platform
