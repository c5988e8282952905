// Adding a relative as a person does it: the form of address handed in, the phone checks, every answer of
// the follow request, the offer to create an account (404) that leads into the relative's profile wizard
// and on to the meter binding, and the address book (a handed contact; none on the desktop).
#include "account/addrelative/AddRelativesAndFriendsVC.h"
#include "account/wizard/PerfectMyInfoSexVC.h"
#include "account/wizard/PerfectMyInfoWeightVC.h"
#include "account/wizard/PerfectMyInfoAgeVC.h"
#include "account/wizard/PerfectMyInfoHeightVC.h"
#include "core/YMUIUtil.h"
#include "core/CDBaseVC.h"
#include "core/ScreenRegistry.h"
#include "measurements/MeasurementScreens.h"
#include "platform/AddressBookPicker.h"
#include "platform/Button.h"
#include "platform/TextField.h"
#include "tests/account/people/PeopleFixture.h"
#include "testserver/demo/DemoServer.h"
#include "testserver/demo/DemoState.h"

using peopletest::json;
using testsupport::Ui;

namespace {
// Keeps the type string and body handed in through the BindingScreen setters, so a test can read
// back what the wizard passed on. It is registered under this object name in initTestCase, so the
// binding screen that the wizard opens is one of these.
class FakeBinding : public CDBaseVC, public BindingScreen {
    Q_OBJECT
public:
    FakeBinding() { setObjectName("MDVBindingVC"); }
    void setTypeStr(const QString& type) override { typeStr = type; }
    void setBodyDic(const QVariantMap& body) override { bodyDic = body; }
    QString typeStr;
    QVariantMap bodyDic;
};
} // namespace

class AddRelativeTest : public QObject {
    Q_OBJECT
    peopletest::PeopleFixture f;
    // The add screen under test, set by open() and reset in cleanup().
    AddRelativesAndFriendsVC* add = nullptr;

    // Pushed over the relatives list, as its shortcuts push it.
    void open(const QString& name = QString()) {
        // A plain view controller named like the relatives list, so
        // waitForTop("RelativesAndFriendsListVC") can tell the add screen has been popped back to
        // it.
        auto* below = new platform::ViewController;
        below->setObjectName("RelativesAndFriendsListVC");
        f.show(below);
        // The factory returns a base type; the cast checks that it made the add screen.
        add = dynamic_cast<AddRelativesAndFriendsVC*>(makeAddRelativeScreen(name));
        QVERIFY(add);
        // Pushed without animation, then events are run so the screen is laid out before anything
        // is typed or tapped.
        f.nav->pushViewController(add, false);
        Ui::processEvents();
    }

    void fillAndSend(const QString& name, const QString& phone) {
        // The phone field filters what is typed, so the text that ends up in it can differ from
        // the phone argument.
        QVERIFY(Ui::type(add->nameField(), name));
        QVERIFY(Ui::type(add->phoneField(), phone));
        QVERIFY(Ui::tap(add->sureButton()));
    }

    void answerFollow(const testserver::CannedReply& reply) {
        // The reply is queued before sending, so the server answers this follow request with it.
        // settle() then lets the answer's toast, alert or pop take effect. The name and number
        // sent here are the form values that followAnswers checks.
        f.server.queueReply("POST", AddRelativesAndFriendsVC::followPath(), reply);
        fillAndSend("妈妈", "13700137000");
        QVERIFY(f.server.waitForRequest("POST", AddRelativesAndFriendsVC::followPath()));
        QVERIFY(f.settle());
    }

private slots:
    void initTestCase() {
        f.startSuite();
        // Registered once for the whole suite, so any push of the binding screen by name yields a
        // FakeBinding.
        ScreenRegistry::registerScreen("MDVBindingVC", [] { return new FakeBinding; });
    }
    void init() { f.startCase(); }
    void cleanup() {
        // Index -1 dismisses any alert a failing case left open, before the fixture ends the case.
        for (platform::AlertView* a : Ui::alerts())
            a->dismissWithClickedButtonIndex(-1);
        f.endCase();
        add = nullptr;
    }

