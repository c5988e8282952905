#pragma once

#include <QString>

struct Contacts;

// The chat screen ("ChatViewController") as the openers of a conversation see it: the session is handed in
// before the screen is shown.
class ChatSessionScreen {
public:
    virtual ~ChatSessionScreen() = default;
    virtual void setSession(const QString& sessionId, const Contacts& contact) = 0;
};
