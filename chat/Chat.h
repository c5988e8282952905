#pragma once

// What the chat offers the rest of the application: starting the chat after a login, the per-user chat
// store, the session cache, the messaging client's delegate, and the session record.
#include "chat/incoming/DeviceDelegateHelper.h"
#include "chat/session/DeviceDBHelper.h"
#include "chat/start/ChatStart.h"
#include "chat/store/IMMsgDBAccess.h"
#include "platform/messaging/records/ECSession.h"
#include "chat/store/Contacts.h"

namespace platform {
class ViewController;
}

// Makes the chat screens that other subsystems open by name known to the core ("SessionViewController").
void registerChatScreens();

// The chat screen ("ChatViewController") as the openers of a conversation see it.
class ChatSessionScreen {
public:
    virtual ~ChatSessionScreen() = default;
    virtual void setSession(const QString& sessionId, const Contacts& contact) = 0;
};

// Opens the conversation `sessionId` with the peer's record on `from`'s navigation stack.
void startChat(platform::ViewController* from, const QString& sessionId, const Contacts& contact);
