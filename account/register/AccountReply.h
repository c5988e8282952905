#pragma once

class QVariant;

// The answer of the code request, the registration and the reset: logged with its secrets masked; a refusal
// shows the text of its "error" code (codes without one show nothing).
class AccountReply {
public:
    // True for a success.
    static bool accepted(const QVariant& reply);
};
