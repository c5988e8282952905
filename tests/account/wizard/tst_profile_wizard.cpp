// The profile wizard as a person goes through it: after a registration (signing in as the new account
// before writing its profile) and for a newly created relative ("FRIEND"), its four steps, skips, backs,
// the birthday sent, the closing alert and where each road ends.
#include "account/AccountScreens.h"
#include "account/login/MDVLoginMainViewController.h"
#include "account/wizard/PerfectMyInfoAgeVC.h"
#include "account/wizard/PerfectMyInfoFirstVC.h"
#include "account/wizard/PerfectMyInfoHeightVC.h"
#include "account/wizard/PerfectMyInfoSexVC.h"
#include "account/wizard/PerfectMyInfoWeightVC.h"
#include "core/CDBaseVC.h"
#include "core/ScreenRegistry.h"
#include "core/UserModel.h"
#include "measurements/MeasurementScreens.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/PickerView.h"
#include "tests/account/people/PeopleFixture.h"
#include "testserver/demo/DemoServer.h"
#include "testserver/demo/DemoState.h"

#include <QLabel>

using peopletest::json;
using testsupport::Ui;

namespace {

// The phone and digest that the registration hands to the wizard; the sign-in must send exactly
// these as userName and password.
const QString kNewPhone = QStringLiteral("13911112222");
const QString kNewDigest = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");

// Stands in for the binding screen and records what the wizard sets on it. initTestCase registers
// it under MDVBindingVC, so any screen the wizard builds by that name is this one. typeStr starts
// as "<unset>" so a case can tell an explicitly empty type from none set.
class FakeBinding : public CDBaseVC, public BindingScreen {
    Q_OBJECT
public:
    FakeBinding() { setObjectName("MDVBindingVC"); }
    void setTypeStr(const QString& type) override { typeStr = type; }
    void setBodyDic(const QVariantMap& body) override { bodyDic = body; }
    QString typeStr = "<unset>";
    QVariantMap bodyDic;
};

// Where a step goes on to: presented in the own wizard, pushed in "FRIEND" mode.
template <typename Step>
Step* following(ProfileWizardStep* step) {
    // A FRIEND-mode step pushes the next step onto its stack, so the next step is the stack's top.
    // With no stack, there is none.
    if (step->isFriendMode())
        return qobject_cast<Step*>(step->navigationController() ? step->navigationController()->topViewController()
                                                                 : nullptr);
    // The own wizard presents each next step from the one before it.
    return qobject_cast<Step*>(step->presentedViewController());
}

} // namespace

class ProfileWizardTest : public QObject {
    Q_OBJECT
    peopletest::PeopleFixture f;

    // The own wizard over a plain root, as the registration leaves it.
    PerfectMyInfoFirstVC* openOwn(const QString& phone = kNewPhone) {
        auto* root = new platform::ViewController;
        f.show(root);
        // If the factory does not return a first step, nothing is presented and null comes back;
        // every caller checks for that.
        auto* first = dynamic_cast<PerfectMyInfoFirstVC*>(makeProfileWizardAfterRegistration(phone, kNewDigest));
        if (first)
            root->presentViewController(first, false);
        Ui::processEvents();
        return first;
    }

    PerfectMyInfoSexVC* startOwn() {
        PerfectMyInfoFirstVC* first = openOwn();
        // Null if the opening step never showed or its confirm button could not be tapped.
        if (!first || !Ui::tap(first->sureButton()))
            return nullptr;
        return qobject_cast<PerfectMyInfoSexVC*>(first->presentedViewController());
    }

