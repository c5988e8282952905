/*
 * A plain-text body. clone copies both the text and serverTime; ECWireFormat reads serverTime from
 * incoming frames but never writes it out.
 */
#pragma once

#include "platform/messaging/records/ECMessageBody.h"

#include <QString>

namespace platform {

class ECTextMessageBody : public ECMessageBody {
public:
    ECTextMessageBody() = default;
    explicit ECTextMessageBody(const QString& text) : text(text) {}

    MessageBodyType messageBodyType() const override { return MessageBodyType::Text; }
    std::shared_ptr<ECMessageBody> clone() const override {
        return std::make_shared<ECTextMessageBody>(*this);
    }

    QString text;
    QString serverTime;
};

} // namespace platform
