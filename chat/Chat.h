#pragma once

// What the chat offers the rest of the application: starting the chat after a login, the per-user chat
// store, the session cache, the messaging client's delegate, and the session record.
#include "chat/ChatEvents.h"
#include "chat/incoming/DeviceDelegateHelper.h"
#include "chat/screen/ChatSessionScreen.h"
#include "chat/session/DeviceDBHelper.h"
#include "chat/start/ChatStart.h"
#include "chat/store/IMMsgDBAccess.h"
#include "platform/messaging/records/ECSession.h"
#include "chat/store/Contacts.h"
#include "core/Patient.h"

namespace platform {
class ViewController;
}

// Makes the chat screens that other subsystems open by name known to the core ("SessionViewController",
// "ChatViewController", "RoomListViewController", "MDVMessageViewController").
void registerChatScreens();

// Opens the conversation `sessionId` with the peer's record, for the patient the account acts for, on `from`'s
// navigation stack (or on `from` itself when it is a navigation controller) and returns the chat screen;
// nothing without a stack or a session.
platform::ViewController* startChat(platform::ViewController* from, const Patient& patient, const QString& sessionId,
                                    const Contacts& contact);