    // The relative's wizard pushed on a stack, as the add-relative screen pushes it.
    PerfectMyInfoSexVC* startFriend(const QVariantMap& body) {
        auto* below = new platform::ViewController;
        // The names of the two screens below are what the end of the friend wizard is checked
        // against. Cancel must land on this list, below the add screen.
        below->setObjectName("RelativesAndFriendsListVC");
        f.show(below);
        auto* add = new platform::ViewController;
        add->setObjectName("AddRelativesAndFriendsVC");
        f.nav->pushViewController(add, false);
        auto* sex = new PerfectMyInfoSexVC;
        // FRIEND mode and the body are set before the push, so the step is already in friend mode
        // when it first shows.
        sex->setTypeStr("FRIEND");
        sex->setBodyDic(body);
        f.nav->pushViewController(sex, false);
        Ui::processEvents();
        return sex;
    }

    // Goes through the steps with these rows ("skip" skips, -1 goes on without turning), ending on the weight
    // step.
    PerfectMyInfoWeightVC* walk(PerfectMyInfoSexVC* sex, const QString& sexChoice, int ageRow, int heightRow) {
        // Any other sexChoice, such as "", taps neither button and goes on with no sex chosen.
        if (sexChoice == "man")
            Ui::tap(sex->manButton());
        else if (sexChoice == "woman")
            Ui::tap(sex->womanButton());
        Ui::tap(sexChoice == "skip" ? sex->skipButton() : sex->nextButton());
        auto* age = following<PerfectMyInfoAgeVC>(sex);
        // Each step returns null as soon as one does not follow, so a caller only checks the final
        // result.
        if (!age)
            return nullptr;
        // Rows map to values as the expected results show: age is 50 + row (30 gives 80), height
        // is 160 + row (10 gives 170), weight is 50 + row (15 gives 65). A row of -2 takes the
        // skip button; -1 or any turned row goes on with next.
        if (ageRow >= 0)
            age->picker()->turnToRow(ageRow);
        Ui::tap(ageRow == -2 ? age->skipButton() : age->nextButton());
        auto* height = following<PerfectMyInfoHeightVC>(age);
        if (!height)
            return nullptr;
        if (heightRow >= 0)
            height->picker()->turnToRow(heightRow);
        Ui::tap(heightRow == -2 ? height->skipButton() : height->nextButton());
        return following<PerfectMyInfoWeightVC>(height);
    }

    // Waits for an alert and returns the first one, or null if none showed within the wait.
    platform::AlertView* alert() {
        Ui::waitFor([] { return !Ui::alerts().isEmpty(); });
        return Ui::alerts().isEmpty() ? nullptr : Ui::alerts().first();
    }

    // A login answer for the new account. Its patientId1 of 40001 differs from the earlier login's
    // 20001, so a write for the wrong patient would show.
    static testserver::CannedReply newAccountLogin() {
        return json({{"success", 1}, {"userId", "30001"}, {"patientId1", "40001"}, {"patientId2", "40002"},
                     {"patientName", ""}, {"voipAccount", "x"}, {"voipPwd", "y"}});
    }

private slots:
    void initTestCase() {
        f.startSuite();
        ScreenRegistry::registerScreen("MDVBindingVC", [] { return new FakeBinding; });
    }
    void init() {
        f.startCase();
        // Another account logged in on this phone earlier; the new account must never write for it.
        platform::Clock::setFixed(QDateTime(QDate(2016, 3, 1), QTime(10, 0), platform::Clock::timeZone()));
    }
    void cleanup() {
        // Any alert still open is dismissed with no button, so it cannot answer in the next case.
        for (platform::AlertView* a : Ui::alerts())
            a->dismissWithClickedButtonIndex(-1);
        f.endCase();
    }

