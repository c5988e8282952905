#pragma once

#include "core/reminders/TakeRemindersModel.h"
#include "platform/LocalNotification.h"

#include <QString>

// Daily dose reminders and their alert: the only user of the local notifications.
class DoseReminders {
public:
    // Reminders scheduled in an earlier run start firing again.
    static void restoreAlarms();
    // Schedules the reminder's daily local notification (AppDelegate setAlarm:). Afterwards a null drug
    // picture address stays null and a null drug name is the empty text. A time that is not "HH:mm:ss"
    // (ReminderItem::readTime) schedules nothing.
    static void setAlarm(TakeRemindersModel& reminder);
    // Cancels the first scheduled notification, in scheduling order, whose payload names the drug.
    static void cancelAlarm(const QString& name);
    // Cancels every scheduled dose reminder.
    static void cancelAllAlarms();
    // A dose reminder reached the running application: shows it in the application's own alert.
    static void alarmAlert(const platform::LocalNotification& notification);

    // The notification that setAlarm schedules for the reminder; its fire date is invalid when the time
    // does not parse.
    static platform::LocalNotification notificationFor(TakeRemindersModel& reminder);
};
