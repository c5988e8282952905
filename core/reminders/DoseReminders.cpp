#include "core/reminders/DoseReminders.h"

void DoseReminders::setAlarm(TakeRemindersModel&) {}

void DoseReminders::alarmAlert(const platform::LocalNotification&) {}
