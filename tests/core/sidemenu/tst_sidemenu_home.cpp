// The side menu's home screen as a person sees it: the greeting by the time of day, the chosen user's latest
// readings with their fallbacks, and the screens its buttons and cards open.
#include "core/AppDelegate.h"
#include "core/Session.h"
#include "core/ScreenRegistry.h"
#include "core/sidemenu/MDVHomeViewController.h"
#include "core/sidemenu/SideMenuScreens.h"
#include "platform/Application.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "platform/widgets/ScrollView.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/platform/Ui.h"

#include <QLabel>
#include <QTimeZone>
#include <QtTest>

using testsupport::Ui;

namespace {
// Stands in for the how-to-measure guide and keeps the kind it was handed.
class FakeGuide : public platform::ViewController, public ReadingKindScreen {
public:
    // The object name matches the name registered with ScreenRegistry, so waitForTop finds the
    // fake under it.
    FakeGuide() { setObjectName(QStringLiteral("MDVHowMeasureVC")); }
    // Records the kind it was handed; "(none)" remains when nothing was handed.
    void setTypeStr(const QString& typeStr) override { kind = typeStr; }
    QString kind = QStringLiteral("(none)");
};

// Pins the clock to a fixed day and zone, so the greeting depends only on the given time and not
// on the machine's clock.
QDateTime at(QTime time) { return QDateTime(QDate(2026, 12, 12), time, QTimeZone("Asia/Shanghai")); }

// Values mix int, numeric string and double, so each reading is shown as text whatever its type.
const QVariantMap kReadings{{"patientId", "30001"},     {"patientName", "李梅"},   {"userName", "limei"},
                            {"status", "血压偏高"},       {"acquisitionTime", "2026-12-11 08:30"},
                            {"systolic", 142},            {"diastolic", "91"},       {"heartRate", 76.5},
                            {"bgAcquisitionTime", "2026-12-12 07:10"}, {"bloodSugar", "6.2"}};
} // namespace

class SideMenuHomeTest : public QObject {
    Q_OBJECT

    testsupport::ScreenFixture f;
    // Installed as the Application's delegate for the whole suite in initTestCase and removed in
    // cleanupTestCase.
    AppDelegate app;
    MDVHomeViewController* home = nullptr;

    // Sets the logged-in user and clock, then the side-menu user, and builds the screen for the
    // patient Session derives from that user.
    void showHome(const QVariantMap& user, const QDateTime& now = testsupport::PlatformEnvironment::defaultNow()) {
        f.startCase(testsupport::ScreenFixture::userOne(), now);
        Session::current().setSideMenuUser(user);
        home = new MDVHomeViewController(Session::current().sideMenuPatient());
        f.show(home);
    }
    // "(missing)" turns an absent label into a readable mismatch instead of a null dereference.
    QString text(const char* name) const {
        auto* l = Ui::byName<QLabel>(home->view(), QLatin1String(name));
        return l ? l->text() : QStringLiteral("(missing)");
    }
    QWidget* widget(const char* name) const { return Ui::byName(home->view(), QLatin1String(name)); }

private slots:
    void initTestCase() {
        QVERIFY(f.startSuite());
        platform::Application::shared().setDelegate(&app);
    }
    void cleanupTestCase() { platform::Application::shared().setDelegate(nullptr); }
    void cleanup() {
        f.endCase();
        // Both the two-user records and the chosen user are emptied, so no case sees another
        // case's users.
        Session::current().setSideMenuUsers({});
        Session::current().setSideMenuUser({});
        platform::Screen::setSize(QSize(320, 568));
    }

    // Rows sit at the edges of the greeting's time ranges.
    void greetsByTheTimeOfDay_data() {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("greeting");
        QTest::newRow("00:30") << QTime(0, 30) << "上午好,李梅";
        QTest::newRow("11:59") << QTime(11, 59) << "上午好,李梅";
        QTest::newRow("13:30") << QTime(13, 30) << "中午好,李梅";
        QTest::newRow("15:00") << QTime(15, 0) << "下午好,李梅";
        QTest::newRow("23:59") << QTime(23, 59) << "晚上好,李梅";
        // Pins the text shown at exactly 14:00: no time-of-day word, only the separator and the
        // name.
        QTest::newRow("exactly 14:00") << QTime(14, 0) << "好,李梅";
    }

    void greetsByTheTimeOfDay() {
        QFETCH(QTime, time);
        QFETCH(QString, greeting);
        showHome(kReadings, at(time));
        QCOMPARE(text("greetingLabel"), greeting);
    }

