// The plan editor and its dose screen: the checks in order, the bodies per mode and count, the pickers
// starting on what the plan holds, and what a save's answer does.
#include "PlansFixture.h"

#include "core/YMUIUtil.h"
#include "medication/plans/AddDrugDetailVC.h"
#include "medication/plans/DrugDoseVC.h"
#include "medication/plans/MedicationsDetailVC.h"
#include "platform/Clock.h"
#include "platform/ImagePicker.h"
#include "platform/TextField.h"
#include "platform/widgets/PickerView.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Switch.h"
#include "tests/support/platform/Finger.h"

#include <QLabel>

// Lets CannedReply serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(testserver::CannedReply)

using namespace plantest;
using testsupport::Ui;

namespace {
// Plan 601 with four intakes: 08:00 for 1 and 20:00 for 0.5 from plan(), then 12:00 for 1 and
// 22:00 for 2, with reminders stored off.
QJsonObject fourIntakes() {
    QJsonObject item = plan("601", "缬沙坦胶囊");
    item["timesPerDay"] = 4;
    item["remindTime2"] = "12:00:00";
    item["pillsPerTime2"] = 1;
    item["remindTime3"] = "22:00:00";
    item["pillsPerTime3"] = 2;
    item["isRemind"] = 0;
    return item;
}
} // namespace

class PlanEditorTest : public QObject {
    Q_OBJECT
    PlansFixture f;

    // Null unless the editor is on top.
    AddDrugDetailVC* editor() { return qobject_cast<AddDrugDetailVC*>(f.nav->topViewController()); }
    // Looks under whichever screen is on top, so it also finds the dose screen's fields once that
    // screen is pushed.
    platform::TextField* field(const char* name) {
        return Ui::byName<platform::TextField>(f.nav->topViewController()->view(), name);
    }

    // The list, the first plan's detail, then its editor.
    void openEditor(const QJsonObject& item) {
        f.open(plansReply({item}));
        QVERIFY(f.list->tableView()->tapRowAtIndexPath(platform::IndexPath{0, 0}));
        QVERIFY(Ui::tap(Ui::byName(f.nav->view(), "editPlanButton")));
        QVERIFY(editor());
    }

    // Tapping the accessory view's done button ends the edit; for a picker field this also commits
    // the picked row, as the count tests show.
    void endEditing(platform::TextField* edited) {
        QVERIFY(edited->inputAccessoryView());
        QVERIFY(Ui::tapText(edited->inputAccessoryView(), "完成"));
        Ui::processEvents();
    }

    // Only visible labels are counted, so doseLine labels for unused intakes do not appear.
    QStringList doseLines() {
        QStringList lines;
        for (QLabel* label : editor()->view()->findChildren<QLabel*>("doseLine"))
            if (label->isVisible())
                lines << label->text();
        return lines;
    }

private slots:
    void initTestCase() { f.startSuite(); }
    void init() { f.startCase(); }
    void cleanup() { f.endCase(); }

    void checksRunInOrder_data() {
        // Each row removes fields from the loaded plan and names the toast of the first check that
        // fails. Each row also removes a later field, so the earlier check must win: name, spec,
        // count, amount, times, then doses.
        QTest::addColumn<QStringList>("emptied");
        QTest::addColumn<QString>("toast");
        QTest::newRow("name") << QStringList{"drugNameM", "specM"} << "药名不能为空";
        QTest::newRow("spec") << QStringList{"specM", "buyNumM"} << "规格不能为空";
        QTest::newRow("count") << QStringList{"timesPerDayM", "buyNumM"} << "服药次数不能为空";
        QTest::newRow("amount") << QStringList{"buyNumM", "remindTime0M"} << "购买量不能为空";
        QTest::newRow("times") << QStringList{"remindTime0M", "remindTime1M", "pillsPerTime0M"} << "服药时间不能为空";
        QTest::newRow("doses") << QStringList{"pillsPerTime0M", "pillsPerTime1M"} << "服药剂量不能为空";
        // Here remindTime1 stays and only its dose goes; that alone fails the dose check.
        QTest::newRow("a time without its dose") << QStringList{"pillsPerTime1M"} << "服药剂量不能为空";
    }