    // A handed name fills the field; an empty one leaves it empty with the placeholder showing.
    void theFormOfAddressIsHandedIn_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("爷爷") << "爷爷";
        QTest::newRow("none") << "";
    }
    void theFormOfAddressIsHandedIn() {
        QFETCH(QString, name);
        open(name);
        QCOMPARE(add->nameField()->text(), name);
        QCOMPARE(add->nameField()->placeholderText(), QStringLiteral("请输入称谓"));
        QVERIFY(f.nav->isNavigationBarHidden());
    }

    void phoneStopsAtElevenDigits() {
        open();
        // Twelve digits are typed; the twelfth is dropped, leaving eleven.
        QVERIFY(Ui::type(add->phoneField(), "137001370001"));
        QCOMPARE(add->phoneField()->text(), QStringLiteral("13700137000"));
        // Pasting over a selection is not limited.
        add->phoneField()->selectAll();
        QVERIFY(Ui::type(add->phoneField(), "13800138000"));
        QCOMPARE(add->phoneField()->text(), QStringLiteral("13800138000"));
    }

    // Only ASCII digits survive: letters, Chinese, dashes, spaces and full-width digits are
    // dropped. For example, "137ab00中137-000" keeps 137, 00, 137 and 000.
    void phoneTakesDigitsOnly_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letters and Chinese between") << "137ab00中137-000" << "13700137000";
        QTest::newRow("wide digits") << QString::fromUtf8("１３７") << "";
        QTest::newRow("spaces") << "137 0013 7000" << "13700137000";
    }
    void phoneTakesDigitsOnly() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        open();
        QVERIFY(Ui::type(add->phoneField(), typed));
        QCOMPARE(add->phoneField()->text(), shown);
    }

    // A focused field stays where the person sees it, between the status strip and the keyboard bar, and
    // the next tap lands on what it shows.
    void focusedFieldsStayInPlace_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("name, then phone") << "nameField" << "phoneField";
        QTest::newRow("phone, then name") << "phoneField" << "nameField";
    }
    void focusedFieldsStayInPlace() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        open();
        QWidget* window = add->view()->window();
        // The view's geometry must stay as it was before any field was focused: the screen is not
        // shifted to make room.
        const QRect resting = add->view()->geometry();
        for (const QString& name : {first, second}) {
            auto* field = Ui::byName<platform::TextField>(add->view(), name);
            QVERIFY(Ui::tap(field));
            QVERIFY(field->isEditing());
            QCOMPARE(add->view()->geometry(), resting);
            // The field's rectangle in window coordinates: its top stays at least 20 down, and its
            // bottom above the keyboard accessory bar.
            const QRect shown(field->mapTo(window, QPoint(0, 0)), field->size());
            QVERIFY(shown.top() >= 20);
            QVERIFY(field->inputAccessoryView());
            QVERIFY(shown.bottom() < field->inputAccessoryView()->y());
        }
        // After both taps, focus has moved to the second field and away from the first.
        QVERIFY(Ui::byName<platform::TextField>(add->view(), second)->isEditing());
        QVERIFY(!Ui::byName<platform::TextField>(add->view(), first)->isEditing());
    }

    void badInputSendsNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("toast");
        // An empty name is reported first. Ten digits, a letter, or a first digit other than 1 all
        // give the phone message. In every row no request reaches the server.
        QTest::newRow("no name") << "" << "13700137000" << "请输入称谓";
        QTest::newRow("ten digits") << "妈妈" << "1370013700" << "请输入正确的手机号";
        QTest::newRow("letters") << "妈妈" << "1370013700a" << "请输入正确的手机号";
        QTest::newRow("not starting with 1") << "妈妈" << "23700137000" << "请输入正确的手机号";
    }
    void badInputSendsNothing() {
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(QString, toast);
        open();
        fillAndSend(name, phone);
        QCOMPARE(Ui::toastText(), toast);
        QVERIFY(f.server.requests().isEmpty());
    }

    void followAnswers_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("leaves");
        // The "own number" row sends its error code as a string and the others as numbers, and
        // both forms are understood. An unknown code shows no toast and stays on the form; an HTTP
        // 500 or a body that is not JSON shows the network failure text.
        QTest::newRow("followed") << QByteArray("{\"success\":1}") << 200 << "关注成功" << true;
        QTest::newRow("already") << QByteArray("{\"success\":0,\"error\":4510}") << 200 << "已经关注" << true;
        QTest::newRow("own number") << QByteArray("{\"success\":0,\"error\":\"4520\"}") << 200 << "不能关注自己" << true;
        QTest::newRow("other code") << QByteArray("{\"success\":0,\"error\":500}") << 200 << "" << false;
        QTest::newRow("server error") << QByteArray("{}") << 500 << YMUIUtil::networkFailureText() << false;
        QTest::newRow("not json") << QByteArray("<html>") << 200 << YMUIUtil::networkFailureText() << false;
    }
    void followAnswers() {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(QString, toast);
        QFETCH(bool, leaves);
        open();
        answerFollow(testserver::CannedReply::json(answer, status));
        const testserver::RecordedRequest sent = f.server.lastRequest("POST", AddRelativesAndFriendsVC::followPath());
        // userId comes from the fixture's account, friendUserName carries the phone and
        // friendNickName the form of address.
        QCOMPARE(sent.formValue("userId"), QStringLiteral("10001"));
        QCOMPARE(sent.formValue("friendUserName"), QStringLiteral("13700137000"));
        QCOMPARE(sent.formValue("friendNickName"), QStringLiteral("妈妈"));
        QCOMPARE(Ui::toastText(), toast);
        if (leaves)
            QVERIFY(f.waitForTop("RelativesAndFriendsListVC"));
        else
            QCOMPARE(f.top(), add);
        // No answer to the follow request opens an alert; only the 404 case in the next test does.
        QVERIFY(Ui::alerts().isEmpty());
    }

    void noAccountLeadsToCreationWizardAndBinding() {
        open();
        answerFollow(json({{"success", 0}, {"error", 404}}));
        QCOMPARE(Ui::alerts().size(), 1);
        QCOMPARE(Ui::alerts().first()->title(), QStringLiteral("提示"));
        QCOMPARE(Ui::alerts().first()->message(), QStringLiteral("禾沐安账号不存在，你可以为对方注册一个新用户。"));
        // Cancelling the offer sends no create request and keeps the typed number for another try.
        QVERIFY(Ui::answerAlert("取消"));
        Ui::processEvents();
        QCOMPARE(f.server.requestCount("POST", AddRelativesAndFriendsVC::createPath()), 0);
        QCOMPARE(add->phoneField()->text(), QStringLiteral("13700137000"));

        // A second follow reply is queued for the retry, so it again meets a 404 and shows the
        // offer.
        f.server.queueReply("POST", AddRelativesAndFriendsVC::followPath(), json({{"success", 0}, {"error", 404}}));
        QVERIFY(Ui::tap(add->sureButton()));
        QVERIFY(Ui::waitFor([] { return !Ui::alerts().isEmpty(); }));
        const QJsonObject created{{"success", 1}, {"friendPatientId", "50001"}, {"friendUserId", "30001"}};
        // The create reply is queued before the alert is confirmed, so it is in place when the
        // create request goes out.
        f.server.queueReply("POST", AddRelativesAndFriendsVC::createPath(), json(created));
        QVERIFY(Ui::answerAlert("确定"));
        QVERIFY(f.server.waitForRequest("POST", AddRelativesAndFriendsVC::createPath()));
        QVERIFY(f.settle());
        const testserver::RecordedRequest sent = f.server.lastRequest("POST", AddRelativesAndFriendsVC::createPath());
        QCOMPARE(sent.formValue("userId"), QStringLiteral("10001"));
        QCOMPARE(sent.formValue("friendUserName"), QStringLiteral("13700137000"));
        QCOMPARE(sent.formValue("friendNickName"), QStringLiteral("妈妈"));

        auto* sex = qobject_cast<PerfectMyInfoSexVC*>(f.top());
        QVERIFY(sex);
        // The wizard gets type FRIEND and the new relative's friendPatientId from the create
        // answer, so the profile is written for them and not for the signed-in user.
        QCOMPARE(sex->typeStr(), QStringLiteral("FRIEND"));
        QCOMPARE(sex->bodyDic().value("friendPatientId").toString(), QStringLiteral("50001"));
        // Straight through the wizard: the profile goes to the new relative, then the binding for them.
        QVERIFY(Ui::tap(sex->manButton()));
        QVERIFY(Ui::tap(sex->nextButton()));
        auto* age = qobject_cast<PerfectMyInfoAgeVC*>(f.top());
        QVERIFY(age && Ui::tap(age->nextButton()));
        auto* height = qobject_cast<PerfectMyInfoHeightVC*>(f.top());
        QVERIFY(height && Ui::tap(height->nextButton()));
        auto* weight = qobject_cast<PerfectMyInfoWeightVC*>(f.top());
        QVERIFY(weight);
        // Queued before the last Next, which writes the profile with the relative's patientId and
        // then offers the device binding.
        f.server.queueReply("PUT", "profiles/healthProfiles", json({{"success", 1}}));
        QVERIFY(Ui::tap(weight->nextButton()));
        QVERIFY(f.server.waitForRequest("PUT", "profiles/healthProfiles"));
        QCOMPARE(f.server.lastRequest("PUT", "profiles/healthProfiles").formValue("patientId"), QStringLiteral("50001"));
        QVERIFY(Ui::waitFor([] { return !Ui::alerts().isEmpty(); }));
        QVERIFY(Ui::answerAlert("绑定设备"));
        auto* binding = qobject_cast<FakeBinding*>(f.top());
        QVERIFY(binding);
        // The binding screen gets the same type and body the wizard was given.
        QCOMPARE(binding->typeStr, QStringLiteral("FRIEND"));
        QCOMPARE(binding->bodyDic.value("friendPatientId").toString(), QStringLiteral("50001"));
    }

    void failedCreationSaysSo_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        // A refusal and a server error both give the same failure toast and leave the add screen
        // on top.
        QTest::newRow("refused") << QByteArray("{\"success\":0,\"error\":4140}") << 200;
        QTest::newRow("server error") << QByteArray("{}") << 500;
    }
    void failedCreationSaysSo() {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        open();
        answerFollow(json({{"success", 0}, {"error", 404}}));
        f.server.queueReply("POST", AddRelativesAndFriendsVC::createPath(), testserver::CannedReply::json(answer, status));
        QVERIFY(Ui::answerAlert("确定"));
        QVERIFY(f.server.waitForRequest("POST", AddRelativesAndFriendsVC::createPath()));
        QVERIFY(f.settle());
        QCOMPARE(Ui::toastText(), QStringLiteral("创建账号失败"));
        QCOMPARE(f.top(), add);
    }

    void aContactFillsTheForm_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        // The name is the last name followed by the first, so last B and first A give "BA". The
        // phone keeps only its digits, without a leading +86. A mail address leaves the phone
        // empty.
        QTest::newRow("both names") << "秀英" << "李" << "13900139000" << "李秀英" << "13900139000";
        QTest::newRow("first name only") << "Anna" << "" << "139 0013 9000" << "Anna" << "13900139000";
        QTest::newRow("country code") << "建国" << "王" << "+86 139-0013-9000" << "王建国" << "13900139000";
        QTest::newRow("a mail address") << "A" << "B" << "a@b.cn" << "BA" << "";
    }
    void aContactFillsTheForm() {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, value);
        QFETCH(QString, name);
        QFETCH(QString, phone);
        open("妈妈");
        // Sets what the address book picker returns the next time it opens, so tapping the phone
        // button fills the form from this contact.
        platform::AddressBookPicker::setNextPick(platform::Contact{first, last, {value}}, value);
        QVERIFY(Ui::tap(add->phoneButton()));
        // Waits for the name to change, since the pick reaches the form later and not within the
        // tap.
        QVERIFY(Ui::waitFor([&] { return add->nameField()->text() != "妈妈"; }));
        QCOMPARE(add->nameField()->text(), name);
        QCOMPARE(add->phoneField()->text(), phone);
    }

    void withoutAnAddressBookThePersonIsTold() {
        open("妈妈");
        // With no address book, an alert carrying unavailableText() appears, and answering it
        // leaves the form unchanged.
        platform::AddressBookPicker::setAvailable(false);
        QVERIFY(Ui::tap(add->phoneButton()));
        QVERIFY(Ui::waitFor([] { return !Ui::alerts().isEmpty(); }));
        QCOMPARE(Ui::alerts().first()->message(), platform::AddressBookPicker::unavailableText());
        QVERIFY(Ui::answerAlert("好"));
        QCOMPARE(add->nameField()->text(), QStringLiteral("妈妈"));
        QVERIFY(add->phoneField()->text().isEmpty());
    }

    // Against the demo server: a number without an account gets one, follows it and its profile is written.
    void demoCreatesAndFollowsANewRelative() {
        testserver::demo::DemoServer demo;
        // Port 0 lets the system choose a free port; the client is then pointed at that server.
        QVERIFY(demo.listen(0));
        testsupport::TestEnvironment::pointAt(demo.server());
        open("爷爷");
        // An empty name types nothing, so the handed form of address stays and is sent as the
        // nickname.
        fillAndSend("", "13700137000");
        QVERIFY(Ui::waitFor([] { return !Ui::alerts().isEmpty(); }));
        QVERIFY(Ui::answerAlert("确定"));
        QVERIFY(Ui::waitFor([&] { return qobject_cast<PerfectMyInfoSexVC*>(f.top()) != nullptr; }));
        auto* sex = qobject_cast<PerfectMyInfoSexVC*>(f.top());
        // Sex and age are skipped, and height and weight are taken as shown; the height screen's
        // initial value is stored as "160".
        QVERIFY(Ui::tap(sex->skipButton()));
        QVERIFY(Ui::tap(qobject_cast<PerfectMyInfoAgeVC*>(f.top())->skipButton()));
        QVERIFY(Ui::tap(qobject_cast<PerfectMyInfoHeightVC*>(f.top())->nextButton()));
        QVERIFY(Ui::tap(qobject_cast<PerfectMyInfoWeightVC*>(f.top())->nextButton()));
        QVERIFY(Ui::waitFor([] { return !Ui::alerts().isEmpty(); }));
        const testserver::demo::DemoAccount* me = demo.state().accountByUserId("10001");
        QVERIFY(me);
        QCOMPARE(me->relatives.last().nickName, QStringLiteral("爷爷"));
        QCOMPARE(me->relatives.last().telephone, QStringLiteral("13700137000"));
        const QString patient = me->relatives.last().patientId;
        QCOMPARE(demo.state().profile(patient).value("height").toString(), QStringLiteral("160"));
        // Cancelling the binding offer returns to the relatives list.
        QVERIFY(Ui::answerAlert("取消"));
        QVERIFY(f.waitForTop("RelativesAndFriendsListVC"));

        // Following the same number again is refused as already followed.
        open("爷爷");
        fillAndSend("", "13700137000");
        QVERIFY(Ui::waitFor([] { return Ui::toastText() == "已经关注"; }));
        // The window goes, and its pending events run, while the demo server still exists; it
        // lives until the end of this function.
        f.window.reset();
        Ui::processEvents();
    }
};

// Builds main() around this class and runs each private slot as a test. The moc include compiles
// the Q_OBJECT classes defined in this file.
QTEST_MAIN(AddRelativeTest)
#include "tst_add_relative.moc"
