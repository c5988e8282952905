#pragma once

#include "platform/messaging/records/ECFileMessageBody.h"

namespace platform {

class ECVoiceMessageBody : public ECFileMessageBody {
public:
    ECVoiceMessageBody() = default;
    ECVoiceMessageBody(const QString& localPath, const QString& displayName)
        : ECFileMessageBody(localPath, displayName) {}

    MessageBodyType messageBodyType() const override { return MessageBodyType::Voice; }
    std::shared_ptr<ECMessageBody> clone() const override {
        return std::make_shared<ECVoiceMessageBody>(*this);
    }

    // Length of the recording in seconds; not kept by the chat store.
    int duration = 0;
};

} // namespace platform
