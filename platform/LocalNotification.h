#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantMap>

namespace platform {

// One local notification as the application schedules it and receives it when it fires.
struct LocalNotification {
    QString identifier;        // given by LocalNotificationCenter when left empty
    QDateTime fireDate;        // the first due moment
    bool repeatsDaily = false; // then it repeats at the same wall-clock time every day
    // The fire date's date and time of day are wall-clock values read in the device's time zone of the
    // moment (Clock::timeZone()), so a daily dose stays at its time of day when the zone or the clock
    // changes. Otherwise the fire date is one fixed moment.
    bool followsDeviceTimeZone = false;
    QString alertTitle;
    QString alertBody;
    QString alertAction;
    QString soundName; // "default" for the default sound
    QVariantMap userInfo;
    // A daily one scheduled again with the same key and time of day is the same series: a day it was served
    // stays served though its payload changed. Empty: the payload tells the series.
    QString seriesKey;
};

} // namespace platform
