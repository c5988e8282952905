#include "tests/support/platform/PlatformEnvironment.h"

#include "platform/AlertView.h"
#include "platform/Clock.h"
#include "platform/LocalNotificationCenter.h"
#include "platform/ProgressHUD.h"
#include "platform/Reachability.h"
#include "platform/Style.h"
#include "platform/Toast.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

namespace testsupport {

QDateTime PlatformEnvironment::defaultNow() {
    return QDateTime(QDate(2026, 12, 12), QTime(9, 30, 0), QTimeZone("Asia/Shanghai"));
}

namespace {

constexpr int kToastMs = 24 * 3600 * 1000; // longer than any run

// Data and cache folders of this process alone, removed when it ends. Folders named after the suite alone
// are shared by every copy of it running at once (two build folders on one machine), and one copy's wipe
// before a case deletes the other's chat store and defaults in mid-case.
void useOwnFolders() {
    static QTemporaryDir root(QDir::tempPath() + QStringLiteral("/medrova-tests-XXXXXX"));
    if (!root.isValid()) {
        QStandardPaths::setTestModeEnabled(true);
        return;
    }
    qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath(QStringLiteral("data"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(root.filePath(QStringLiteral("cache"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root.filePath(QStringLiteral("config"))));
    QStandardPaths::setTestModeEnabled(false); // test mode ignores the variables above
}

} // namespace

void PlatformEnvironment::initSuite() {
    useOwnFolders();
    if (QCoreApplication::applicationName().isEmpty())
        QCoreApplication::setApplicationName(QStringLiteral("medrova-tests"));
    QCoreApplication::setOrganizationName(QStringLiteral("Medrova"));
    // The application's look, as its main sets it.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        platform::Style::install();
}

void PlatformEnvironment::resetCase(const QDateTime& now) {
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
    platform::ProgressHUD::shared().hide();
    platform::Toast::shared().close();
    // A toast stays until closed: the close timer of an earlier toast is never cancelled, so with the real
    // 5 s it could close this case's toast before the case looks at it whenever the machine is slow.
    platform::Toast::shared().setDurationMs(kToastMs);
    for (platform::AlertView* alert : platform::AlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(-1);
    // Every picture a screen asks for is drawn: a missing one would show the toolkit's placeholder.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^no picture named")));
}

} // namespace testsupport
