// The side-menu shell as a person meets it in a debug run that shows it: the menu button, the rows, the user
// switch and a tap beside the open menu; and the start-up that builds it without showing it.
#include "core/AppDelegate.h"
#include "core/Session.h"
#include "core/UserModel.h"
#include "core/YMUIUtil.h"
#include "core/sidemenu/MDVHomeViewController.h"
#include "core/sidemenu/MDVMasterViewController.h"
#include "core/sidemenu/MDVRootViewController.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "tests/support/AppLauncher.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/Ui.h"

#include <QLabel>
#include <QPointer>
#include <QtTest>

#include <memory>

using testsupport::Ui;

namespace {
const QVariantMap kUserOne{{"patientId", "30001"}, {"patientName", "李梅"}, {"userName", "limei"}};
const QVariantMap kUserTwo{{"patientId", "30002"}, {"patientName", ""}, {"userName", "zhangwei"}};
} // namespace

class SideMenuShellTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AppDelegate> app;

    MDVRootViewController* shell() const { return app->rootViewController(); }
    MDVMasterViewController* menu() const { return app->masterViewController(); }
    platform::ViewController* front() const {
        auto* nav = qobject_cast<platform::NavigationController*>(shell()->frontViewController());
        return nav ? nav->topViewController() : nullptr;
    }
    QString frontName() const { return front() ? front()->objectName() : QString(); }
    bool menuShown() const { return shell()->isRearShown() && !shell()->isMenuHidden(); }
    // Launches with the shell as the window's root, as MDV_SIDE_MENU=1 does.
    // Without the two-user records, as after a login of the tab shell's road.
    void launchShown(bool withUserRecords = true) {
        qputenv("MDV_SIDE_MENU", "1");
        app = testsupport::AppLauncher::launch();
        qunsetenv("MDV_SIDE_MENU");
        if (withUserRecords)
            Session::current().setSideMenuUsers({{"user1", kUserOne}, {"user2", kUserTwo}});
    }
    // The menu button of the front screen; a screen with a left item of its own has none, and its menu
    // opens by the same toggle.
    bool openMenu() {
        QWidget* button = Ui::byName(front()->view()->window(), QStringLiteral("sideMenuButton"));
        if (button)
            Ui::tap(button);
        else
            shell()->revealToggle();
        return menuShown();
    }
    void tapWindowAt(QPoint at) {
        QTest::mouseClick(app->window()->windowHandle(), Qt::LeftButton, {}, at);
        Ui::processEvents();
    }

