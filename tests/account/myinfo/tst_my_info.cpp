// My info as a person uses it: the profile loaded into the fields (a missing height or weight stays empty),
// pickers that open on the field's value and keep it when left untouched, the checks and the save, and the
// avatar: token, source, picture, square crop and an upload under a key of its own; all of it for the patient
// the screen is made for.
#include "account/myinfo/MDVMyInfoViewController.h"
#include "account/myinfo/YMCaptureViewController.h"
#include "healthfile/HealthFileScreens.h"
#include "platform/Button.h"
#include "platform/CropView.h"
#include "platform/ImagePicker.h"
#include "platform/ImageView.h"
#include "platform/TextField.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/PickerView.h"
#include "platform/widgets/TableView.h"
#include "tests/account/people/PeopleFixture.h"
#include "tests/support/platform/Pictures.h"

using peopletest::json;
using testsupport::Ui;

namespace {
// Builds a complete profile for patient 20001, with weight sent as the string "70" and height as
// the number 175, sex 2 (shown as 女) and a compact yyyyMMdd birthday. Several rows and cases start
// from it and remove or override single keys.
QJsonObject fullProfile() {
    return QJsonObject{{"success", 1},       {"patientId", "20001"},     {"patientName", "王建国"},
                       {"sex", 2},           {"weight", "70"},           {"height", 175},
                       {"birthday", "19660314"}, {"relativePhone", "13900000000"}};
}
} // namespace

// Each case opens one my-info screen through the people fixture, drives it with taps and typing,
// and checks the text fields, the toasts and the requests the test server recorded. Helpers must
// run in order: open first, then edit or pickAvatar on the screen it made.
class MyInfoTest : public QObject {
    Q_OBJECT
    peopletest::PeopleFixture f;
    // The screen under test, set by open and by the reopening in
    // editsAndTheNewAvatarStayAfterTheCrop. Cleanup sets it back to null so no case reads a screen
    // left from an earlier one.
    MDVMyInfoViewController* info = nullptr;

    // My info for that patient pushed over a root screen, its profile answered.
    void open(const testserver::CannedReply& profile,
              const Patient& patient = Session::current().shownPatient()) {
        // A named root lies under my info, so a save that succeeds can be checked by waiting until
        // "root" is on top again.
        auto* root = new platform::ViewController;
        root->setObjectName("root");
        f.show(root);
        // A default reply answers every profile GET, so the reply is in place before the screen is
        // made and pushed, and any later reload gets the same answer.
        f.server.setDefaultReply("GET", MDVMyInfoViewController::profilePath(), profile);
        // The patient defaults to the session's shown patient (20001 in these cases);
        // madeForAPatientItActsForThem passes a different one.
        info = new MDVMyInfoViewController(patient);
        f.nav->pushViewController(info, false);
        QVERIFY(f.server.waitForRequest("GET", MDVMyInfoViewController::profilePath()));
        // Settling lets the profile reply reach the fields before the caller reads them.
        QVERIFY(f.settle());
    }

    // Opens the field's wheel, lets the person turn it (or not) and taps "完成".
    void edit(platform::TextField* field, const std::function<void(QWidget* picker)>& turn = {}) {
        // Tapping the field starts editing and shows its input view, which is a wheel or date
        // picker instead of a keyboard for the picked fields.
        QVERIFY(Ui::tap(field));
        QVERIFY(field->isEditing());
        QVERIFY(field->inputView() && field->inputView()->isVisible());
        // The turn callback gets the input view itself, so it can check the row shown on opening
        // or turn a wheel.
        if (turn)
            turn(field->inputView());
        // Tapping 完成 ends editing, and the turned or untouched choice is written into the field at
        // that point.
        QVERIFY(Ui::tapText(field->inputAccessoryView(), "完成"));
        QVERIFY(!field->isEditing());
    }

