#pragma once

#include "platform/messaging/ECProgressDelegate.h"
#include "platform/messaging/records/ECRecords.h"

#include <functional>

// The one place where the chat hands messages to the messaging client. Here: downloads of received
// attachments into the caches folder, with the outcome written to the chat store and announced by
// "KNOTIFICATION_DownloadMessageCompletion" (user info "kerrorkey": the error, "kmessagekey": the message).
class DeviceChatHelper : public platform::ECProgressDelegate {
public:
    using Completion =
        std::function<void(const platform::ECError& error, const platform::ECMessage& message)>;

    static DeviceChatHelper& sharedInstance();

    // message: a received message with a file body. Its body's local path becomes caches/<display name>;
    // completion (optional) runs after the store has the outcome.
    void downloadMediaMessage(const platform::ECMessage& message, Completion completion);

    // The caches-folder path a download of this display name goes to. A name that would leave the
    // folder ("..", a path) is reduced to its last component, or replaced by one made of the message id.
    static QString downloadPath(const QString& displayName, const QString& messageId);

    // The client's progress callback: only logged.
    void setProgress(float progress, const platform::ECMessage& message) override;

private:
    DeviceChatHelper() = default;
    DeviceChatHelper(const DeviceChatHelper&) = delete;
    DeviceChatHelper& operator=(const DeviceChatHelper&) = delete;
};
