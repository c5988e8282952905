/*
 * Wires the chat up for a signed-in user and signs the messaging client in. The delegate is set
 * and the user's store opened before the login request, so both are in place by the time `done`
 * runs.
 */
#include "chat/start/ChatStart.h"

#include "chat/incoming/DeviceDelegateHelper.h"
#include "chat/session/DeviceDBHelper.h"
#include "core/AppSettings.h"
#include "platform/messaging/ECLoginInfo.h"

void startChat(const QString& userId, const QString& voipAccount, const QString& voipPassword,
               platform::ECDevice::Completion done) {
    platform::ECDevice& device = platform::ECDevice::sharedInstance();
    device.setDelegate(&DeviceDelegateHelper::sharedInstance());
    DeviceDBHelper::sharedInstance().openDataBasePath(userId);

    platform::ECLoginInfo info;
    info.username = voipAccount;
    info.userPassword = voipPassword;
    info.appKey = AppSettings::instance().imAppKey();
    info.appToken = AppSettings::instance().imAppToken();
    // Password sign-in with the account and password passed in; the key and token come from the
    // application settings, not from the caller.
    info.authType = platform::ECLoginInfo::AuthTypePassword;
    info.mode = platform::ECLoginInfo::LoginModeInput;
    device.login(info, std::move(done));
}

