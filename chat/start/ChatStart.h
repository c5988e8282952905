#pragma once

#include "platform/messaging/ECDevice.h"

#include <QString>

struct Contacts;
namespace platform {
class NavigationController;
class ViewController;
} // namespace platform

// Starts the chat for a user who has just logged in: the chat's delegate takes the messaging client's
// callbacks, the user's chat store opens and its sessions load, and the messaging client signs in with the
// application's key and token. `done` runs once with the client's answer.
void startChat(const QString& userId, const QString& voipAccount, const QString& voipPassword,
               platform::ECDevice::Completion done);

