#pragma once

// The login's chat sign-in, as the chat suites need it: the chat's delegate first, then the login record.
#include "chat/incoming/DeviceDelegateHelper.h"
#include "core/AppSettings.h"
#include "platform/messaging/ECDevice.h"

#include <QtTest>

#include <optional>

namespace chattest {

// The login's code: 200 when signed in, -1 when no answer came.
inline int signInCode(const QString& account, const QString& password) {
    platform::ECDevice& client = platform::ECDevice::sharedInstance();
    client.setDelegate(&DeviceDelegateHelper::sharedInstance());
    platform::ECLoginInfo info;
    info.username = account;
    info.userPassword = password;
    info.appKey = AppSettings::instance().imAppKey();
    info.appToken = AppSettings::instance().imAppToken();
    std::optional<platform::ECError> outcome;
    client.login(info, [&outcome](const platform::ECError& error) { outcome = error; });
    if (!QTest::qWaitFor([&] { return outcome.has_value(); }, 5000))
        return -1;
    return outcome->errorCode;
}

inline bool signIn(const QString& account, const QString& password) {
    return signInCode(account, password) == 200;
}

} // namespace chattest
