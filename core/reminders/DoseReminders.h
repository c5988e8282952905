#pragma once

#include "core/reminders/TakeRemindersModel.h"
#include "platform/LocalNotification.h"

// Daily dose reminders and their alert.
class DoseReminders {
public:
    // Schedules the reminder's daily local notification (AppDelegate setAlarm:).
    static void setAlarm(TakeRemindersModel& reminder);
    // A dose reminder reached the running application: shows it in the application's own alert.
    static void alarmAlert(const platform::LocalNotification& notification);
};
