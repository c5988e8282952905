#pragma once

#include "platform/Application.h"
#include "platform/ViewController.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <memory>

namespace platform {
class ViewController;
class Window;
} // namespace platform
class HomeTabVC;
class MDVMasterViewController;
class MDVRootViewController;
class YMIntroductionViewController;

// The application delegate: creates the window, chooses the first screen (first-run guide or landing),
// switches to the five-tab shell after a login, and keeps the few values screens of several subsystems share.
// Only start-up, loginView and homeView set the window's root.
class AppDelegate : public QObject, public platform::ApplicationDelegate {
    Q_OBJECT
public:
    AppDelegate();
    ~AppDelegate() override;

    // The application's delegate, if it is an AppDelegate.
    static AppDelegate* delegate();
    // The view that hosts the application's own alert: the root's presented screen's view, else the root's.
    static QWidget* topView();

    bool didFinishLaunching() override;
    void didBecomeActive() override;
    void didEnterBackground() override;
    void didReceiveLocalNotification(const platform::LocalNotification& notification) override;

    void loginView();
    void homeView();
    // Schedules a dose reminder's daily notification (see DoseReminders).
    void setAlarm(struct TakeRemindersModel& reminder);
    void alarmAlert(const platform::LocalNotification& notification);
    void cancelAlarm(const QString& drugName);

    platform::Window* window() const { return m_window.get(); }
    platform::ViewController* loginViewController() const { return m_loginViewController; }
    YMIntroductionViewController* intriductionVC() const;
    void setIntriductionVC(YMIntroductionViewController* guide);
    HomeTabVC* homeTabVC() const;
    platform::ViewController* nutritionPlanVC() const { return m_nutritionPlanVC; }
    platform::ViewController* healthAdviceVC() const { return m_healthAdviceVC; }
    platform::ViewController* homeViewController() const { return m_homeViewController; }
    platform::ViewController* myMedicationVC() const { return m_myMedicationVC; }
    platform::ViewController* personalCenterVC() const { return m_personalCenterVC; }
    // The side-menu shell built at start-up: its menu, its first front screen and its root. Only a debug run
    // with MDV_SIDE_MENU=1 makes the root the window's root.
    MDVMasterViewController* masterViewController() const;
    platform::ViewController* detailViewController() const { return m_detailViewController; }
    MDVRootViewController* rootViewController() const;
    // The side menu redraws the chosen user's name and badge.
    void updateMasterUser();

    // The home screen of the shell that exists now, if any, redraws its meal-energy banner.
    void homeData();


    // The newest "_log_" entry of the documents folder, or empty.
    QString currentLogFilePath() const;
    // Loads the user's picture from its web address when the stored one is not that picture, and stores it
    // under custNO.
    void refreshHeaderImg(const QString& url);

private:
    void probeNetworkSoon();
    void buildSideMenuShell();

    std::unique_ptr<platform::Window> m_window;
    QPointer<platform::ViewController> m_loginViewController;
    QPointer<YMIntroductionViewController> m_intriductionVC;
    QPointer<HomeTabVC> m_homeTabVC;
    QPointer<platform::ViewController> m_nutritionPlanVC;
    QPointer<platform::ViewController> m_healthAdviceVC;
    QPointer<platform::ViewController> m_homeViewController;
    QPointer<platform::ViewController> m_myMedicationVC;
    QPointer<platform::ViewController> m_personalCenterVC;
    QPointer<MDVMasterViewController> m_masterViewController;
    QPointer<platform::ViewController> m_detailViewController;
    QPointer<MDVRootViewController> m_rootViewController;
};