    // Only for fields whose input view is a PickerView; the birthday's DatePicker is read through
    // date() instead.
    static int selectedRow(QWidget* picker) { return qobject_cast<platform::PickerView*>(picker)->selectedRow(); }

    // The avatar road up to the crop screen, with this picture picked from the album.
    YMCaptureViewController* pickAvatar(const QImage& picture) {
        // A queued reply is used once, so each round of the avatar test queues its own token.
        // Tapping row 0,0 asks for the upload token first, and the source alert appears only after
        // that answer (see refusedTokenOpensNothing).
        f.server.queueReply("GET", "action=getUpToken", json({{"success", 1}, {"uptoken", "avatar-token"}}));
        info->myInfoTable()->tapRowAtIndexPath(platform::IndexPath{0, 0});
        if (!f.server.waitForRequest("GET", "action=getUpToken") || !Ui::waitFor([] { return !Ui::alerts().isEmpty(); }))
            return nullptr;
        // The next album pick is set before the alert is answered, so choosing 从相册选择 returns this
        // picture.
        platform::ImagePicker::setNextPick(picture);
        Ui::answerAlert("从相册选择");
        // The wait's result is not checked here. If nothing is presented, the cast yields null and
        // the caller's QVERIFY(capture) fails.
        Ui::waitFor([&] { return info->presentedViewController() != nullptr; });
        return qobject_cast<YMCaptureViewController*>(info->presentedViewController());
    }

private slots:
    void initTestCase() { f.startSuite(); }
    void init() { f.startCase(); }
    // Any alert still open is dismissed with index -1 before the fixture ends the case, so none
    // carries over into the next case.
    void cleanup() {
        for (platform::AlertView* a : Ui::alerts())
            a->dismissWithClickedButtonIndex(-1);
        f.endCase();
        info = nullptr;
    }

    void profileFillsTheFields_data() {
        QTest::addColumn<QJsonObject>("profile");
        // The six expected texts follow the order of the shown list below: name, sex, weight,
        // height, birthday, phone.
        QTest::addColumn<QStringList>("fields"); // name, sex, weight, height, birthday, phone
        QTest::newRow("full") << fullProfile()
                              << QStringList{"王建国", "女", "70", "175", "1966-03-14", "13900000000"};
        // A missing weight and a null height both leave their fields empty, while sex 1 is shown
        // as 男.
        QJsonObject noNumbers = fullProfile();
        noNumbers.remove("weight");
        noNumbers["height"] = QJsonValue::Null;
        noNumbers["sex"] = 1;
        QTest::newRow("no weight, null height") << noNumbers
                                                << QStringList{"王建国", "男", "", "", "1966-03-14", "13900000000"};
        // Fractions are cut, not rounded: 62.5 shows 62 and 170.9 shows 170. An empty-string sex
        // shows nothing.
        QTest::newRow("fractions read whole") << QJsonObject{{"success", 1}, {"sex", ""}, {"weight", "62.5"}, {"height", "170.9"}}
                                              << QStringList{"", "", "62", "170", "", ""};
        // What the wizard leaves: a birthday with its time of day, no sex chosen.
        QTest::newRow("wizard-made") << QJsonObject{{"success", 1}, {"patientName", "李"}, {"sex", 0},
                                                    {"birthday", "19611213040544"}}
                                     << QStringList{"李", "", "", "", "1961-12-13", ""};
        // A non-numeric sex, birthday or phone each leaves its field empty instead of showing the
        // raw text.
        QTest::newRow("nothing sound kept")
            << QJsonObject{{"success", 1}, {"sex", "x"}, {"birthday", "unknown"}, {"relativePhone", "abc"}}
            << QStringList{"", "", "", "", "", ""};
    }
    void profileFillsTheFields() {
        QFETCH(QJsonObject, profile);
        QFETCH(QStringList, fields);
        open(json(profile));
        QCOMPARE(f.server.lastRequest("GET", MDVMyInfoViewController::profilePath()).queryValue("patientId"),
                 QStringLiteral("20001"));
        const QStringList shown{info->nameTextField()->text(),     info->genderTextField()->text(),
                                info->weightTextField()->text(),   info->heightTextField()->text(),
                                info->birthdayTextField()->text(), info->phoneTextField()->text()};
        QCOMPARE(shown, fields);
        // Loading also keeps the profile for patient 20001; the kept copy's success value is 1.
        QCOMPARE(keptHealthProfile("20001").value("success").toInt(), 1);
    }