private slots:
    void initTestCase() { testsupport::TestEnvironment::initSuite(); }
    void init() {
        testsupport::TestEnvironment::resetCase();
        platform::UserDefaults::standard().setObject(QStringLiteral("1"), QStringLiteral("is_first"));
    }
    void cleanup() { testsupport::AppLauncher::quit(app); }

    void startUpBuildsTheShellWithoutShowingIt() {
        app = testsupport::AppLauncher::launch();
        QVERIFY(shell());
        QVERIFY(app->window()->rootViewController() != shell());
        QVERIFY(menu()->isViewLoaded());
        QVERIFY(app->detailViewController()->isViewLoaded());
        QCOMPARE(menu()->view()->geometry(), QRect(0, 0, 242, 568));
        QCOMPARE(shell()->rearViewController(), menu());
        QVERIFY(shell()->isMenuHidden());
        // Its menu already knows its rows, at the heights the layout gives them.
        QCOMPARE(menu()->homeButton()->geometry(), QRect(0, 202, 242, 45));
        QCOMPARE(menu()->setttingButton()->geometry().y(), 340);

        Session::current().setSideMenuUser(kUserOne);
        app->updateMasterUser();
        QCOMPARE(Ui::byName<QLabel>(menu()->view(), QStringLiteral("sideMenuName"))->text(), QStringLiteral("李梅"));
    }

    void firstAppearanceShowsHomeWithTheMenuClosed() {
        launchShown();
        QCOMPARE(app->window()->rootViewController(), shell());
        QVERIFY(Ui::waitFor([&] { return frontName() == QLatin1String("MDVHomeViewController"); }));
        QVERIFY(!menuShown());
        QVERIFY(!shell()->isHomeComing());
        QCOMPARE(menu()->currentButton(), menu()->homeButton());
        // The front screen has the menu button once, and the bar drags the front.
        QCOMPARE(front()->view()->window()->findChildren<QWidget*>(QStringLiteral("sideMenuButton")).size(), 1);
        auto* nav = qobject_cast<platform::NavigationController*>(shell()->frontViewController());
        QVERIFY(shell()->hasPanHandle(nav->navigationBar()));
    }

    void rowsPutANewScreenInFront_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("screen");
        QTest::newRow("my info") << "sideMenuMyInfo" << "MDVMyInfoViewController";
        QTest::newRow("meter binding") << "sideMenuBinding" << "MDVBindingVC";
        QTest::newRow("settings") << "sideMenuSetting" << "MDVSettingViewController";
    }

    void rowsPutANewScreenInFront() {
        QFETCH(QString, row);
        QFETCH(QString, screen);
        launchShown();
        QVERIFY(openMenu());
        QVERIFY(Ui::tap(Ui::byName(menu()->view(), row)));
        QCOMPARE(frontName(), screen);
        QVERIFY(!menuShown());

        // The current row again keeps the screen in front.
        QPointer<platform::ViewController> shown = front();
        QVERIFY(openMenu());
        QVERIFY(Ui::tap(Ui::byName(menu()->view(), row)));
        QCOMPARE(front(), shown.data());
        QVERIFY(menuShown());

        // Home replaces it with a new home screen and closes the menu.
        QVERIFY(Ui::tap(menu()->homeButton()));
        QCOMPARE(frontName(), QStringLiteral("MDVHomeViewController"));
        QVERIFY(!menuShown());
        QVERIFY(Ui::waitFor([&] { return shown.isNull(); }));
    }

    void userSwitchInstallsTheOtherUser_data() {
        QTest::addColumn<QVariant>("channel");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("patientId");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("badge");
        QTest::newRow("user one to two") << QVariant("1") << "2" << "30002" << "zhangwei" << "master-big-user2";
        QTest::newRow("user two to one") << QVariant("2") << "1" << "30001" << "李梅" << "master-big-user1";
        QTest::newRow("no key to one") << QVariant() << "1" << "30001" << "李梅" << "master-big-user1";
    }

    void userSwitchInstallsTheOtherUser() {
        QFETCH(QVariant, channel);
        QFETCH(QString, stored);
        QFETCH(QString, patientId);
        QFETCH(QString, name);
        QFETCH(QString, badge);
        if (channel.isValid())
            platform::UserDefaults::standard().setObject(channel, QStringLiteral("channel-key"));
        launchShown();
        QPointer<platform::ViewController> firstHome = front();
        QVERIFY(openMenu());
        QVERIFY(Ui::tap(menu()->changeUserButton()));

        QCOMPARE(Session::current().sideMenuUser().value(QStringLiteral("patientId")).toString(), patientId);
        QCOMPARE(platform::UserDefaults::standard().stringForKey(QStringLiteral("channel-key")), stored);
        QCOMPARE(Ui::byName<QLabel>(menu()->view(), QStringLiteral("sideMenuName"))->text(), name);
        QCOMPARE(menu()->userBadgeName(), badge);
        // A new home screen comes even though home was the current row, and the menu closes.
        QCOMPARE(frontName(), QStringLiteral("MDVHomeViewController"));
        QVERIFY(Ui::waitFor([&] { return firstHome.isNull(); }));
        QVERIFY(!menuShown());
        QCOMPARE(Session::current().sideMenuPatient().id, patientId);
    }

    // Every screen the menu puts in front can be left: the control in the back's place opens the menu.
    void rowScreensLeadBackToTheMenu_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("control");
        QTest::newRow("my info") << "sideMenuMyInfo" << "sideMenuButton";
        // This suite has the binding screen's stand-in; the meter suite sees the real one's back.
        QTest::newRow("meter binding") << "sideMenuBinding" << "sideMenuButton";
        QTest::newRow("settings") << "sideMenuSetting" << "sideMenuButton";
    }

    void rowScreensLeadBackToTheMenu() {
        QFETCH(QString, row);
        QFETCH(QString, control);
        launchShown();
        QVERIFY(openMenu());
        QVERIFY(Ui::tap(Ui::byName(menu()->view(), row)));
        QVERIFY(!menuShown());
        QVERIFY(Ui::waitFor([&] { return front() && front()->isViewLoaded() && front()->view()->isVisible(); }));
        QWidget* leave = Ui::byName(shell()->frontViewController()->view(), control);
        QVERIFY(leave);
        QVERIFY(Ui::tap(leave));
        QVERIFY(menuShown());
        QVERIFY(Ui::tap(menu()->homeButton()));
        QCOMPARE(frontName(), QStringLiteral("MDVHomeViewController"));
    }

    void userSwitchActsForTheLoggedInAccount_data() {
        QTest::addColumn<QVariant>("channel");
        QTest::addColumn<QString>("patientId");
        QTest::addColumn<QString>("name");
        QTest::newRow("user one to two") << QVariant("1") << "20002" << "用户二";
        QTest::newRow("no key to one") << QVariant() << "20001" << "王建国";
    }

    void userSwitchActsForTheLoggedInAccount() {
        QFETCH(QVariant, channel);
        QFETCH(QString, patientId);
        QFETCH(QString, name);
        if (channel.isValid())
            platform::UserDefaults::standard().setObject(channel, QStringLiteral("channel-key"));
        launchShown(false);
        UserModel::getInstance().setUserDic({{"userId", "10001"}, {"patientId1", "20001"},
                                             {"patientId2", "20002"}, {"patientName", "王建国"}});
        QVERIFY(openMenu());
        QVERIFY(Ui::tap(menu()->changeUserButton()));
        QCOMPARE(Session::current().sideMenuPatient().id, patientId);
        QVERIFY(Ui::toastText().isEmpty());
        QCOMPARE(Ui::byName<QLabel>(menu()->view(), QStringLiteral("sideMenuName"))->text(), name);
    }

    void tapBesideTheOpenMenuClosesIt_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<bool>("closes");
        QTest::newRow("beside the menu") << 243 << true;
        QTest::newRow("on the menu") << 200 << false;
    }

    void tapBesideTheOpenMenuClosesIt() {
        QFETCH(int, x);
        QFETCH(bool, closes);
        launchShown();
        QVERIFY(openMenu());
        tapWindowAt(QPoint(x, 450));
        QCOMPARE(menuShown(), !closes);
        QCOMPARE(frontName(), QStringLiteral("MDVHomeViewController"));
    }

    void myInfoStaysInFrontWhenTheShellAppearsAgain() {
        launchShown();
        QVERIFY(openMenu());
        QVERIFY(Ui::tap(menu()->myInfoButton()));
        QPointer<platform::ViewController> myInfo = front();
        QCOMPARE(frontName(), QStringLiteral("MDVMyInfoViewController"));

        // As after the avatar crop closes over it.
        shell()->setReturnToMyInfo(true);
        shell()->setAppeared(false, false);
        shell()->setAppeared(true, false);
        QCOMPARE(front(), myInfo.data());
        QVERIFY(!shell()->returnsToMyInfo());
        QVERIFY(!menuShown());

        // Without the flag the next appearance brings home in front, the menu left where it was.
        shell()->setAppeared(false, false);
        shell()->setAppeared(true, false);
        QCOMPARE(frontName(), QStringLiteral("MDVHomeViewController"));
        QVERIFY(!menuShown());
    }
};

QTEST_MAIN(SideMenuShellTest)
#include "tst_sidemenu_shell.moc"
