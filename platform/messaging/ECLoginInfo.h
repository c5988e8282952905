#pragma once

#include <QString>

namespace platform {

// The login record of the messaging client. The password, key and token are secrets: never log them.
struct ECLoginInfo {
    static constexpr int AuthTypePassword = 3;
    static constexpr int LoginModeInput = 1;

    QString username;     // the chat account
    QString userPassword; // the chat password
    QString appKey;       // 32 lower-case hex digits
    QString appToken;     // 32 lower-case hex digits
    int authType = AuthTypePassword;
    int mode = LoginModeInput;
};

} // namespace platform
