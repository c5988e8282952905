#include "core/reminders/DoseReminders.h"

#include "core/SLAlertView.h"
#include "core/reminders/ReminderItem.h"
#include "platform/Clock.h"
#include "platform/LocalNotificationCenter.h"

#include <QDebug>
#include <QPointer>

namespace {
const QString kReminderText = QStringLiteral("服药提醒");

QString textOf(const QVariant& value) {
    return value.canConvert<QString>() ? value.toString() : QString();
}
} // namespace

platform::LocalNotification DoseReminders::notificationFor(TakeRemindersModel& reminder) {
    platform::LocalNotification n;
    // A time of day on a day long past, read as wall-clock time wherever the device is.
    if (const std::optional<QTime> time = ReminderItem::readTime(reminder.time))
        n.fireDate = QDateTime(QDate(2000, 1, 1), *time, platform::Clock::timeZone());
    n.followsDeviceTimeZone = true;
    n.repeatsDaily = true;
    // A dose is its plan's at its time of day: a new picture, name or amount leaves it the same dose.
    if (!reminder.patientDrugId.isEmpty())
        n.seriesKey = QStringLiteral("plan ") + reminder.patientDrugId;
    n.soundName = QStringLiteral("default");
    n.alertBody = kReminderText;
    n.alertTitle = kReminderText;
    n.alertAction = QStringLiteral("打开");
    if (reminder.drugName.isNull())
        reminder.drugName = QStringLiteral("");
    n.userInfo.insert(QStringLiteral("name"), reminder.drugName);
    n.userInfo.insert(QStringLiteral("dose"), QString::asprintf("%0.1f单位", double(reminder.num)));
    if (!reminder.drugUrl.isNull())
        n.userInfo.insert(QStringLiteral("url"), reminder.drugUrl);
    return n;
}

void DoseReminders::setAlarm(TakeRemindersModel& reminder) {
    const platform::LocalNotification n = notificationFor(reminder);
    // Without a time it would never come; say so rather than keep a silent entry.
    if (!n.fireDate.isValid()) {
        qWarning() << "dose reminder not scheduled, time is not HH:mm:ss:" << reminder.time << "drug"
                   << reminder.drugName << "plan" << reminder.patientDrugId;
        return;
    }
    platform::LocalNotificationCenter::shared().scheduleLocalNotification(n);
}

void DoseReminders::restoreAlarms() {
    // The list is read when the center is first asked for.
    platform::LocalNotificationCenter::shared();
}

void DoseReminders::cancelAllAlarms() {
    platform::LocalNotificationCenter::shared().cancelAllLocalNotifications();
}

void DoseReminders::cancelAlarm(const QString& name) {
    platform::LocalNotificationCenter& center = platform::LocalNotificationCenter::shared();
    for (const platform::LocalNotification& n : center.scheduledLocalNotifications()) {
        if (textOf(n.userInfo.value(QStringLiteral("name"))) == name) {
            center.cancelLocalNotification(n.identifier);
            return;
        }
    }
}

void DoseReminders::alarmAlert(const platform::LocalNotification& notification) {
    const QVariantMap payload = notification.userInfo;
    auto* alert = new SLAlertView;
    alert->setShouldDismissOnTapBtn(false);
    alert->addTitle(textOf(payload.value(QStringLiteral("name"))));
    alert->addSubtitle(textOf(payload.value(QStringLiteral("dose"))));
    const QVariant url = payload.value(QStringLiteral("url"));
    if (url.typeId() == QMetaType::QString && !url.toString().isEmpty())
        alert->setThumbViewUrl(url.toString());
    QPointer<SLAlertView> weak(alert);
    alert->addButton(QStringLiteral("知道了"), [weak] {
        if (weak)
            weak->hideView();
    });
    alert->show();
}