    void greetingFollowsTheClockOnEveryAppearance() {
        showHome(kReadings, at(QTime(9, 0)));
        QCOMPARE(text("greetingLabel"), QStringLiteral("上午好,李梅"));
        // Pushing a screen hides home, so the pop below makes it appear again.
        f.nav->pushViewController(new platform::ViewController, false);
        // Moves the platform clock to 19:00 while home is hidden.
        testsupport::PlatformEnvironment::resetCase(at(QTime(19, 0)));
        // Another user chosen meanwhile: the screen still greets the patient it was made for.
        Session::current().setSideMenuUser(QVariantMap{{"patientId", "30002"}, {"userName", "zhangwei"}});
        f.nav->popViewControllerAnimated(false);
        // The greeting is recomputed on each appearance from the current clock and the patient the
        // screen was built for.
        QCOMPARE(text("greetingLabel"), QStringLiteral("晚上好,李梅"));
        // The readings stay as they were when the screen was built.
        QCOMPARE(text("systolicNum"), QStringLiteral("142"));
    }

    void showsTheLatestReadingsOrTheirFallbacks_data() {
        QTest::addColumn<QVariantMap>("user");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("readings") << kReadings
                                  << QStringList{"血压偏高", "2026-12-11 08:30", "142", "91", "76.5",
                                                 "2026-12-12 07:10", "6.2"};
        // A user with no readings shows the fallback tip, fallback times and "--" for every
        // number.
        QTest::newRow("nothing") << QVariantMap{{"patientId", "30001"}, {"userName", "limei"}}
                                 << QStringList{"禾沐安祝您身体健康", "最近没有测量记录", "--", "--", "--",
                                                "最近没有测量记录", "--"};
        // Null, empty-string and invalid values get the same fallbacks as missing keys.
        QTest::newRow("nulls and empties")
            << QVariantMap{{"patientId", "30001"}, {"status", QVariant::fromValue(nullptr)}, {"acquisitionTime", ""},
                           {"systolic", QVariant::fromValue(nullptr)}, {"diastolic", ""},
                           {"heartRate", QVariant()}, {"bgAcquisitionTime", QVariant::fromValue(nullptr)},
                           {"bloodSugar", ""}}
            << QStringList{"禾沐安祝您身体健康", "最近没有测量记录", "--", "--", "--", "最近没有测量记录", "--"};
    }

    void showsTheLatestReadingsOrTheirFallbacks() {
        QFETCH(QVariantMap, user);
        QFETCH(QStringList, shown);
        showHome(user);
        // Label names in the same order as the expected texts of each row.
        const char* names[] = {"tipLabel",     "updateTimeLabel", "systolicNum", "diastolicNum",
                               "heartRateNum", "updateBloodGlucoseTimeLabel", "bloodGlucoseNum"};
        QStringList seen;
        for (const char* name : names)
            seen << text(name);
        QCOMPARE(seen, shown);
    }

    // Made for user two while the side menu's chosen user is user one, it shows user two's record.
    void showsTheRecordOfThePatientItWasMadeFor() {
        f.startCase(testsupport::ScreenFixture::userOne(), at(QTime(9, 0)));
        QVariantMap userTwo{{"patientId", "30002"},      {"patientName", "张伟"},     {"userName", "zhangwei"},
                            {"acquisitionTime", "2026-12-10 21:00"}, {"systolic", 118}, {"diastolic", 76},
                            {"heartRate", 64},           {"bloodSugar", "5.1"}};
        Session::current().setSideMenuUsers({{"user1", kReadings}, {"user2", userTwo}});
        Session::current().chooseSideMenuUser(1);
        // The screen is built directly for patient 30002, and its readings come from the record
        // with that id.
        home = new MDVHomeViewController(Patient{"30002", "张伟", {}});
        f.show(home);
        QCOMPARE(text("greetingLabel"), QStringLiteral("上午好,张伟"));
        QCOMPARE(text("tipLabel"), QStringLiteral("禾沐安祝您身体健康"));
        QCOMPARE(text("updateTimeLabel"), QStringLiteral("2026-12-10 21:00"));
        QCOMPARE(text("systolicNum"), QStringLiteral("118"));
        QCOMPARE(text("diastolicNum"), QStringLiteral("76"));
        QCOMPARE(text("heartRateNum"), QStringLiteral("64"));
        // User two has no glucose time, so the fallback is shown while the glucose value still
        // appears.
        QCOMPARE(text("updateBloodGlucoseTimeLabel"), QStringLiteral("最近没有测量记录"));
        QCOMPARE(text("bloodGlucoseNum"), QStringLiteral("5.1"));
    }

