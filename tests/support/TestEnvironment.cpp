#include "tests/support/TestEnvironment.h"

#include "core/AppSettings.h"
#include "core/YMUIUtil.h"
#include "platform/AlertView.h"
#include "platform/Clock.h"
#include "platform/LocalNotificationCenter.h"
#include "platform/Reachability.h"
#include "platform/UserDefaults.h"
#include "testserver/TestServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTimeZone>

namespace testsupport {

QDateTime TestEnvironment::defaultNow() {
    return QDateTime(QDate(2026, 12, 12), QTime(9, 30, 0), QTimeZone("Asia/Shanghai"));
}

void TestEnvironment::initSuite() {
    QStandardPaths::setTestModeEnabled(true);
    if (QCoreApplication::applicationName().isEmpty())
        QCoreApplication::setApplicationName(QStringLiteral("medrova-tests"));
    QCoreApplication::setOrganizationName(QStringLiteral("Medrova"));
}

void TestEnvironment::resetCase(const QDateTime& now) {
    // What the previous case left to write goes to the folder it used, before that folder is wiped.
    platform::LocalNotificationCenter::shared().flushPendingSave();
    for (auto location : {QStandardPaths::AppDataLocation, QStandardPaths::CacheLocation}) {
        QDir dir(QStandardPaths::writableLocation(location));
        dir.removeRecursively();
    }
    platform::UserDefaults::standard().reload();
    platform::LocalNotificationCenter::shared().reload();
    platform::Clock::setTimeZone(QTimeZone("Asia/Shanghai"));
    platform::Clock::setFixed(now);
    platform::Reachability::setOverride(platform::Reachability::Status::ReachableViaWiFi);
    YMUIUtil::getInstance().hideLoadingView();
    YMUIUtil::getInstance().closeView();
    for (platform::AlertView* alert : platform::AlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(-1);
}

void TestEnvironment::pointAt(const testserver::TestServer& server) {
    AppSettings::instance().setServerBase(server.baseUrl());
}

} // namespace testsupport
