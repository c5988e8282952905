#pragma once

#include <QString>

// Names of the events the core owns on platform::NotificationCenter. Every subsystem posts and observes them
// through these, so a name cannot drift between the poster and its observers.
namespace events {

// Any screen hides or shows the tab shell's bar.
inline QString hiddenTabBar() { return QStringLiteral("hiddenTabBar"); }
inline QString notHiddenTabBar() { return QStringLiteral("notHiddenTabBar"); }
// A medication plan changed: the day's reminders are loaded again.
inline QString updateReminds() { return QStringLiteral("update_reminds"); }
inline QString mainViewDidAppear() { return QStringLiteral("mainviewdidappear"); }
inline QString applicationDidEnterBackground() { return QStringLiteral("applicationDidEnterBackground"); }

} // namespace events
