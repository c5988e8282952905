#pragma once

// What the chat offers the rest of the application: its screens, starting the chat after a login, opening a
// conversation, and the unread count. Its store and session cache stay inside the chat.
#include "chat/ChatEvents.h"
#include "chat/incoming/DeviceDelegateHelper.h"
#include "chat/screen/ChatSessionScreen.h"
#include "chat/start/ChatStart.h"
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

// The unread messages over every conversation in the signed-in user's chat store; 0 while it is closed.
int unreadChatMessageCount();