    void ownWizardSignsInAsTheNewAccountFirst() {
        PerfectMyInfoFirstVC* first = openOwn();
        QVERIFY(first);
        QVERIFY(Ui::byText(first->view(), "注册完成\n恭喜您向健康迈进一大步"));
        QVERIFY(Ui::tap(first->sureButton()));
        auto* sex = qobject_cast<PerfectMyInfoSexVC*>(first->presentedViewController());
        QVERIFY(sex);
        // Step dots show progress: the first of four is lit on the sex step, and the fourth on the
        // weight step.
        QVERIFY(sex->stepDot(0)->isSelected());
        QVERIFY(!sex->stepDot(1)->isSelected());

        PerfectMyInfoWeightVC* weight = walk(sex, "woman", 30, 10); // 80 years, 170 cm
        QVERIFY(weight);
        QVERIFY(weight->stepDot(3)->isSelected());
        weight->picker()->turnToRow(15); // 65 kg
        // The login answer is queued before the write's answer: the profile goes out only after
        // the sign-in succeeds.
        f.server.queueReply("POST", "users/loginInfo", newAccountLogin());
        f.server.queueReply("PUT", "profiles/healthProfiles", json({{"success", 1}}));
        QVERIFY(Ui::tap(weight->nextButton()));
        QVERIFY(f.server.waitForRequest("PUT", "profiles/healthProfiles"));
        QVERIFY(f.settle());

        const testserver::RecordedRequest login = f.server.lastRequest("POST", "users/loginInfo");
        QCOMPARE(login.formValue("userName"), kNewPhone);
        QCOMPARE(login.formValue("password"), kNewDigest);
        const testserver::RecordedRequest put = f.server.lastRequest("PUT", "profiles/healthProfiles");
        // The write targets the patient returned by the sign-in, not the earlier account's 20001.
        QCOMPARE(put.formValue("patientId"), QStringLiteral("40001"));
        // Woman is sent as 2; man is 1, as sexChoiceCanBeReplacedNotCleared shows.
        QCOMPARE(put.formValue("sex"), QStringLiteral("2"));
        // 80 years before the fixed 2016-03-01 10:00, written year through second.
        QCOMPARE(put.formValue("birthday"), QStringLiteral("19360301100000"));
        QCOMPARE(put.formValue("height"), QStringLiteral("170"));
        QCOMPARE(put.formValue("weight"), QStringLiteral("65"));
        // The phone is the new account's now.
        QCOMPARE(UserModel::getInstance().value("patientId1"), QStringLiteral("40001"));
        // The stored login user id moves to the new patient too.
        QCOMPARE(platform::UserDefaults::standard().stringForKey("LoginUserID"), QStringLiteral("40001"));

        platform::AlertView* saved = alert();
        QVERIFY(saved);
        QCOMPARE(saved->message(), QStringLiteral("您所添加的用户暂无绑定设备，赶紧帮忙添加一个吧。"));
        QCOMPARE(saved->buttonTitles(), (QStringList{"立即体验", "绑定设备"}));

        QVERIFY(Ui::answerAlert("立即体验"));
        // Answering 立即体验 presents the login screen from the weight step, with its back button
        // showing.
        auto* login2 = qobject_cast<MDVLoginMainViewController*>(weight->endScreen());
        QVERIFY(login2);
        QCOMPARE(weight->presentedViewController(), login2);
        QVERIFY(login2->backButton()->isVisible());
    }

    void ownWizardBindsForTheNewAccount() {
        // With "" and -1 throughout, no sex is chosen and every picker keeps its first row.
        PerfectMyInfoWeightVC* weight = walk(startOwn(), "", -1, -1);
        QVERIFY(weight);
        f.server.queueReply("POST", "users/loginInfo", newAccountLogin());
        // A default reply rather than a queued one answers however many writes go out.
        f.server.setDefaultReply("PUT", "profiles/healthProfiles", json({{"success", 1}}));
        QVERIFY(Ui::tap(weight->nextButton()));
        QVERIFY(alert());
        QVERIFY(Ui::answerAlert("绑定设备"));
        Ui::processEvents();
        auto* binding = qobject_cast<FakeBinding*>(weight->endScreen());
        QVERIFY(binding);
        QVERIFY(binding->navigationController());
        QCOMPARE(weight->presentedViewController(), binding->navigationController());
        // The own wizard sets an empty type: not FRIEND, and not left at "<unset>".
        QCOMPARE(binding->typeStr, QString());
        // The binding screen acts for the current user, which is the new account now.
        QCOMPARE(UserModel::getInstance().value("patientId1"), QStringLiteral("40001"));
        // Only one sign-in happens, although binding follows the write.
        QCOMPARE(f.server.requestCount("POST", "users/loginInfo"), 1);
    }

