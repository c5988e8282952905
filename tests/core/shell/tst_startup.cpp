// Start-up as a person meets it: the guide on a first run, its enter button to the landing screen, the
// landing screen on every later launch, the tab shell after a login, and the application states.
#include "core/AppDelegate.h"
#include "core/Session.h"
#include "core/sidemenu/SideMenuBar.h"
#include "core/Events.h"
#include "core/intro/MYIntroductionPanel.h"
#include "core/intro/YMIntroductionViewController.h"
#include "platform/Button.h"
#include "core/tabshell/HomeTabVC.h"
#include "platform/Application.h"
#include "core/AppSettings.h"
#include "platform/CustomerServiceClient.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Reachability.h"
#include "platform/Screen.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "platform/widgets/PageControl.h"
#include "platform/widgets/ScrollView.h"
#include "tests/support/AppLauncher.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/Ui.h"
#include "tests/support/platform/Pictures.h"

#include "testserver/TestServer.h"

#include <QtTest>
#include <memory>

using testsupport::Ui;

class StartupTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AppDelegate> app;

    // Replaces any delegate already held in app, so a test that launches twice must call cleanup
    // first, as quittingBeforeEnteringShowsTheGuideAgain does.
    AppDelegate* launch() {
        app = testsupport::AppLauncher::launch();
        return app.get();
    }
    // Reads the window's root controller anew on each call, so every comparison sees the
    // controller left by the delegate's latest switch.
    platform::ViewController* root() const { return app->window()->rootViewController(); }

