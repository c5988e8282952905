#pragma once

#include "platform/messaging/records/ECRecords.h"

#include <QJsonObject>

namespace platform {

// The records as the messaging service writes them in its JSON frames. Reading never fails: a missing or
// mistyped field reads as empty, and a body of a kind the client does not know leaves the message without
// a body.
class ECWireFormat {
public:
    static QJsonObject messageToJson(const ECMessage& message);
    static ECMessage messageFromJson(const QJsonObject& json);
    static QJsonObject bodyToJson(const ECMessageBody* body);
    static std::shared_ptr<ECMessageBody> bodyFromJson(const QJsonObject& json);
    static ECGroupNoticeMessage noticeFromJson(const QJsonObject& json);
    static ECGroup groupFromJson(const QJsonObject& json);
    static ECPersonInfo personInfoFromJson(const QJsonObject& json);
    // A text that may arrive as a JSON string or number.
    static QString text(const QJsonValue& value);
    // A count or version: a number's integer part clamped to 0 .. 2^64-1; anything else reads 0.
    static quint64 unsignedNumber(const QJsonValue& value);
};

} // namespace platform