    // Login answers that yield no usable patient: a refusal, a success without patientId1, a
    // server error, and a body that is not JSON.
    void ownWizardRefusedSignInWritesNothing_data() {
        QTest::addColumn<QByteArray>("loginAnswer");
        QTest::addColumn<int>("status");
        QTest::newRow("refused") << QByteArray("{\"success\":0,\"error\":4120}") << 200;
        QTest::newRow("no patient") << QByteArray("{\"success\":1,\"userId\":\"30001\"}") << 200;
        QTest::newRow("server error") << QByteArray("{}") << 500;
        QTest::newRow("not json") << QByteArray("<html>") << 200;
    }
    void ownWizardRefusedSignInWritesNothing() {
        QFETCH(QByteArray, loginAnswer);
        QFETCH(int, status);
        PerfectMyInfoWeightVC* weight = walk(startOwn(), "man", -1, -1);
        QVERIFY(weight);
        f.server.queueReply("POST", "users/loginInfo", testserver::CannedReply::json(loginAnswer, status));
        QVERIFY(Ui::tap(weight->nextButton()));
        QVERIFY(f.server.waitForRequest("POST", "users/loginInfo"));
        QVERIFY(f.settle());
        // Each of them shows the weight step's failure text, writes no profile and leaves the
        // weight step on screen.
        QCOMPARE(Ui::toastText(), PerfectMyInfoWeightVC::failureText());
        QCOMPARE(f.server.requestCount("PUT", "profiles/healthProfiles"), 0);
        QVERIFY(weight->view()->isVisible());
        // The earlier login's record stays as it was.
        QCOMPARE(UserModel::getInstance().value("patientId1"), QStringLiteral("20001"));
    }

    void ownWizardWithoutANewAccountSendsNothing() {
        // An empty phone leaves no account to sign in as. The steps still run, but the final tap
        // sends no request at all and shows the failure text.
        PerfectMyInfoFirstVC* first = openOwn(QString());
        QVERIFY(first);
        QVERIFY(Ui::tap(first->sureButton()));
        PerfectMyInfoWeightVC* weight = walk(qobject_cast<PerfectMyInfoSexVC*>(first->presentedViewController()),
                                             "man", -1, -1);
        QVERIFY(weight);
        QVERIFY(Ui::tap(weight->nextButton()));
        Ui::processEvents();
        QCOMPARE(Ui::toastText(), PerfectMyInfoWeightVC::failureText());
        QVERIFY(f.server.requests().isEmpty());
    }