private slots:
    // Suite-wide set-up runs once; resetCase below runs before every test function and every data
    // row.
    void initTestCase() { testsupport::TestEnvironment::initSuite(); }
    void init() { testsupport::TestEnvironment::resetCase(); }
    // Quits the launched delegate and puts back the 320 x 568 screen, which the geometry numbers
    // in these tests assume and which smallScreenPutsTheEnterButtonLower changes.
    void cleanup() {
        testsupport::AppLauncher::quit(app);
        platform::Screen::setSize(QSize(320, 568));
    }

    void firstRunShowsTheGuideThenTheLanding() {
        launch();
        // On a first run (no is_first key) the root is the guide, and the delegate's
        // intriductionVC points at that same controller.
        auto* guide = qobject_cast<YMIntroductionViewController*>(root());
        QVERIFY(guide);
        QCOMPARE(app->intriductionVC(), guide);
        MYBlurIntroductionView* intro = guide->introductionView();
        QVERIFY(intro);
        // Five panels and five page-control dots must agree; the page indexes used below run 0 to
        // 4.
        QCOMPARE(intro->Panels().size(), 5);
        QCOMPARE(intro->PageControl()->numberOfPages(), 5);

        // Swiping stops on whole pages and the page control follows.
        intro->MasterScrollView()->swipeToPage(1);
        QCOMPARE(intro->CurrentPanelIndex(), 1);
        QCOMPARE(intro->PageControl()->currentPage(), 1);
        intro->MasterScrollView()->swipeToPage(4);
        // Pages are one screen wide, so the last page (index 4) sits at offset 4 * 320 = 1280.
        QCOMPARE(intro->MasterScrollView()->contentOffset().x(), 4 * 320);
        // A 200-point drag to the left from the last page must leave the offset at 1280, so there
        // is no overscroll.
        intro->MasterScrollView()->dragBy(QPoint(-200, 0)); // no bounce past the last page
        QCOMPARE(intro->MasterScrollView()->contentOffset().x(), 4 * 320);

        // Only the last page has the enter button, 120 points above the bottom.
        for (int i = 0; i < 4; ++i)
            QVERIFY(!intro->Panels().at(i)->clickBtn()->isVisibleTo(intro));
        platform::Button* enter = intro->Panels().last()->clickBtn();
        // Expected frame traced: x = (320 - 125) / 2 = 97 with integer division, y = 568 - 120 =
        // 448, size 125 x 36.
        QCOMPARE(enter->geometry(), QRect((320 - 125) / 2, 568 - 120, 125, 36));
        // Showing the guide alone stores nothing; only the tap below writes the first-run key.
        QVERIFY(!platform::UserDefaults::standard().contains("is_first"));

        QVERIFY(Ui::tap(enter));
        // The key is stored as the string "1", and the root switches synchronously to the landing
        // screen within the same tap.
        QCOMPARE(platform::UserDefaults::standard().stringForKey("is_first"), QStringLiteral("1"));
        QVERIFY(root());
        QCOMPARE(root()->objectName(), QStringLiteral("MDVLoginViewController"));
        QCOMPARE(root(), app->loginViewController());
        // Once the landing screen is in place, the delegate's guide pointer is cleared.
        QVERIFY(!app->intriductionVC());
    }

    void smallScreenPutsTheEnterButtonLower() {
        platform::Screen::setSize(QSize(320, 480));
        launch();
        auto* guide = qobject_cast<YMIntroductionViewController*>(root());
        QVERIFY(guide);
        platform::Button* enter = guide->introductionView()->Panels().last()->clickBtn();
        // On the 480-point screen the top is 480 - 80 = 400, so the button is 80 points above the
        // bottom instead of 120.
        QCOMPARE(enter->geometry().top(), 480 - 80);
    }

    void quittingBeforeEnteringShowsTheGuideAgain() {
        launch();
        QVERIFY(qobject_cast<YMIntroductionViewController*>(root()));
        // cleanup is called by hand to quit in mid-test; QtTest calls it again after the function
        // returns.
        cleanup();
        // reload makes the second launch read only what was persisted, and because is_first was
        // never written the guide appears again.
        platform::UserDefaults::standard().reload();
        launch();
        QVERIFY(qobject_cast<YMIntroductionViewController*>(root()));
    }

    // Any stored value under is_first, whether "1", "0" or the number 7, counts as a later launch;
    // only the absence of the key brings back the guide.
    void laterLaunchesOpenOnTheLanding_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("1") << QVariant("1");
        QTest::newRow("0") << QVariant("0");
        QTest::newRow("number") << QVariant(7);
    }
    void laterLaunchesOpenOnTheLanding() {
        QFETCH(QVariant, stored);
        platform::UserDefaults::standard().setObject(stored, "is_first");
        platform::UserDefaults::standard().reload();
        launch();
        QCOMPARE(root()->objectName(), QStringLiteral("MDVLoginViewController"));
        // Every later launch starts the customer-service client with an app key of exactly 24
        // characters.
        QVERIFY(platform::CustomerServiceClient::shared().isStarted());
        QCOMPARE(platform::CustomerServiceClient::shared().appKey().size(), 24);
        // the customer-service chat goes to the application's own server
        QCOMPARE(platform::CustomerServiceClient::shared().serviceUrl(),
                 QUrl(AppSettings::instance().serverBase() + "/kefu/messages"));
    }

    void noNetworkAtStartAlertsAndGoesOn() {
        platform::UserDefaults::standard().setObject("1", "is_first");
        // Forces Reachability to report no network for this launch only; resetCase clears it
        // before the next test.
        platform::Reachability::setOverride(platform::Reachability::Status::NotReachable);
        launch();
        // one alert at launch, one when the application becomes active, both once the first frame is shown
        QVERIFY(Ui::waitFor([] { return Ui::alerts().size() == 2; }));
        QVERIFY(app->window()->hasPaintedFirstFrame());
        // The alert has a single dismiss button, and after it the landing screen is still the
        // root.
        QCOMPARE(Ui::alerts().first()->buttonTitles(), QStringList{"知道了"});
        QCOMPARE(root()->objectName(), QStringLiteral("MDVLoginViewController"));
    }

    void homeViewBuildsANewShellEachTime() {
        platform::UserDefaults::standard().setObject("1", "is_first");
        launch();
        // A QPointer lets the check below see that the landing controller was deleted when the
        // shell replaced it.
        QPointer<platform::ViewController> landing = root();
        app->homeView();
        // processEvents runs deferred deletions and layout before the checks.
        Ui::processEvents();
        auto* shell = qobject_cast<HomeTabVC*>(root());
        QVERIFY(shell);
        QVERIFY(landing.isNull());
        QVERIFY(!app->loginViewController());
        QCOMPARE(shell->viewControllers().size(), 5);
        // The middle tab of five, index 2, is the one selected.
        QCOMPARE(shell->selectedIndex(), 2);
        const QStringList names{"NutritionPlanVC", "HealthAdviceVC", "HomeViewController", "MyMedicationVC",
                                "PersonalCenterVC"};
        for (int i = 0; i < 5; ++i) {
            auto* nav = qobject_cast<platform::NavigationController*>(shell->viewControllers().at(i));
            QVERIFY(nav);
            QCOMPARE(nav->topViewController()->objectName(), names.at(i));
        }
        // The delegate's homeViewController is the top of the middle tab's navigation stack.
        QCOMPARE(app->homeViewController(), qobject_cast<platform::NavigationController*>(
                                                shell->viewControllers().at(2))->topViewController());
        QPointer<HomeTabVC> first = shell;
        QPointer<platform::ViewController> firstHome = app->homeViewController();
        // A second homeView call deletes the first shell and its home screen, then installs a new
        // HomeTabVC.
        app->homeView();
        Ui::processEvents();
        QVERIFY(first.isNull());
        QVERIFY(firstHome.isNull());
        QVERIFY(qobject_cast<HomeTabVC*>(root()));
    }

    void topViewFollowsThePresentedScreen() {
        platform::UserDefaults::standard().setObject("1", "is_first");
        launch();
        app->homeView();
        // topView is static; with nothing presented it returns the root's view.
        QCOMPARE(AppDelegate::topView(), root()->view());
        auto* login = new platform::ViewController;
        // Presenting without animation makes the presented controller's view the top view at once.
        root()->presentViewController(login, false);
        QCOMPARE(AppDelegate::topView(), login->view());
    }

    void sideMenuPatientIsAskedForUntilOneIsChosen_data() {
        QTest::addColumn<QVariant>("patientId");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << QVariant() << QString();
        QTest::newRow("blank") << QVariant(" ") << QString();
        QTest::newRow("text") << QVariant("20003") << QString("20003");
        QTest::newRow("number") << QVariant(20003) << QString("20003");
    }

    void sideMenuPatientIsAskedForUntilOneIsChosen() {
        QFETCH(QVariant, patientId);
        QFETCH(QString, expected);
        platform::UserDefaults::standard().setObject("1", "is_first");
        launch();
        // The invalid QVariant of the "none" row leaves the side-menu user unset.
        if (patientId.isValid())
            Session::current().setSideMenuUser({{"patientId", patientId}});
        // The integer row comes back as the text "20003"; an empty or blank id yields an empty
        // string and raises the toast asking for a user, while any real id raises no toast.
        QCOMPARE(SideMenuBar::patientIdOrAsk(Session::current().sideMenuPatient()), expected);
        QCOMPARE(Ui::toastText(), expected.isEmpty() ? QString("请选择用户") : QString());
    }

    void theUsersPictureIsFetchedOnlyWhenItChanged() {
        testserver::TestServer server;
        QVERIFY(server.listen());
        const QByteArray png = testsupport::pngBytes(Qt::blue);
        // Every GET of /img/face.png answers 200 with the blue PNG bytes; the server counts each
        // request.
        server.setDefaultReply("GET", "/img/face.png", testserver::CannedReply{200, "image/png", png, 0});
        platform::UserDefaults::standard().setObject("1", "is_first");
        launch();
        // The customer number is the UserDefaults key under which the picture record is stored.
        Session::current().setCustomerNumber("C100");
        const QString url = server.baseUrl() + "/img/face.png";
        app->refreshHeaderImg(url);
        QVERIFY(Ui::waitFor([] {
            // Waits until the record under C100 names the file by the last path segment of the
            // URL.
            return platform::UserDefaults::standard().objectForKey("C100").toMap().value("imageName") == "face.png";
        }));
        app->refreshHeaderImg(url);
        Ui::processEvents();
        // The second refresh with the same URL made no new request, so the server saw exactly one
        // GET.
        QCOMPARE(server.requestCount("GET", "/img/face.png"), 1);
    }

    void backgroundPostsItsNotificationOnly() {
        platform::UserDefaults::standard().setObject("1", "is_first");
        launch();
        int posted = 0;
        // The observer is tied to this stack object, so it is dropped when the test returns.
        QObject owner;
        platform::NotificationCenter::defaultCenter().addObserver(
            &owner, events::applicationDidEnterBackground(), [&](const platform::Notification&) { ++posted; });
        platform::ViewController* before = root();
        // Going to Background posts the notification exactly once and leaves the root controller
        // in place.
        platform::Application::shared().setState(platform::Application::State::Background);
        QCOMPARE(posted, 1);
        QCOMPARE(root(), before);
    }
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
