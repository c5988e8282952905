/*
 * Creates the application's window and picks its first root: the introduction guide while the
 * "is_first" default is missing, otherwise the landing screen made by ScreenRegistry. After a
 * login, homeView replaces that root with the five-tab shell built for the patient the session
 * shows, then lets the landing screen go. Every screen pointer is a QPointer, so a deleted screen
 * reads as null and the accessors, updateMasterUser and homeData then do nothing.
 * didFinishLaunching must run first, because loginView, homeView and the deferred network probe
 * all need the window it makes.
 */
#include "core/AppDelegate.h"

#include "core/AppSettings.h"
#include "core/Events.h"
#include "core/HomeScreen.h"
#include "core/NetActivityPresenter.h"
#include "core/NetworkProbe.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/YMNetDataUtil.h"
#include "core/YMUIUtil.h"
#include "core/YMUtil.h"
#include "core/intro/YMIntroductionViewController.h"
#include "core/reminders/DoseReminders.h"
#include "core/sidemenu/MDVDetailViewController.h"
#include "core/sidemenu/MDVMasterViewController.h"
#include "core/sidemenu/MDVRootViewController.h"
#include "core/tabshell/HomeTabVC.h"
#include "platform/CustomerServiceClient.h"
#include "platform/Folders.h"
#include "platform/ImageLoader.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"

#include <QDebug>
#include <QDir>
#include <QImage>
#include <QUrl>
#include <QTimer>

// A launch starts with nothing of an earlier run in memory (the side menu's users, the meal energy).
AppDelegate::AppDelegate() { Session::current().reset(); }

// Clears the application's delegate only while it still points here, so a delegate set later is
// left in place.
AppDelegate::~AppDelegate() {
    if (platform::Application::shared().delegate() == this)
        platform::Application::shared().setDelegate(nullptr);
}

// Null when no delegate is set or when the delegate is of another type.
AppDelegate* AppDelegate::delegate() {
    return dynamic_cast<AppDelegate*>(platform::Application::shared().delegate());
}

QWidget* AppDelegate::topView() {
    AppDelegate* app = delegate();
    // Without an AppDelegate the key window stands in. A window with no root is itself the host,
    // and with no window the result is null.
    platform::Window* w = app ? app->window() : platform::Application::shared().keyWindow();
    platform::ViewController* root = w ? w->rootViewController() : nullptr;
    if (!root)
        return w;
    if (platform::ViewController* presented = root->presentedViewController())
        return presented->view();
    return root->view();
}

YMIntroductionViewController* AppDelegate::intriductionVC() const { return m_intriductionVC; }
void AppDelegate::setIntriductionVC(YMIntroductionViewController* guide) { m_intriductionVC = guide; }
HomeTabVC* AppDelegate::homeTabVC() const { return m_homeTabVC; }

bool AppDelegate::didFinishLaunching() {
    NetActivityPresenter::install();
    const QRect bounds = platform::Screen::bounds();
    m_window = std::make_unique<platform::Window>(bounds);
    platform::Application::shared().setKeyWindow(m_window.get());
    // The window exists by now, so the probe waits for its first frame.
    probeNetworkSoon();
    qDebug("%f %f", double(bounds.width()), double(bounds.height()));

    // The landing screen is made in both branches, so the guide can hand over to it later through
    // loginView.
    m_loginViewController = ScreenRegistry::create(QStringLiteral("MDVLoginViewController"));
    if (!platform::UserDefaults::standard().contains(QStringLiteral("is_first"))) {
        m_intriductionVC = new YMIntroductionViewController;
        m_window->setRootViewController(m_intriductionVC);
    } else {
        m_window->setRootViewController(m_loginViewController);
    }
    // The side-menu shell is built on every launch, whatever the root is, so its accessors return
    // screens even when the shell is not shown.
    buildSideMenuShell();
    if (qEnvironmentVariableIntValue("MDV_SIDE_MENU") == 1)
        m_window->setRootViewController(m_rootViewController);

    m_window->makeKeyAndVisible();
    DoseReminders::restoreAlarms();
    // A function is handed over instead of the address, so each call of it reads the server base
    // current at that moment, including one changed by a later AppSettings::load.
    platform::CustomerServiceClient::shared().setServerBaseSource([] { return AppSettings::instance().serverBase(); });
    platform::CustomerServiceClient::shared().start(AppSettings::instance().kefuAppKey());
    return true;
}

void AppDelegate::buildSideMenuShell() {
    const QRect bounds = platform::Screen::bounds();
    auto* master = new MDVMasterViewController;
    // The menu is kWidth wide and as tall as the screen, and the front screen takes the whole
    // screen size.
    master->view()->setGeometry(0, 0, MDVMasterViewController::kWidth, bounds.height());
    auto* detail = new MDVDetailViewController;
    detail->view()->resize(bounds.size());
    // The front screen is wrapped in its own navigation controller before the root takes it
    // together with the menu.
    auto* root = new MDVRootViewController(new platform::NavigationController(detail), master, this);
    // The members are set only once all three screens exist.
    m_masterViewController = master;
    m_detailViewController = detail;
    m_rootViewController = root;
}

MDVMasterViewController* AppDelegate::masterViewController() const { return m_masterViewController; }
MDVRootViewController* AppDelegate::rootViewController() const { return m_rootViewController; }

