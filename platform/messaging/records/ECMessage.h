#pragma once

#include "platform/messaging/records/ECFileMessageBody.h"
#include "platform/messaging/records/ECImageMessageBody.h"
#include "platform/messaging/records/ECMessageBody.h"
#include "platform/messaging/records/ECTextMessageBody.h"
#include "platform/messaging/records/ECVideoMessageBody.h"
#include "platform/messaging/records/ECVoiceMessageBody.h"

#include <QString>
#include <memory>

namespace platform {

enum class ECMessageState : int {
    SendFail = -1,
    SendSuccess = 0,
    Sending = 1,
    Receive = 2,
};

// One chat message. A value: copying a message copies its body too. The time stamp is milliseconds since
// 1970 as decimal text, the way the service hands it out.
struct ECMessage {
    ECMessage() = default;
    // A message for a receiver: the receiver is its session, a group when the id begins with "g".
    ECMessage(const QString& receiver, std::shared_ptr<ECMessageBody> body)
        : to(receiver), sessionId(receiver), isGroup(receiver.startsWith(QLatin1Char('g'))),
          messageBody(std::move(body)) {}

    ECMessage(const ECMessage& other) { *this = other; }
    ECMessage(ECMessage&&) noexcept = default;
    ECMessage& operator=(ECMessage&&) noexcept = default;
    ECMessage& operator=(const ECMessage& other) {
        if (this == &other)
            return *this;
        messageId = other.messageId;
        from = other.from;
        to = other.to;
        sessionId = other.sessionId;
        timestamp = other.timestamp;
        userData = other.userData;
        messageState = other.messageState;
        isGroup = other.isGroup;
        isRead = other.isRead;
        messageBody = other.messageBody ? other.messageBody->clone() : nullptr;
        return *this;
    }

    // The body kind, None when the message has no body.
    MessageBodyType bodyType() const {
        return messageBody ? messageBody->messageBodyType() : MessageBodyType::None;
    }
    // The body as a given kind, or nullptr when it is not one.
    template <typename Body> Body* bodyAs() { return dynamic_cast<Body*>(messageBody.get()); }
    template <typename Body> const Body* bodyAs() const {
        return dynamic_cast<const Body*>(messageBody.get());
    }

    QString messageId;
    QString from;
    QString to;
    QString sessionId;
    QString timestamp;
    QString userData;
    ECMessageState messageState = ECMessageState::SendSuccess;
    bool isGroup = false;
    bool isRead = false;
    std::shared_ptr<ECMessageBody> messageBody;
};

} // namespace platform
