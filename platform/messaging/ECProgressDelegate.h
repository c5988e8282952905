#pragma once

#include "platform/messaging/records/ECMessage.h"

namespace platform {

// Progress of an attachment transfer (upload of a sent file, download of a received one), 0 to 1.
class ECProgressDelegate {
public:
    virtual ~ECProgressDelegate() = default;
    virtual void setProgress(float progress, const ECMessage& message) {}
};

} // namespace platform