    // The value under channel-key picks the badge: "1" gives user one's badge, and any other value
    // gives user two's.
    void badgeFollowsTheChosenUser_data() {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("badge");
        QTest::newRow("user one") << "1" << "master-user1";
        QTest::newRow("user two") << "2" << "master-user2";
        QTest::newRow("anything else") << "x" << "master-user2";
    }

    void badgeFollowsTheChosenUser() {
        QFETCH(QString, channel);
        QFETCH(QString, badge);
        f.startCase();
        platform::UserDefaults::standard().setObject(channel, QStringLiteral("channel-key"));
        Session::current().setSideMenuUser(kReadings);
        home = new MDVHomeViewController(Session::current().sideMenuPatient());
        f.show(home);
        QCOMPARE(home->userBadgeName(), badge);
    }

    void layoutFollowsTheScreenSize_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("contentHeight");
        QTest::addColumn<int>("systolicShift");
        // Content height is set to 411 on the 480 screen and 449 on the 568 screen; on 375 x 667
        // it stays at -1, unset.
        QTest::newRow("320 x 480") << QSize(320, 480) << 411 << -9;
        QTest::newRow("320 x 568") << QSize(320, 568) << 449 << -9;
        QTest::newRow("375 x 667: not set") << QSize(375, 667) << -1 << 7;
    }

    void layoutFollowsTheScreenSize() {
        QFETCH(QSize, screen);
        QFETCH(int, contentHeight);
        QFETCH(int, systolicShift);
        platform::Screen::setSize(screen);
        showHome(kReadings);
        QCOMPARE(home->bottomView()->contentSize().height(), contentHeight);
        // The systolic number moves with the width; the glucose number stays under the card title.
        const int titleX = 18 + 53 + 11;
        QCOMPARE(widget("systolicNum")->x(), titleX + systolicShift);
        QCOMPARE(widget("bloodGlucoseNum")->x(), titleX + 7);
    }

    void controlsOpenTheirScreens_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("kind");
        QTest::newRow("advice") << "healthAdviceButton" << "MDVHealthAdviceViewController" << "";
        QTest::newRow("health file") << "healthFileButton" << "MDVHealthFileViewController" << "";
        QTest::newRow("guide, blood pressure") << "bloodPressureHowMeasure" << "MDVHowMeasureVC" << "BP";
        QTest::newRow("guide, glucose") << "bloodGlucoseHowMeasure" << "MDVHowMeasureVC" << "BG";
        QTest::newRow("add blood pressure") << "bloodPressureAdd" << "MDVAddBloodPressureVC" << "";
        QTest::newRow("add glucose") << "bloodGlucoseAdd" << "AddBloodGlucoseVC" << "";
        QTest::newRow("blood-pressure card") << "bloodPressureView" << "MDVBloodPressureViewController" << "";
        QTest::newRow("glucose card") << "bloodGlucoseView" << "BloodGlucoseVC" << "";
    }

    void controlsOpenTheirScreens() {
        QFETCH(QString, control);
        QFETCH(QString, screen);
        QFETCH(QString, kind);
        // Every guide opened in this test is a FakeGuide, so the kind handed over can be read
        // back.
        ScreenRegistry::registerScreen(QStringLiteral("MDVHowMeasureVC"), [] { return new FakeGuide; });
        showHome(kReadings);
        QVERIFY(Ui::tap(Ui::byName(home->view(), control)));
        // waitForTop waits until the top controller has that object name.
        QVERIFY(f.waitForTop(screen));
        // Exactly one screen was pushed on top of home.
        QCOMPARE(f.nav->viewControllers().size(), 2);
        // Only the guide rows get a FakeGuide; for every other screen the kind check is skipped.
        if (auto* guide = dynamic_cast<FakeGuide*>(f.top()))
            QCOMPARE(guide->kind, kind);
    }

    void consultationOpensNothing() {
        showHome(kReadings);
        QVERIFY(Ui::tap(widget("healthConsultationButton")));
        // The consultation button pushes nothing, and home stays on top.
        QCOMPARE(f.nav->viewControllers().size(), 1);
        QCOMPARE(f.top(), home);
    }
};

QTEST_MAIN(SideMenuHomeTest)
#include "tst_sidemenu_home.moc"