    // What the profile holds after each way through the steps ("FRIEND" mode: nothing to sign in).
    void profileSentForEachRoad_data() {
        QTest::addColumn<QString>("sexChoice");
        QTest::addColumn<int>("ageRow");
        QTest::addColumn<int>("heightRow");
        QTest::addColumn<QVariantMap>("expected"); // a null value: the key is absent
        // With no sex chosen, the key is left out. The first rows give age 50 (born 1966), 160 cm
        // and 50 kg.
        QTest::newRow("first rows, no figure") << "" << -1 << -1
            << QVariantMap{{"sex", QVariant()}, {"birthday", "19660301100000"}, {"height", "160"}, {"weight", "50"}};
        // Age row 50 is 100 years, born 1916; height row 90 is 250 cm.
        QTest::newRow("man, age 100, 250 cm") << "man" << 50 << 90
            << QVariantMap{{"sex", "1"}, {"birthday", "19160301100000"}, {"height", "250"}, {"weight", "50"}};
        // Skipping the sex step sends sex empty, whereas never choosing leaves it out. Skipped age
        // and height are left out, while weight, never skipped here, is still sent as 50.
        QTest::newRow("everything skipped") << "skip" << -2 << -2
            << QVariantMap{{"sex", ""}, {"birthday", QVariant()}, {"height", QVariant()}, {"weight", "50"}};
    }
    void profileSentForEachRoad() {
        QFETCH(QString, sexChoice);
        QFETCH(int, ageRow);
        QFETCH(int, heightRow);
        QFETCH(QVariantMap, expected);
        PerfectMyInfoWeightVC* weight = walk(startFriend({{"friendPatientId", "50001"}, {"success", 1}}),
                                             sexChoice, ageRow, heightRow);
        QVERIFY(weight);
        f.server.queueReply("PUT", "profiles/healthProfiles", json({{"success", 1}}));
        QVERIFY(Ui::tap(weight->nextButton()));
        QVERIFY(f.server.waitForRequest("PUT", "profiles/healthProfiles"));
        QVERIFY(f.settle());
        const testserver::RecordedRequest put = f.server.lastRequest("PUT", "profiles/healthProfiles");
        for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
            if (it.value().isNull())
                QVERIFY2(!put.hasFormKey(it.key()), qPrintable(it.key()));
            else
                QCOMPARE(put.formValue(it.key()), it.value().toString());
        }
        // FRIEND mode writes for friendPatientId from the body and never signs in.
        QCOMPARE(put.formValue("patientId"), QStringLiteral("50001"));
        QCOMPARE(f.server.requestCount("POST", "users/loginInfo"), 0);
    }

    void birthdayIsCalendarYearsBack_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("age");
        QTest::addColumn<QString>("birthday");
        const QTimeZone shanghai("Asia/Shanghai");
        // The birthday is the given time moved back by whole calendar years, at the same hour and
        // minute, written yyyyMMddHHmmss.
        QTest::newRow("50") << QDateTime(QDate(2016, 3, 1), QTime(10, 0), shanghai) << 50 << "19660301100000";
        // A 100-year span is about 3.16 billion seconds, beyond the roughly 2.15 billion that a
        // signed 32-bit count holds.
        QTest::newRow("100, past 32 bits of seconds")
            << QDateTime(QDate(2016, 3, 1), QTime(10, 0), shanghai) << 100 << "19160301100000";
        // In UTC, 23:30 in Shanghai is still 15:30 of the same day. The expected value keeps the
        // Shanghai wall-clock time.
        QTest::newRow("late evening") << QDateTime(QDate(2026, 12, 31), QTime(23, 30), shanghai) << 73
                                      << "19531231233000";
        // 1973 has no 29 February, so going back 51 years from that date lands on the 28th.
        QTest::newRow("leap day") << QDateTime(QDate(2024, 2, 29), QTime(8, 0), shanghai) << 51 << "19730228080000";
    }
    void birthdayIsCalendarYearsBack() {
        QFETCH(QDateTime, now);
        QFETCH(int, age);
        QFETCH(QString, birthday);
        QCOMPARE(PerfectMyInfoAgeVC::birthdayForAge(age, now), birthday);
    }

    void friendWizardEndsAtTheRelativesBinding() {
        const QVariantMap body{{"success", 1}, {"friendPatientId", "50001"}};
        PerfectMyInfoSexVC* sex = startFriend(body);
        // Pushing the friend wizard hides the host's navigation bar.
        QVERIFY(f.nav->isNavigationBarHidden());
        PerfectMyInfoWeightVC* weight = walk(sex, "man", -1, -1);
        QVERIFY(weight);
        // In FRIEND mode every step is pushed onto the host stack, so the weight step ends up on
        // top.
        QCOMPARE(f.top(), weight);
        f.server.queueReply("PUT", "profiles/healthProfiles", json({{"success", 1}}));
        QVERIFY(Ui::tap(weight->nextButton()));
        platform::AlertView* saved = alert();
        QVERIFY(saved);
        QCOMPARE(saved->message(), QStringLiteral("您所添加的用户暂无绑定设备，赶紧帮忙添加一个吧。"));
        // The friend alert offers 取消 where the own wizard offers 立即体验.
        QCOMPARE(saved->buttonTitles(), (QStringList{"取消", "绑定设备"}));
        QVERIFY(Ui::answerAlert("绑定设备"));
        // Binding is pushed onto the same stack with type FRIEND and the very body the sex step
        // received.
        auto* binding = qobject_cast<FakeBinding*>(f.top());
        QVERIFY(binding);
        QCOMPARE(binding->typeStr, QStringLiteral("FRIEND"));
        QCOMPARE(binding->bodyDic, body);
    }

    void friendWizardCancelGoesBackBeforeTheAddScreen() {
        PerfectMyInfoWeightVC* weight = walk(startFriend({{"friendPatientId", "50001"}}), "man", -1, -1);
        QVERIFY(weight);
        f.server.queueReply("PUT", "profiles/healthProfiles", json({{"success", 1}}));
        QVERIFY(Ui::tap(weight->nextButton()));
        QVERIFY(alert());
        QVERIFY(Ui::answerAlert("取消"));
        // 取消 pops past the add screen as well as the wizard, back to the list below.
        QVERIFY(f.waitForTop("RelativesAndFriendsListVC"));
    }

    // Skipping the weight step in FRIEND mode goes straight to binding with the same type and
    // body. Nothing is written, so no request goes out.
    void friendWeightSkipBindsWithoutSending() {
        const QVariantMap body{{"friendPatientId", "50001"}};
        PerfectMyInfoWeightVC* weight = walk(startFriend(body), "skip", -2, -2);
        QVERIFY(weight);
        QVERIFY(Ui::tap(weight->skipButton()));
        auto* binding = qobject_cast<FakeBinding*>(f.top());
        QVERIFY(binding);
        QCOMPARE(binding->typeStr, QStringLiteral("FRIEND"));
        QCOMPARE(binding->bodyDic, body);
        QVERIFY(f.server.requests().isEmpty());
    }

    // In the own wizard, skipping the weight step presents the login screen and sends nothing, not
    // even the sign-in.
    void ownWeightSkipOpensTheLoginWithoutSending() {
        PerfectMyInfoWeightVC* weight = walk(startOwn(), "man", 3, 3);
        QVERIFY(weight);
        QVERIFY(Ui::tap(weight->skipButton()));
        QVERIFY(qobject_cast<MDVLoginMainViewController*>(weight->presentedViewController()));
        QVERIFY(f.server.requests().isEmpty());
    }

    void failedWriteStaysOnTheStep_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::newRow("refused") << QByteArray("{\"success\":0,\"error\":4000}") << 200;
        QTest::newRow("server error") << QByteArray("{}") << 500;
        QTest::newRow("not json") << QByteArray("oops") << 200;
    }
    void failedWriteStaysOnTheStep() {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        PerfectMyInfoWeightVC* weight = walk(startFriend({{"friendPatientId", "50001"}}), "man", -1, -1);
        QVERIFY(weight);
        // Row 20 is 70 kg, and it must still be selected after the failed write.
        weight->picker()->turnToRow(20);
        f.server.queueReply("PUT", "profiles/healthProfiles", testserver::CannedReply::json(answer, status));
        QVERIFY(Ui::tap(weight->nextButton()));
        QVERIFY(f.server.waitForRequest("PUT", "profiles/healthProfiles"));
        QVERIFY(f.settle());
        // All three answers show the same failure toast, open no alert and leave the weight step
        // on top.
        QCOMPARE(Ui::toastText(), QStringLiteral("更新信息失败"));
        QVERIFY(Ui::alerts().isEmpty());
        QCOMPARE(f.top(), weight);
        QCOMPARE(weight->selectedValue(), QStringLiteral("70"));
    }

    // Going back dismisses the presented step. Going on again opens the age step at its first row,
    // 50, not at row 7 turned before.
    void backAndOnAgainOpensOnTheFirstRows() {
        PerfectMyInfoSexVC* sex = startOwn();
        QVERIFY(sex);
        QVERIFY(Ui::tap(sex->nextButton()));
        auto* age = following<PerfectMyInfoAgeVC>(sex);
        QVERIFY(age);
        QCOMPARE(age->selectedValue(), QStringLiteral("50"));
        age->picker()->turnToRow(7);
        QVERIFY(Ui::tap(age->nextButton()));
        auto* height = following<PerfectMyInfoHeightVC>(age);
        QVERIFY(height);
        QCOMPARE(height->selectedValue(), QStringLiteral("160"));
        QVERIFY(Ui::tap(height->backButton()));
        Ui::processEvents();
        QVERIFY(!age->presentedViewController());
        QVERIFY(Ui::tap(age->backButton()));
        Ui::processEvents();
        QVERIFY(!sex->presentedViewController());
        QVERIFY(Ui::tap(sex->nextButton()));
        auto* again = following<PerfectMyInfoAgeVC>(sex);
        QVERIFY(again);
        QCOMPARE(again->selectedValue(), QStringLiteral("50"));
    }

    // sexStr is empty until a choice is made. Tapping the chosen button again keeps it selected,
    // and tapping the other replaces it, so a choice can never return to empty.
    void sexChoiceCanBeReplacedNotCleared() {
        PerfectMyInfoSexVC* sex = startOwn();
        QVERIFY(sex);
        QVERIFY(!sex->sexStr());
        QVERIFY(Ui::tap(sex->manButton()));
        QCOMPARE(sex->sexStr().value_or("?"), QStringLiteral("1"));
        QVERIFY(Ui::tap(sex->manButton()));
        QVERIFY(sex->manButton()->isSelected());
        QVERIFY(Ui::tap(sex->womanButton()));
        QCOMPARE(sex->sexStr().value_or("?"), QStringLiteral("2"));
        QVERIFY(!sex->manButton()->isSelected());
        QVERIFY(sex->womanButton()->isSelected());
    }

    // Against the demo server: the new account's own patient gets the profile.
    void demoAccountGetsItsProfile() {
        testserver::demo::DemoServer demo;
        // listen(0) takes any free port, and pointAt sends the application's requests to that
        // server.
        QVERIFY(demo.listen(0));
        testsupport::TestEnvironment::pointAt(demo.server());
        // The digest is the one the demo state keeps for that password, so the sign-in is
        // accepted.
        const QString digest = testserver::demo::DemoState::passwordDigest("123456");
        const QString phone = QStringLiteral("13800138000");
        auto* root = new platform::ViewController;
        f.show(root);
        auto* first = dynamic_cast<PerfectMyInfoFirstVC*>(makeProfileWizardAfterRegistration(phone, digest));
        QVERIFY(first);
        root->presentViewController(first, false);
        QVERIFY(Ui::tap(first->sureButton()));
        PerfectMyInfoWeightVC* weight =
            walk(qobject_cast<PerfectMyInfoSexVC*>(first->presentedViewController()), "woman", 10, 12);
        QVERIFY(weight);
        QVERIFY(Ui::tap(weight->nextButton()));
        QVERIFY(alert());
        // The demo state itself is checked: the profile was written under the account's own
        // patientId1.
        const testserver::demo::DemoAccount* account = demo.state().accountByPhone(phone);
        QVERIFY(account);
        const QJsonObject profile = demo.state().profile(account->patientId1);
        QCOMPARE(profile.value("sex").toString(), QStringLiteral("2"));
        QCOMPARE(profile.value("height").toString(), QStringLiteral("172"));
        QCOMPARE(profile.value("birthday").toString(), QStringLiteral("19560301100000"));
        // Alerts are dismissed and the window dropped here, while the local demo server still
        // exists. If left until the function ends, the server would already be gone.
        for (platform::AlertView* a : Ui::alerts())
            a->dismissWithClickedButtonIndex(-1);
        f.window.reset();
        Ui::processEvents();
    }
};

QTEST_MAIN(ProfileWizardTest)
#include "tst_profile_wizard.moc"
