#pragma once

#include "platform/messaging/records/ECMessageBody.h"

#include <QString>

namespace platform {

// Download status of an attachment as the messaging client reports it; 0 until a download is recorded.
enum class ECMediaDownloadStatus : int {
    None = 0,
    Downloading = 1,
    Success = 2,
    Failure = 3,
};

// A body that carries a file: made from a local file and a display name; the service adds the remote path.
class ECFileMessageBody : public ECMessageBody {
public:
    ECFileMessageBody() = default;
    ECFileMessageBody(const QString& localPath, const QString& displayName)
        : displayName(displayName), localPath(localPath) {}

    MessageBodyType messageBodyType() const override { return MessageBodyType::File; }
    std::shared_ptr<ECMessageBody> clone() const override {
        return std::make_shared<ECFileMessageBody>(*this);
    }

    QString displayName;
    QString localPath;
    QString remotePath;
    QString serverTime;
    ECMediaDownloadStatus mediaDownloadStatus = ECMediaDownloadStatus::None;
};

} // namespace platform
