#include "account/settings/AccountLogout.h"

#include "account/personal/PersonalCenterVC.h"
#include "core/reminders/TodaysReminders.h"
#include "platform/UserDefaults.h"
#include "platform/messaging/ECDevice.h"

void endAccountSession() {
    TodaysReminders::shared().cancelAll();
    platform::ECDevice::sharedInstance().logout();
    platform::UserDefaults::standard().removeObjectForKey(PersonalCenterVC::healthFileKey());
}