    void checksRunInOrder() {
        QFETCH(QStringList, emptied);
        QFETCH(QString, toast);
        QJsonObject item = plan("1", "药");
        // Maps the editor model's field names to the entry's JSON keys; emptying a field means
        // removing its key before the plan loads.
        const QHash<QString, QString> keys{{"drugNameM", "drugName"},         {"specM", "spec"},
                                           {"timesPerDayM", "timesPerDay"},   {"buyNumM", "buyNum"},
                                           {"remindTime0M", "remindTime0"},   {"remindTime1M", "remindTime1"},
                                           {"pillsPerTime0M", "pillsPerTime0"}, {"pillsPerTime1M", "pillsPerTime1"}};
        for (const QString& field : emptied)
            item.remove(keys.value(field));
        openEditor(item);
        QVERIFY(Ui::tap(Ui::byName(editor()->view(), "saveButton")));
        QCOMPARE(Ui::toastText(), toast);
        // A failed check sends no PUT.
        QCOMPARE(f.server.requestCount("PUT", kPlans), 0);
    }

    // The amount bought takes whole numbers, a dose a decimal one: any other key does nothing.
    void numberFieldsTakeTheirKindOfNumber_data() {
        // The amount keeps only ASCII digits: "1.5" gives 15, "-3 0" gives 30, and Chinese
        // numerals and full-width digits give nothing. A dose also keeps its first point: "1.2.5"
        // gives 1.25.
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("amount: digits") << "amountField" << "30" << "30";
        QTest::newRow("amount: letters after digits") << "amountField" << "12abc" << "12";
        QTest::newRow("amount: a decimal point") << "amountField" << "1.5" << "15";
        QTest::newRow("amount: Chinese and full-width digits") << "amountField" << "二十２０盒" << "";
        QTest::newRow("amount: a sign and blanks") << "amountField" << "-3 0" << "30";
        QTest::newRow("dose: a decimal") << "dose0" << "1.5" << "1.5";
        QTest::newRow("dose: a second point") << "dose0" << "1.2.5" << "1.25";
        QTest::newRow("dose: a unit after it") << "dose0" << "0.5片" << "0.5";
        QTest::newRow("dose: letters") << "dose0" << "abc2" << "2";
    }

    void numberFieldsTakeTheirKindOfNumber() {
        QFETCH(QString, fieldName);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        openEditor(plan("1", "药"));
        // The dose fields live on the dose screen, which only the doseArea tap pushes.
        if (fieldName.startsWith("dose")) {
            QVERIFY(Ui::tap(Ui::byName(editor()->view(), "doseArea")));
            QVERIFY(qobject_cast<DrugDoseVC*>(f.nav->topViewController()));
        }
        // qPrintable's buffer lives until the end of this full expression, which covers the
        // lookup.
        platform::TextField* edited = field(qPrintable(fieldName));
        QVERIFY(edited);
        QVERIFY(Ui::tap(edited));
        edited->selectAll();
        // selectAll and Backspace clear the field, so only the typed keys decide the text.
        QTest::keyClick(edited, Qt::Key_Backspace);
        QVERIFY(edited->text().isEmpty());
        QVERIFY(Ui::type(edited, typed));
        QCOMPARE(edited->text(), shown);
    }

