#pragma once

#include "platform/messaging/ECProgressDelegate.h"
#include "platform/messaging/records/ECRecords.h"

#include <functional>
#include <memory>

// The one place where the chat hands messages to the messaging client: sends texts and attachments, sends
// a failed message again and downloads received attachments. Each message sent is stored at once (state
// sending); each outcome is written to the chat store and announced by "KNOTIFICATION_SendMessageCompletion"
// or "KNOTIFICATION_DownloadMessageCompletion" (user info "kerrorkey": the error, "kmessagekey": the
// message). Everything runs on the main thread, which owns the store.
class DeviceChatHelper : public platform::ECProgressDelegate {
public:
    using Completion =
        std::function<void(const platform::ECError& error, const platform::ECMessage& message)>;

    // User data of every message sent from here.
    static QString userData();

    static DeviceChatHelper& sharedInstance();

    // Sends a text (SoftBank emoji turned into Unicode) to the receiver; returns the stored message, in
    // the sending state.
    platform::ECMessage sendTextMessage(const QString& text, const QString& to);
    // Sends a file-based body made by the caller from a local file and a display name.
    platform::ECMessage sendMediaMessage(std::shared_ptr<platform::ECFileMessageBody> body, const QString& to);
    // Sends a stored message again: it takes a new id and time, in the store as well as here.
    void resendMessage(platform::ECMessage& message);

    // message: a received message with a file body. The attachment goes into the private attachments
    // folder under a name of the message's own; completion (optional) runs after the store has the outcome.
    void downloadMediaMessage(const platform::ECMessage& message, Completion completion);

    // The private folder holding attachments sent and received (made on first use, owner-only).
    static QString attachmentsFolder();
    // Where the attachment of a message goes: a name made from the message id, keeping a plain extension
    // of the display name. Empty (refused) for a display name that names a path or a parent folder.
    static QString downloadPath(const QString& displayName, const QString& messageId);

    // Plays the send sound when the chat's message sound is on.
    void playSendMsgSound();

    // The client's progress callback: only logged.
    void setProgress(float progress, const platform::ECMessage& message) override;

private:
    DeviceChatHelper();
    DeviceChatHelper(const DeviceChatHelper&) = delete;
    DeviceChatHelper& operator=(const DeviceChatHelper&) = delete;

    // Hands the message to the client (desk send for the desk account) with the send completion.
    void transmit(platform::ECMessage& message);
    platform::ECMessage sendAndStore(platform::ECMessage message);
    void sendCompleted(const platform::ECError& error, const platform::ECMessage& message);

    quint32 m_sendSound = 0;
};