    void failedLoadSaysSoAndKeepsTheFields_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::newRow("refused") << QByteArray("{\"success\":0,\"error\":4230}") << 200;
        QTest::newRow("server error") << QByteArray("{}") << 500;
    }
    void failedLoadSaysSoAndKeepsTheFields() {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        // A cached profile is stored before opening, so a failed load can be seen to leave the
        // cached name in place.
        keepHealthProfile("20001", QVariantMap{{"patientName", "缓存的名字"}});
        // Both a refusal (success 0 with status 200) and an empty body with status 500 count as
        // failures.
        open(testserver::CannedReply::json(answer, status));
        QCOMPARE(Ui::toastText(), QStringLiteral("获取信息失败"));
        QCOMPARE(info->nameTextField()->text(), QStringLiteral("缓存的名字"));
    }

    void untouchedPickersKeepTheValues() {
        open(json(fullProfile()));
        // Untouched wheels open on the field's value. 女 is row 1, weight 70 is row 20 (the wheel
        // starts at 50), and height 175 is row 15 (it starts at 160, matching
        // anEmptyPickedFieldTakesTheShownRow).
        edit(info->genderTextField(), [](QWidget* p) { QCOMPARE(selectedRow(p), 1); });
        edit(info->weightTextField(), [](QWidget* p) { QCOMPARE(selectedRow(p), 20); });
        edit(info->heightTextField(), [](QWidget* p) { QCOMPARE(selectedRow(p), 15); });
        edit(info->birthdayTextField(), [](QWidget* p) {
            QCOMPARE(qobject_cast<platform::DatePicker*>(p)->date().date(), QDate(1966, 3, 14));
        });
        QCOMPARE(info->genderTextField()->text(), QStringLiteral("女"));
        QCOMPARE(info->weightTextField()->text(), QStringLiteral("70"));
        QCOMPARE(info->heightTextField()->text(), QStringLiteral("175"));
        QCOMPARE(info->birthdayTextField()->text(), QStringLiteral("1966-03-14"));

        f.server.queueReply("PUT", MDVMyInfoViewController::savePath(), json({{"success", 1}}));
        QVERIFY(Ui::tap(info->sureButton()));
        QVERIFY(f.server.waitForRequest("PUT", MDVMyInfoViewController::savePath()));
        const testserver::RecordedRequest put = f.server.lastRequest("PUT", MDVMyInfoViewController::savePath());
        QCOMPARE(put.formValue("patientId"), QStringLiteral("20001"));
        // The save turns the shown values back into the server's forms: 女 becomes sex 2, and
        // 1966-03-14 becomes 19660314.
        QCOMPARE(put.formValue("sex"), QStringLiteral("2"));
        QCOMPARE(put.formValue("weight"), QStringLiteral("70"));
        QCOMPARE(put.formValue("height"), QStringLiteral("175"));
        QCOMPARE(put.formValue("birthday"), QStringLiteral("19660314"));
        QCOMPARE(put.formValue("patientName"), QStringLiteral("王建国"));
        QCOMPARE(put.formValue("relativePhone"), QStringLiteral("13900000000"));
        // A save that succeeds pops my info back to the root screen.
        QVERIFY(f.waitForTop("root"));
    }

    void turnedPickersWriteTheirChoice() {
        open(json(fullProfile()));
        // Row 0 is 男, so sex is sent as 1. Weight row 31 gives 50 + 31 = 81.
        edit(info->genderTextField(), [](QWidget* p) { qobject_cast<platform::PickerView*>(p)->turnToRow(0); });
        edit(info->weightTextField(), [](QWidget* p) { qobject_cast<platform::PickerView*>(p)->turnToRow(31); });
        edit(info->birthdayTextField(), [](QWidget* p) {
            // Wheel 1 of the date picker is the month; row 3 gives April, so 1966-03-14 becomes
            // 1966-04-14.
            qobject_cast<platform::DatePicker*>(p)->wheel(1)->turnToRow(3);
        });
        QCOMPARE(info->genderTextField()->text(), QStringLiteral("男"));
        QCOMPARE(info->weightTextField()->text(), QStringLiteral("81"));
        QCOMPARE(info->birthdayTextField()->text(), QStringLiteral("1966-04-14"));
        // Typing appends to the loaded name. The ampersand and quotes reach the form value
        // unchanged, as the check below shows.
        QVERIFY(Ui::type(info->nameTextField(), "&\"小\""));
        QVERIFY(Ui::tapText(info->nameTextField()->inputAccessoryView(), "完成"));

        // A reply with success 0 is a failed save: a toast shows and my info stays on top.
        f.server.queueReply("PUT", MDVMyInfoViewController::savePath(), json({{"success", 0}}));
        QVERIFY(Ui::tap(info->sureButton()));
        QVERIFY(f.server.waitForRequest("PUT", MDVMyInfoViewController::savePath()));
        QVERIFY(f.settle());
        const testserver::RecordedRequest put = f.server.lastRequest("PUT", MDVMyInfoViewController::savePath());
        QCOMPARE(put.formValue("sex"), QStringLiteral("1"));
        QCOMPARE(put.formValue("weight"), QStringLiteral("81"));
        QCOMPARE(put.formValue("birthday"), QStringLiteral("19660414"));
        QCOMPARE(put.formValue("patientName"), QStringLiteral("王建国&\"小\""));
        QCOMPARE(Ui::toastText(), QStringLiteral("个人资料保存失败"));
        QCOMPARE(f.top(), info);
    }

    void emptyFieldsAreNamedInOrder_data() {
        QTest::addColumn<QJsonObject>("profile");
        QTest::addColumn<QString>("toast");
        // The checks run in a fixed order. With nothing filled, the name is named first.
        QTest::newRow("everything empty") << QJsonObject{{"success", 1}} << "请输入姓名";
        // Height is checked before weight: with both missing, the toast asks for height.
        QTest::newRow("height before weight")
            << QJsonObject{{"success", 1}, {"patientName", "王"}, {"sex", 1}, {"birthday", "19660314"},
                           {"relativePhone", "1"}}
            << "请输入身高";
        QTest::newRow("only weight")
            << QJsonObject{{"success", 1}, {"patientName", "王"}, {"sex", 1}, {"height", 170},
                           {"birthday", "19660314"}, {"relativePhone", "1"}}
            << "请输入体重";
        // The emergency phone is checked after all the other fields.
        QTest::newRow("phone") << QJsonObject{{"success", 1}, {"patientName", "王"}, {"sex", 1}, {"height", 170},
                                              {"weight", 60}, {"birthday", "19660314"}}
                               << "请输入紧急联系人电话";
    }
    void emptyFieldsAreNamedInOrder() {
        QFETCH(QJsonObject, profile);
        QFETCH(QString, toast);
        open(json(profile));
        QVERIFY(Ui::tap(info->sureButton()));
        QCOMPARE(Ui::toastText(), toast);
        // A failed check sends no PUT at all.
        QCOMPARE(f.server.requestCount("PUT", MDVMyInfoViewController::savePath()), 0);
    }

    void anEmptyPickedFieldTakesTheShownRow() {
        open(json({{"success", 1}, {"patientName", "王"}}));
        // An empty height opens on row 0, and 完成 writes that row's value, 160, instead of leaving
        // the field empty.
        edit(info->heightTextField(), [](QWidget* p) { QCOMPARE(selectedRow(p), 0); });
        QCOMPARE(info->heightTextField()->text(), QStringLiteral("160"));
    }

    void avatarIsCroppedAndUploadedUnderItsOwnKey() {
        open(json(fullProfile()));
        QStringList keys;
        // Two rounds with different colours show that each upload gets its own key and carries its
        // own picture.
        for (int round = 0; round < 2; ++round) {
            QImage picture(1000, 600, QImage::Format_RGB32);
            picture.fill(round ? Qt::green : Qt::red);
            YMCaptureViewController* capture = pickAvatar(picture);
            QVERIFY(capture);
            const testserver::RecordedRequest token = f.server.lastRequest("GET", "action=getUpToken");
            QVERIFY(token.hasQueryKey("patientId"));
            QCOMPARE(token.queryValue("type"), QStringLiteral("1"));
            // The picked picture comes scaled to three tenths, then the square crop of it.
            QCOMPARE(capture->editorView()->image().size(), QSize(300, 180));
            // The handler answers each upload PUT with its last path segment as the stored name,
            // and returns nullopt for any other request.
            f.server.setHandler([](const testserver::RecordedRequest& r) -> std::optional<testserver::CannedReply> {
                if (r.method == "PUT" && r.path.startsWith("/storage/upload/"))
                    return json({{"name", r.path.section('/', -1)}});
                return std::nullopt;
            });
            // Requests are cleared so the scan below sees only this round's upload.
            f.server.clearRequests();
            QVERIFY(Ui::tap(capture->confirmButton()));
            QVERIFY(Ui::waitFor([&] {
                for (const auto& r : f.server.requests())
                    if (r.method == "PUT" && r.path.startsWith("/storage/upload/"))
                        return true;
                return false;
            }));
            for (const auto& r : f.server.requests()) {
                if (r.method != "PUT" || !r.path.startsWith("/storage/upload/"))
                    continue;
                // The key is whatever follows /storage/upload/ in the path.
                keys << r.path.mid(QStringLiteral("/storage/upload/").size());
                QCOMPARE(r.queryValue("token"), QStringLiteral("avatar-token"));
                QImage uploaded;
                QVERIFY(uploaded.loadFromData(r.body, "PNG"));
                QCOMPARE(uploaded.size(), QSize(180, 180));
                // The picture went through JPEG once: its colour within a few steps.
                const QColor middle = uploaded.pixelColor(90, 90);
                const QColor expected = round ? QColor(Qt::green) : QColor(Qt::red);
                // The sum of the three channel differences must stay under 12, which allows for
                // JPEG loss but not for a wrong colour.
                QVERIFY(qAbs(middle.red() - expected.red()) + qAbs(middle.green() - expected.green()) +
                            qAbs(middle.blue() - expected.blue()) < 12);
            }
            // Confirming dismisses the crop screen.
            QVERIFY(!info->presentedViewController());
            QVERIFY(f.settle());
        }
        QCOMPARE(keys.size(), 2);
        QVERIFY(keys.at(0) != keys.at(1));
        // Both keys must differ, and neither may be the literal "hello".
        QVERIFY(!keys.contains("hello"));
    }

    void backFromTheCropUploadsNothing() {
        open(json(fullProfile()));
        QImage picture(400, 400, QImage::Format_RGB32);
        picture.fill(Qt::red);
        YMCaptureViewController* capture = pickAvatar(picture);
        QVERIFY(capture);
        f.server.clearRequests();
        // Backing out of the crop screen after clearing the requests must send nothing under
        // /storage/.
        QVERIFY(Ui::tap(capture->backButton()));
        QVERIFY(Ui::waitFor([&] { return !info->presentedViewController(); }));
        QVERIFY(f.settle());
        for (const auto& r : f.server.requests())
            QVERIFY(!r.path.startsWith("/storage/"));
    }

    // Picked fields refuse the keyboard; the phone keeps only the digits typed.
    void fieldsTakeOnlyTheirKindOfValue_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("sent"); // form key
        QTest::addColumn<QString>("sentValue");
        // Picked fields keep the loaded value whatever is typed. The save sends that loaded value,
        // so sex stays 2 and birthday stays 19660314.
        QTest::newRow("sex") << "genderTextField" << "男abc" << "女" << "sex" << "2";
        QTest::newRow("weight") << "weightTextField" << "abc" << "70" << "weight" << "70";
        QTest::newRow("height") << "heightTextField" << "9" << "175" << "height" << "175";
        QTest::newRow("birthday") << "birthdayTextField" << "hello" << "1966-03-14" << "birthday" << "19660314";
        // From 1a-2中3 only the digits 1, 2 and 3 are kept, appended to 13900000000.
        QTest::newRow("phone") << "phoneTextField" << "1a-2中3" << "13900000000123" << "relativePhone"
                               << "13900000000123";
    }
    void fieldsTakeOnlyTheirKindOfValue() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, sent);
        QFETCH(QString, sentValue);
        open(json(fullProfile()));
        // The field is found by its object name inside the table, so each row names a field by
        // string.
        auto* edited = Ui::byName<platform::TextField>(info->myInfoTable(), field);
        QVERIFY(edited);
        edited->end(false);
        QVERIFY(Ui::type(edited, typed));
        QVERIFY(Ui::tapText(edited->inputAccessoryView(), "完成"));
        QCOMPARE(edited->text(), shown);

        f.server.queueReply("PUT", MDVMyInfoViewController::savePath(), json({{"success", 1}}));
        QVERIFY(Ui::tap(info->sureButton()));
        QVERIFY(f.server.waitForRequest("PUT", MDVMyInfoViewController::savePath()));
        QCOMPARE(f.server.lastRequest("PUT", MDVMyInfoViewController::savePath()).formValue(sent), sentValue);
    }

    // The crop's return is no new visit: what was typed and the new picture stay, and the stored picture
    // becomes the shown person's, so my info shows it the next time it opens.
    void editsAndTheNewAvatarStayAfterTheCrop() {
        open(json(fullProfile()));
        // The typed 小 is appended to the three-character loaded name, making four characters,
        // which the check at 657 counts.
        QVERIFY(Ui::type(info->nameTextField(), "小"));
        edit(info->weightTextField(), [](QWidget* p) { qobject_cast<platform::PickerView*>(p)->turnToRow(31); });

        QImage picture(400, 400, QImage::Format_RGB32);
        picture.fill(Qt::red);
        YMCaptureViewController* capture = pickAvatar(picture);
        QVERIFY(capture);
        f.server.setHandler([](const testserver::RecordedRequest& r) -> std::optional<testserver::CannedReply> {
            if (r.method == "PUT" && r.path.startsWith("/storage/upload/"))
                return json({{"name", r.path.section('/', -1)}});
            return std::nullopt;
        });
        f.server.clearRequests();
        QVERIFY(Ui::tap(capture->confirmButton()));
        QVERIFY(Ui::waitFor([&] { return !info->presentedViewController(); }));
        QVERIFY(f.settle());

        QCOMPARE(info->nameTextField()->text().size(), 4);
        QVERIFY(info->nameTextField()->text().contains("小"));
        QCOMPARE(info->weightTextField()->text(), QStringLiteral("81"));
        const QImage shown = info->headerImage()->image().toImage();
        // The header shows the new red picture at once, before any address is known.
        QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2).red() > 200, true);

        QString key;
        QVERIFY(Ui::waitFor([&] {
            for (const auto& r : f.server.requests())
                if (r.method == "PUT" && r.path.startsWith("/storage/upload/"))
                    key = r.path.section('/', -1);
            return !key.isEmpty();
        }));
        // After the upload, the shown patient's pictureUrl becomes the avatar base joined to the
        // stored key.
        const QString address = MDVMyInfoViewController::avatarAddressBase() + "/" + key;
        QVERIFY(Ui::waitFor([&] { return Session::current().shownPatient().pictureUrl == address; }));

        // Leaving and coming back: the picture comes from the shown person's address.
        f.server.setDefaultReply("GET", "/storage/drugs/" + key,
                                 testserver::CannedReply{200, "image/png", testsupport::pngBytes(Qt::blue, 16), 0});
        // Popping and pushing a new instance makes this a fresh visit rather than a return from
        // the crop screen.
        f.nav->popViewControllerAnimated(false);
        info = new MDVMyInfoViewController(Session::current().shownPatient());
        f.nav->pushViewController(info, false);
        QVERIFY(f.settle());
        QVERIFY(Ui::waitFor([&] {
            const QImage again = info->headerImage()->image().toImage();
            return !again.isNull() && again.pixelColor(again.width() / 2, again.height() / 2) == QColor(Qt::blue);
        }));
    }

    // Made for the side menu's user while the tab shell shows another person: the profile, its cache, the
    // save and the avatar token are all that user's.
    void madeForAPatientItActsForThem() {
        // The shown patient's cached profile is stored first, so the check can show that loading
        // for 30003 leaves it untouched.
        keepHealthProfile("20001", QVariantMap{{"patientName", "王建国"}});
        open(json({{"success", 1}, {"patientName", "李秀英"}, {"sex", 2}, {"weight", 55}, {"height", 162},
                   {"birthday", "19580101"}, {"relativePhone", "13900000000"}}),
             Patient{"30003", "李秀英", {}});
        QCOMPARE(f.server.lastRequest("GET", MDVMyInfoViewController::profilePath()).queryValue("patientId"),
                 QStringLiteral("30003"));
        QCOMPARE(info->nameTextField()->text(), QStringLiteral("李秀英"));
        QCOMPARE(keptHealthProfile("30003").value("patientName").toString(), QStringLiteral("李秀英"));
        QCOMPARE(keptHealthProfile("20001").value("patientName").toString(), QStringLiteral("王建国"));

        // The token is refused here only so the avatar path stops after recording the patientId it
        // sent.
        f.server.queueReply("GET", "action=getUpToken", json({{"success", 0}}));
        info->myInfoTable()->tapRowAtIndexPath(platform::IndexPath{0, 0});
        QVERIFY(f.server.waitForRequest("GET", "action=getUpToken"));
        QCOMPARE(f.server.lastRequest("GET", "action=getUpToken").queryValue("patientId"), QStringLiteral("30003"));
        // Settling lets the refused token finish before the save is tapped.
        QVERIFY(f.settle());

        f.server.queueReply("PUT", MDVMyInfoViewController::savePath(), json({{"success", 1}}));
        QVERIFY(Ui::tap(info->sureButton()));
        QVERIFY(f.server.waitForRequest("PUT", MDVMyInfoViewController::savePath()));
        QCOMPARE(f.server.lastRequest("PUT", MDVMyInfoViewController::savePath()).formValue("patientId"),
                 QStringLiteral("30003"));
    }

    // A refused token (success 0) must open neither the source alert nor any presented screen.
    void refusedTokenOpensNothing() {
        open(json(fullProfile()));
        f.server.queueReply("GET", "action=getUpToken", json({{"success", 0}}));
        info->myInfoTable()->tapRowAtIndexPath(platform::IndexPath{0, 0});
        QVERIFY(f.server.waitForRequest("GET", "action=getUpToken"));
        QVERIFY(f.settle());
        QVERIFY(Ui::alerts().isEmpty());
        QVERIFY(!info->presentedViewController());
    }
};

// QTEST_MAIN provides main(). The moc include is needed because this .cpp defines a Q_OBJECT
// class.
QTEST_MAIN(MyInfoTest)
#include "tst_my_info.moc"