    // A plan may come with values the pads could never make; they are told, never sent.
    void malformedNumbersNeverReachTheServer_data() {
        // Values put straight into the loaded plan skip the key filters. The save check refuses
        // them anyway: "2.5" is not a whole amount, and "1." is not a complete decimal dose.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("toast");
        QTest::newRow("amount with letters") << "buyNum" << "12abc" << "购买量请填写数字";
        QTest::newRow("amount with a point") << "buyNum" << "2.5" << "购买量请填写数字";
        QTest::newRow("dose in words") << "pillsPerTime1" << "半片" << "服药剂量请填写数字";
        QTest::newRow("dose with a unit") << "pillsPerTime0" << "1片" << "服药剂量请填写数字";
        QTest::newRow("dose ending in a point") << "pillsPerTime0" << "1." << "服药剂量请填写数字";
    }

    void malformedNumbersNeverReachTheServer() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, toast);
        QJsonObject item = plan("1", "药");
        item[key] = value;
        openEditor(item);
        QVERIFY(Ui::tap(Ui::byName(editor()->view(), "saveButton")));
        QCOMPARE(Ui::toastText(), toast);
        QCOMPARE(f.server.requestCount("PUT", kPlans), 0);
    }

    // The form lies in the area below the bar and scrolls to its last control, however many intakes.
    void saveIsReachedByScrolling_data() {
        QTest::addColumn<int>("intakes");
        QTest::newRow("one intake") << 1;
        QTest::newRow("three intakes") << 3;
        QTest::newRow("four intakes") << 4;
    }

    // Row 0 of fourIntakes keeps its extra intakes but shows only the first timesPerDay of them.
    // The scroll view fills the editor's view and lies inside the window. A 1000 px upward drag
    // reaches the end, where save must lie inside the visible scroll area and still send the PUT.
    void saveIsReachedByScrolling() {
        QFETCH(int, intakes);
        QJsonObject item = fourIntakes();
        item["timesPerDay"] = intakes;
        openEditor(item);
        QCOMPARE(doseLines().size(), intakes);
        auto* scroll = Ui::byName<platform::ScrollView>(editor()->view(), "formScrollView");
        QVERIFY(scroll);
        QCOMPARE(scroll->geometry(), editor()->view()->rect());
        QWidget* window = editor()->view()->window();
        const QRect shown(scroll->mapTo(window, QPoint(0, 0)), scroll->size());
        QVERIFY(window->rect().contains(shown));

        scroll->dragBy(QPoint(0, -1000)); // as far as it goes
        Ui::processEvents();
        QWidget* save = Ui::byName(editor()->view(), "saveButton");
        QVERIFY(save);
        const QRect button(save->mapTo(scroll, QPoint(0, 0)), save->size());
        QVERIFY2(scroll->rect().contains(button), "保存 lies outside the form");
        f.server.queueReply("PUT", kPlans, raw("{\"success\":1}"));
        QVERIFY(Ui::tap(save));
        QVERIFY(f.server.waitForRequest("PUT", kPlans));
    }

    // A tap empties the amount for typing; ending the edit without typing leaves it empty, so save
    // stops at the amount check.
    void theAmountEmptiesWhenEdited() {
        openEditor(plan("1", "药"));
        platform::TextField* amount = field("amountField");
        QCOMPARE(amount->text(), QStringLiteral("30"));
        QVERIFY(Ui::tap(amount));
        QVERIFY(amount->text().isEmpty());
        endEditing(amount);
        QVERIFY(Ui::tap(Ui::byName(editor()->view(), "saveButton")));
        QCOMPARE(Ui::toastText(), QStringLiteral("购买量不能为空"));
    }

    // A drag that starts on the amount scrolls the form: only a tap empties the amount for typing.
    void aDragFromTheAmountKeepsIt() {
        openEditor(plan("1", "药"));
        platform::TextField* amount = field("amountField");
        QCOMPARE(amount->text(), QStringLiteral("30"));
        QWidget* window = amount->window();
        const QPoint on = amount->mapTo(window, amount->rect().center());
        // Checks that the finger lands on the field itself rather than on a widget over it.
        QCOMPARE(window->childAt(on), amount);
        testsupport::Finger finger(window, on);
        // An 80 px drag scrolls the form rather than starting an edit, so the field keeps 30, and
        // 30 is sent as buyNum.
        finger.moveBy(QPoint(0, -80));
        finger.lift();
        Ui::processEvents();
        QVERIFY(!amount->isEditing());
        QCOMPARE(amount->text(), QStringLiteral("30"));

        f.server.queueReply("PUT", kPlans, raw("{\"success\":1}"));
        QVERIFY(Ui::tap(Ui::byName(editor()->view(), "saveButton")));
        QVERIFY(Ui::toastText() != QStringLiteral("购买量不能为空"));
        QVERIFY(f.server.waitForRequest("PUT", kPlans));
        QCOMPARE(f.server.lastRequest("PUT", kPlans).formValue("buyNum"), QStringLiteral("30"));
    }

    void anEditSendsOnlyTheIntakesOfTheNewCount() {
        openEditor(fourIntakes());
        auto* remind = Ui::byName<platform::Switch>(editor()->view(), "remindSwitch");
        QVERIFY(!remind->isOn()); // the stored flag
        QCOMPARE(doseLines().size(), 4);

        QVERIFY(Ui::tap(field("countField")));
        // The picker opens on row 3 for four intakes, so row = count - 1; turning it to row 1
        // picks twice a day.
        QCOMPARE(editor()->numPicker()->selectedRow(), 3); // on the plan's count
        editor()->numPicker()->turnToRow(1);
        endEditing(field("countField"));
        QCOMPARE(field("countField")->text(), QStringLiteral("一天二次"));
        // Only the first two intakes stay visible, shown as HH:mm with no seconds.
        QCOMPARE(doseLines(), (QStringList{"08:00/1单位", "20:00/0.5单位"}));

        f.server.queueReply("PUT", kPlans, raw("{\"success\":1}"));
        QVERIFY(Ui::tap(Ui::byName(editor()->view(), "saveButton")));
        QVERIFY(f.server.waitForRequest("PUT", kPlans));
        const auto put = f.server.lastRequest("PUT", kPlans);
        QCOMPARE(put.formValue("patientDrugId"), QStringLiteral("601"));
        QCOMPARE(put.formValue("timesPerDay"), QStringLiteral("2"));
        QCOMPARE(put.formValue("remindTime0"), QStringLiteral("08:00:00"));
        QCOMPARE(put.formValue("pillsPerTime1"), QStringLiteral("0.5"));
        // isRemind goes as the stored 0, untouched by the count change.
        QCOMPARE(put.formValue("isRemind"), QStringLiteral("0"));
        QCOMPARE(put.formValue("drugType"), QStringLiteral("1"));
        QCOMPARE(put.formValue("fromType"), QStringLiteral("1"));
        QCOMPARE(put.formValue("patientId"), QStringLiteral("20001"));
        QVERIFY(!put.formValue("updateDate").isEmpty());
        // put.form holds the sent pairs in order; neither dropped intake nor a createDate may be
        // among them.
        for (const auto& pair : put.form) {
            QVERIFY2(pair.first != "remindTime2" && pair.first != "remindTime3", qPrintable(pair.first));
            QVERIFY(pair.first != "createDate");
        }

        // A successful save pops both the editor and the detail, leaving the list on top.
        QVERIFY(Ui::waitFor([&] { return f.nav->topViewController() == f.list; }));
        QCOMPARE(f.posted, QStringList{"update_reminds"});
        QCOMPARE(Ui::toastText(), QStringLiteral("修改成功,请下拉刷新"));
    }

    void theCountPickerLeftAloneKeepsTheCount() {
        openEditor(fourIntakes());
        QVERIFY(Ui::tap(field("countField")));
        endEditing(field("countField"));
        // Ending the edit without turning keeps 4, not the picker's row 0.
        QCOMPARE(editor()->currentModel().timesPerDayM, QStringLiteral("4"));
        QCOMPARE(field("countField")->text(), QStringLiteral("一天四次"));
    }

    void theSwitchWritesTheFlag() {
        openEditor(plan("1", "药"));
        auto* remind = Ui::byName<platform::Switch>(editor()->view(), "remindSwitch");
        QVERIFY(remind->isOn());
        QVERIFY(Ui::tap(remind));
        // The plan loads with isRemind 1, so one tap turns it to "0".
        QCOMPARE(editor()->currentModel().isRemindM, QStringLiteral("0"));
    }

    void failedSavesChangeNothing_data() {
        QTest::addColumn<testserver::CannedReply>("reply");
        QTest::newRow("refused") << raw("{\"success\":0,\"error\":4000}");
        QTest::newRow("server error") << raw("{}", 500);
        QTest::newRow("not JSON") << raw("<html>");
    }

    void failedSavesChangeNothing() {
        QFETCH(testserver::CannedReply, reply);
        openEditor(plan("1", "药"));
        // setText clears the loaded name so that the typed text replaces it.
        field("nameField")->setText(QString());
        QVERIFY(Ui::type(field("nameField"), "新药名"));
        endEditing(field("nameField"));
        f.server.queueReply("PUT", kPlans, reply);
        QVERIFY(Ui::tap(Ui::byName(editor()->view(), "saveButton")));
        QVERIFY(f.server.waitForRequest("PUT", kPlans));
        QVERIFY(Ui::waitFor([] { return Ui::toastText() == QStringLiteral("修改失败"); }));
        QVERIFY(editor());
        QVERIFY(f.posted.isEmpty());
        // The plan's screen still shows the plan the server holds, not the edits it refused.
        YMUIUtil::getInstance().closeView();
        QVERIFY(Ui::tap(Ui::byName(f.nav->view(), "navBackButton")));
        auto* detail = qobject_cast<MedicationsDetailVC*>(f.nav->topViewController());
        QVERIFY(detail);
        QCOMPARE(detail->currentModel().drugNameM, QStringLiteral("药"));
        QVERIFY(Ui::byText(detail->view(), QStringLiteral("药")));
        QVERIFY(!Ui::byText(detail->view(), QStringLiteral("新药名")));
    }

    void theDetailShowsTheSavedPlan() {
        openEditor(plan("1", "药"));
        field("nameField")->setText(QString());
        QVERIFY(Ui::type(field("nameField"), "新药名"));
        endEditing(field("nameField"));
        f.server.queueReply("PUT", kPlans, raw("{\"success\":1}"));
        QVERIFY(Ui::tap(Ui::byName(editor()->view(), "saveButton")));
        QVERIFY(Ui::waitFor([&] { return f.nav->topViewController() == f.list; }));
        QCOMPARE(f.server.lastRequest("PUT", kPlans).formValue("drugName"), QStringLiteral("新药名"));
    }

    void aDrugTypedByHandIsPosted() {
        f.open(plansReply({}));
        f.server.queueReply("GET", "system/qiniu/upToken?", raw("{\"success\":1,\"uptoken\":\"T\"}"));
        // A new editor made by name through the registry for kPatient; opening it asks for an
        // upload token, which is answered above.
        f.nav->pushViewController(ScreenRegistry::create("AddDrugDetailVC", kPatient), false);
        QVERIFY(editor());
        QVERIFY(f.server.waitForRequest("GET", "system/qiniu/upToken?"));
        QVERIFY(f.settle());
        QVERIFY(editor()->isSelfAdd());
        // A plan typed by hand has an editable spec; a loaded plan has it disabled, as
        // onlyADrugTypedByHandTakesAPhoto shows.
        QVERIFY(field("specField")->isEnabled());
        QVERIFY(Ui::tap(Ui::byName(editor()->view(), "doseArea")));
        // With no count chosen yet, the dose area only raises an alert.
        QVERIFY(Ui::answerAlert("确认")); // no count yet
        QVERIFY(Ui::type(field("nameField"), "自备药"));
        endEditing(field("nameField"));
        QVERIFY(Ui::type(field("specField"), "10mg"));
        endEditing(field("specField"));
        QVERIFY(Ui::tap(field("countField")));
        endEditing(field("countField")); // not turned: once a day
        QCOMPARE(field("countField")->text(), QStringLiteral("一天一次"));
        // "8:00/0单位" has no leading zero and comes from no stored time, so save still refuses with
        // the times-empty toast below.
        QCOMPARE(doseLines(), QStringList{"8:00/0单位"}); // a grey default, not plan data
        QVERIFY(Ui::type(field("amountField"), "20"));
        endEditing(field("amountField"));
        QVERIFY(Ui::tap(Ui::byName(editor()->view(), "saveButton")));
        QCOMPARE(Ui::toastText(), QStringLiteral("服药时间不能为空"));
        YMUIUtil::getInstance().closeView();

        // The dose screen: the time picker starts where it is and "完成" keeps that time.
        QVERIFY(Ui::tap(Ui::byName(editor()->view(), "doseArea")));
        auto* dose = qobject_cast<DrugDoseVC*>(f.nav->topViewController());
        QVERIFY(dose);
        platform::TextField* time = field("time0");
        QVERIFY(Ui::tap(time));
        // The picker is set while the field is editing; ending the edit writes the time as HH:mm.
        dose->timeDatePicker()->setTime(QTime(7, 15));
        endEditing(time);
        QCOMPARE(time->text(), QStringLiteral("07:15"));
        QVERIFY(Ui::type(field("dose0"), "1.5"));
        endEditing(field("dose0"));
        // sureButton returns to the editor and carries the typed time and dose into its lines.
        QVERIFY(Ui::tap(Ui::byName(dose->view(), "sureButton")));
        QVERIFY(editor());
        QCOMPARE(doseLines(), QStringList{"07:15/1.5单位"});

        f.server.queueReply("POST", kPlans, raw("{\"success\":1}"));
        QVERIFY(Ui::tap(Ui::byName(editor()->view(), "saveButton")));
        QVERIFY(f.server.waitForRequest("POST", kPlans));
        const auto post = f.server.lastRequest("POST", kPlans);
        // drugType 0 for a plan typed by hand, against 1 in the edit's PUT; the new plan sends an
        // empty patientDrugId, seconds are appended to the time, reminders default on, and
        // createDate is set.
        QCOMPARE(post.formValue("drugType"), QStringLiteral("0"));
        QCOMPARE(post.formValue("patientDrugId"), QString());
        QCOMPARE(post.formValue("remindTime0"), QStringLiteral("07:15:00"));
        QCOMPARE(post.formValue("pillsPerTime0"), QStringLiteral("1.5"));
        QCOMPARE(post.formValue("isRemind"), QStringLiteral("1"));
        QVERIFY(!post.formValue("createDate").isEmpty());
        QVERIFY(Ui::waitFor([&] { return f.nav->topViewController() == f.list; }));
        QCOMPARE(Ui::toastText(), QStringLiteral("添加成功,请下拉刷新"));
    }

    void aPhotoOfADrugTypedByHand_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("stored") << 200;
        QTest::newRow("upload refused") << 401;
    }

    void aPhotoOfADrugTypedByHand() {
        QFETCH(int, status);
        // Answers only PUTs under /storage/upload/, echoing the key from the path with the row's
        // status; nullopt hands every other request to the queued replies.
        f.server.setHandler([status](const testserver::RecordedRequest& r) -> std::optional<testserver::CannedReply> {
            if (r.method != "PUT" || !r.path.startsWith("/storage/upload/"))
                return std::nullopt;
            const QByteArray key = r.path.mid(QStringLiteral("/storage/upload/").size()).toUtf8();
            return testserver::CannedReply::json("{\"name\":\"" + key + "\",\"hash\":\"Fq1\"}", status);
        });
        f.server.queueReply("GET", "system/qiniu/upToken?", raw("{\"success\":1,\"uptoken\":\"UP-TOKEN\"}"));
        f.open(plansReply({}));
        f.nav->pushViewController(ScreenRegistry::create("AddDrugDetailVC", kPatient), false);
        QVERIFY(f.server.waitForRequest("GET", "system/qiniu/upToken?"));
        const auto tokenRequest = f.server.lastRequest("GET", "system/qiniu/upToken?");
        // The token request carries the patient's id and type 3.
        QCOMPARE(tokenRequest.queryValue("patientId"), QStringLiteral("20001"));
        QCOMPARE(tokenRequest.queryValue("type"), QStringLiteral("3"));
        QVERIFY(Ui::waitFor([&] { return editor()->photoToken() == "UP-TOKEN"; }));

        // A 300 x 200 photo that reaches the server as 512 x 512.
        QImage photo(300, 200, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        platform::ImagePicker::setNextPick(photo);
        QVERIFY(Ui::tap(Ui::byName(editor()->view(), "drugPicture")));
        QVERIFY(Ui::answerAlert("从相册选择"));
        QVERIFY(Ui::waitFor([&] {
            for (const auto& r : f.server.requests())
                if (r.method == "PUT")
                    return true;
            return false;
        }));
        testserver::RecordedRequest upload;
        // Keeps the last recorded PUT, the upload.
        for (const auto& r : f.server.requests())
            if (r.method == "PUT")
                upload = r;
        QCOMPARE(upload.queryValue("token"), QStringLiteral("UP-TOKEN"));
        const QString key = upload.path.section('/', -1);
        // yyyyMMddHHmmss is 14 characters, so the key has 6 more after the time.
        QCOMPARE(key.size(), 20); // the time to the second and a random suffix
        QVERIFY(key.startsWith(platform::Clock::now().toString("yyyyMMddHHmmss")));
        QVERIFY(QImage::fromData(upload.body).size() == QSize(512, 512));
        f.settle();
        if (status == 200) {
            QVERIFY(Ui::waitFor([&] { return !editor()->currentModel().drugUrlM.isEmpty(); }));
            // On success the photo's address is the server's base URL, then /storage/drugs/, then
            // the key.
            QCOMPARE(editor()->currentModel().drugUrlM, f.server.baseUrl() + "/storage/drugs/" + key);
        } else {
            QVERIFY(Ui::waitFor([] { return Ui::toastText() == QStringLiteral("照片上传失败"); }));
            QVERIFY(editor()->currentModel().drugUrlM.isEmpty());
        }
        QVERIFY(!Ui::progressShown());
        // Removes the handler so the server answers only from queued replies again.
        f.server.setHandler({});
    }

    // Nothing was added when the form opens: a token that cannot be had is told as what it is.
    void aTokenThatCannotBeHadIsTold_data() {
        // A refusal, a missing token or a token that is not a string gets the refusal text; a 500
        // gets the network-failure text. In each case the editor stays open with no token.
        QTest::addColumn<testserver::CannedReply>("reply");
        QTest::addColumn<QString>("toast");
        QTest::newRow("refused") << raw("{\"success\":0,\"error\":4000}") << YMUIUtil::refusalText();
        QTest::newRow("no token") << raw("{\"success\":1}") << YMUIUtil::refusalText();
        QTest::newRow("token not a text") << raw("{\"success\":1,\"uptoken\":{}}") << YMUIUtil::refusalText();
        QTest::newRow("server error") << raw("{}", 500) << YMUIUtil::networkFailureText();
    }

    void aTokenThatCannotBeHadIsTold() {
        QFETCH(testserver::CannedReply, reply);
        QFETCH(QString, toast);
        f.open(plansReply({}));
        f.server.queueReply("GET", "system/qiniu/upToken?", reply);
        f.nav->pushViewController(ScreenRegistry::create("AddDrugDetailVC", kPatient), false);
        QVERIFY(f.server.waitForRequest("GET", "system/qiniu/upToken?"));
        QVERIFY(f.settle());
        QCOMPARE(Ui::toastText(), toast);
        QVERIFY(editor());
        QVERIFY(editor()->photoToken().isEmpty());
    }

    // Each answer goes to its own request: a token answer that comes after "保存" is no save's answer.
    void aLateTokenAnswerIsNoSaveAnswer() {
        f.open(plansReply({}));
        testserver::CannedReply lateToken = raw("{\"success\":1,\"uptoken\":\"LATE\"}");
        // held keeps this answer back until releaseHeld, so the token request is still open when
        // save runs.
        lateToken.held = true;
        f.server.queueReply("GET", "system/qiniu/upToken?", lateToken);
        f.server.queueReply("POST", kPlans, raw("{\"success\":0,\"error\":4000}"));
        f.nav->pushViewController(ScreenRegistry::create("AddDrugDetailVC", kPatient), false);
        // An entry with an empty id, filled into the editor as a new plan.
        UseDrugModel typed = UseDrugModel::fromPlan(plan("", "自备药").toVariantMap());
        editor()->modelValue(typed);
        editor()->save(); // the progress view over the token request hides the button from a finger
        QVERIFY(f.server.waitForRequest("POST", kPlans));
        QVERIFY(Ui::waitFor([] { return Ui::toastText() == QStringLiteral("添加失败"); }));
        // The token answer comes only now, after the save's.
        QVERIFY(f.server.waitForHeld("GET", "system/qiniu/upToken?"));
        QVERIFY(f.server.releaseHeld("GET", "system/qiniu/upToken?"));
        QVERIFY(Ui::waitFor([&] { return editor()->photoToken() == "LATE"; }));
        QVERIFY(f.settle());
        // The late token arrives and is stored, yet the toast stays the save's failure and nothing
        // is posted.
        QCOMPARE(Ui::toastText(), QStringLiteral("添加失败"));
        QVERIFY(f.posted.isEmpty());
        QVERIFY(editor());
    }

    void onlyADrugTypedByHandTakesAPhoto() {
        openEditor(plan("1", "药"));
        QVERIFY(!field("specField")->isEnabled());
        // A plain click is used here, and on a loaded plan it raises no alert and asks for no
        // token.
        QTest::mouseClick(Ui::byName(editor()->view(), "drugPicture"), Qt::LeftButton);
        Ui::processEvents();
        QVERIFY(Ui::alerts().isEmpty());
        QCOMPARE(f.server.requestCount("GET", "system/qiniu/upToken?"), 0);
    }

    void theDoseTimePickerStartsOnTheStoredTime() {
        openEditor(fourIntakes());
        QVERIFY(Ui::tap(Ui::byName(editor()->view(), "doseArea")));
        auto* dose = qobject_cast<DrugDoseVC*>(f.nav->topViewController());
        QVERIFY(dose);
        // The dose screen shows the stored time with its seconds.
        QCOMPARE(field("time2")->text(), QStringLiteral("12:00:00")); // as stored
        QVERIFY(!field("time3")->text().isEmpty());
        QVERIFY(Ui::tap(field("time2")));
        endEditing(field("time2")); // not turned
        // Ending the edit without turning rewrites the time as HH:mm, and leaving the dose screen
        // stores it again with seconds, 12:00:00.
        QCOMPARE(field("time2")->text(), QStringLiteral("12:00"));
        QVERIFY(Ui::tap(Ui::byName(f.nav->view(), "navBackButton")));
        QCOMPARE(editor()->currentModel().remindTime2M, QStringLiteral("12:00:00"));
    }
};

QTEST_MAIN(PlanEditorTest)
#include "tst_plan_editor.moc"
