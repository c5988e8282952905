/*
 * An image attachment: a file body that reports the Image kind and also carries the thumbnail's
 * remote path. Because clone copies the whole image, a copied message keeps its thumbnail.
 */
#pragma once

#include "platform/messaging/records/ECFileMessageBody.h"

namespace platform {

class ECImageMessageBody : public ECFileMessageBody {
public:
    ECImageMessageBody() = default;
    ECImageMessageBody(const QString& localPath, const QString& displayName)
        : ECFileMessageBody(localPath, displayName) {}

    MessageBodyType messageBodyType() const override { return MessageBodyType::Image; }
    std::shared_ptr<ECMessageBody> clone() const override {
        return std::make_shared<ECImageMessageBody>(*this);
    }

    QString thumbnailRemotePath;
};

} // namespace platform
