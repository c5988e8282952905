/*
 * A video attachment that adds nothing to the file body but the Video kind, which ECWireFormat
 * uses to choose this class. clone keeps the dynamic type, so copies stay videos.
 */
#pragma once

#include "platform/messaging/records/ECFileMessageBody.h"

namespace platform {

class ECVideoMessageBody : public ECFileMessageBody {
public:
    ECVideoMessageBody() = default;
    ECVideoMessageBody(const QString& localPath, const QString& displayName)
        : ECFileMessageBody(localPath, displayName) {}

    MessageBodyType messageBodyType() const override { return MessageBodyType::Video; }
    std::shared_ptr<ECMessageBody> clone() const override {
        return std::make_shared<ECVideoMessageBody>(*this);
    }
};

} // namespace platform