void AppDelegate::updateMasterUser() {
    // Nothing happens once the menu screen has been deleted.
    if (m_masterViewController)
        m_masterViewController->updateHeaderImage();
}

void AppDelegate::didBecomeActive() { probeNetworkSoon(); }

// Before didFinishLaunching has made the window there is no frame to wait for, so the probe runs
// at once.
void AppDelegate::probeNetworkSoon() {
    // Asking the system for the network status loads its backend, which takes a few milliseconds: the first
    // screen is painted first and the alert, if any, follows at once.
    if (m_window)
        m_window->afterFirstFrame([] { NetworkProbe::probeAndAlert(); });
    else
        NetworkProbe::probeAndAlert();
}

void AppDelegate::didEnterBackground() {
    // Observers registered under events::applicationDidEnterBackground receive this. The delegate
    // does nothing else on leaving the foreground.
    platform::NotificationCenter::defaultCenter().post(events::applicationDidEnterBackground());
}

// A delivered local notification takes the same path as alarmAlert, which leaves it to
// DoseReminders, as setAlarm and cancelAlarm do too.
void AppDelegate::didReceiveLocalNotification(const platform::LocalNotification& notification) {
    alarmAlert(notification);
}

void AppDelegate::setAlarm(TakeRemindersModel& reminder) { DoseReminders::setAlarm(reminder); }

void AppDelegate::cancelAlarm(const QString& drugName) { DoseReminders::cancelAlarm(drugName); }

void AppDelegate::alarmAlert(const platform::LocalNotification& notification) {
    DoseReminders::alarmAlert(notification);
}

// Does nothing after homeView has cleared the landing pointer, or after the landing screen has
// been deleted.
void AppDelegate::loginView() {
    if (m_window && m_loginViewController)
        m_window->setRootViewController(m_loginViewController);
}

void AppDelegate::homeView() {
    if (!m_window)
        return;
    // The tab roots act for the person shown now and follow the session when another is shown.
    const Patient shown = Session::current().shownPatient();
    // Each root is made for the patient shown at this moment. Calling homeView again builds a
    // fresh set, and the pointers move to the new screens.
    m_nutritionPlanVC = ScreenRegistry::create(QStringLiteral("NutritionPlanVC"), shown);
    m_healthAdviceVC = ScreenRegistry::create(QStringLiteral("HealthAdviceVC"), shown);
    m_homeViewController = ScreenRegistry::create(QStringLiteral("HomeViewController"), shown);
    m_myMedicationVC = ScreenRegistry::create(QStringLiteral("MyMedicationVC"), shown);
    m_personalCenterVC = ScreenRegistry::create(QStringLiteral("PersonalCenterVC"), shown);
    // The list's order is the tab order, with home in the middle. Each picture name gives the
    // normal icon and, with "_pre" added, the selected one, e.g. "tab_home" and "tab_home_pre".
    const QList<std::pair<platform::ViewController*, QString>> roots{
        {m_nutritionPlanVC, QStringLiteral("tab_yinyang")}, {m_healthAdviceVC, QStringLiteral("tab_jianyi")},
        {m_homeViewController, QStringLiteral("tab_home")}, {m_myMedicationVC, QStringLiteral("tab_yongyao")},
        {m_personalCenterVC, QStringLiteral("tab_geren")}};
    QList<LSLTabPrivate> tabs;
    for (const auto& [root, picture] : roots)
        tabs.append({picture, picture + QStringLiteral("_pre"), new platform::NavigationController(root)});
    auto* shell = new HomeTabVC;
    // The shell is sized to the window before the tabs are handed to it.
    shell->view()->resize(m_window->size());
    m_homeTabVC = shell;
    shell->setViewControllers(tabs);
    platform::ViewController* landing = m_loginViewController;
    // The pointer is cleared before the root changes, so later loginView calls have no landing
    // screen to return to.
    m_loginViewController = nullptr;
    m_window->setRootViewController(shell);
    // The landing screen goes with the root it was, or now if it was not the root.
    if (landing && m_window->rootViewController() != landing && !landing->parent())
        landing->deleteLater();
}

void AppDelegate::homeData() {
    // QPointer::data is null once the home screen is deleted, and a root that does not implement
    // HomeScreen is skipped.
    if (auto* home = dynamic_cast<HomeScreen*>(m_homeViewController.data()))
        home->homeData();
}

QString AppDelegate::currentLogFilePath() const {
    QDir docs(platform::Folders::documents());
    // Files and folders match alike. In name order the last entry is the greatest text, so
    // "_log_9" wins over "_log_10". With no match the result is an empty string.
    const QStringList names = docs.entryList({QStringLiteral("_log_*")}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                                             QDir::Name);
    return names.isEmpty() ? QString() : docs.filePath(names.last());
}

void AppDelegate::refreshHeaderImg(const QString& url) {
    // The customer number is taken now, so the picture is stored for the customer who asked even
    // if the session changes before the download ends.
    const QString custNo = Session::current().customerNumber();
    if (!YMUtil::needRefreshUserImageWithPath(url, custNo))
        return;
    const QUrl address(url);
    platform::ImageLoader::shared().loadImage(address, this, [address, custNo](const QImage& image,
                                                                               const QString& error) {
        // A failed download leaves the stored picture alone. A success is stored under the
        // address's last path segment, e.g. "face.png" for ".../a/face.png".
        if (error.isEmpty())
            YMUtil::setUserImage(image, address.fileName(), custNo);
    });
}
