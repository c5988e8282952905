/*
 * Cancels the reminders, logs out of messaging, then forgets the cached health profiles, in that
 * order.
 */
#include "account/settings/AccountLogout.h"

#include "core/reminders/TodaysReminders.h"
#include "healthfile/HealthFileScreens.h"
#include "platform/messaging/ECDevice.h"

void endAccountSession() {
    TodaysReminders::shared().cancelAll();
    platform::ECDevice::sharedInstance().logout();
    forgetHealthProfiles();
}
