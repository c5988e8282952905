// The three-intake plan form, driven as a person would: what a new entry and an edited plan send in their
// action requests, the checks that stop a save, the question before changing an edited plan's intakes, the
// answers, and where a success goes back to.
#include "SyncedFixture.h"

#include "core/YMNoCopyTextField.h"
#include "medication/catalogue/NumOfTimesDetailCell.h"
#include "medication/plans/UseDrugModel.h"
#include "medication/synced/UseDrugDetailInfoVC.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/Window.h"
#include "platform/widgets/PickerView.h"

#include <QJsonArray>
#include <QLabel>
#include <QTime>

using namespace syncedtest;
using testsupport::Ui;

namespace {

// Builds an edited plan with id 501. Intake values for two intakes are set whatever timesPerDay
// is, so a count of "0" or "4" still carries them.
UseDrugModel plan(const QString& name, const QString& timesPerDay) {
    UseDrugModel m;
    m.idM = QStringLiteral("501");
    m.drugNameM = name;
    m.specM = QStringLiteral("30mg*7片");
    m.productPlaceM = QStringLiteral("拜耳医药");
    m.buyNumM = QStringLiteral("28");
    m.createDateM = QStringLiteral("2026-12-1 09:15:00");
    m.timesPerDayM = timesPerDay;
    m.remindTime0M = QStringLiteral("08:00:00");
    m.pillsPerTime0M = QStringLiteral("1");
    m.remindTime1M = QStringLiteral("20:00:00");
    m.pillsPerTime1M = QStringLiteral("2");
    return m;
}

} // namespace

class SyncedPlanEditorTest : public QObject {
    Q_OBJECT
    SyncedFixture f;
    // Cases compare f.top() with editor.data(); the QPointer makes that comparison null rather
    // than dangling once the form is gone.
    QPointer<UseDrugDetailInfoVC> editor;

    // The form pushed over `below` plain screens.
    void openNew(int below = 1) { open(nullptr, false, below); }
    // Both shortcuts pass isAdd as false; only aFlagGivenBeforeTheViewLoadsAsksNothing calls open
    // with true.
    void openEdit(const UseDrugModel& m, int below = 1) { open(&m, false, below); }

    // The plan is selected before the form is pushed, that is, before its view loads. The stack is
    // built as one plain root, then below minus one more plain screens, then the form. With below
    // 3 that is root, two screens and the form: four controllers.
    void open(const UseDrugModel* m, bool isAdd, int below) {
        editor = new UseDrugDetailInfoVC(f.sideMenuPatient());
        if (m)
            editor->selectUseDrug(*m, isAdd);
        f.show(new platform::ViewController);
        for (int i = 1; i < below; ++i)
            f.nav->pushViewController(new platform::ViewController, false);
        f.nav->pushViewController(editor, false);
        Ui::processEvents();
    }

    // Every helper below reveals a widget inside the form's view before touching it.
    void reveal(QWidget* widget) { SyncedFixture::reveal(editor->view(), widget); }

    // Finds the field by object name and returns false if it is missing, so the caller's QVERIFY
    // fails. Typing is ended with the "完成" button on the field's accessory view, which is also
    // what commits the text.
    bool typeInto(const QString& name, const QString& text) {
        auto* field = Ui::byName<platform::TextField>(editor->view(), name);
        if (!field)
            return false;
        reveal(field);
        return Ui::type(field, text) && Ui::tapText(field->inputAccessoryView(), "完成");
    }

    // Picker rows start at one intake, so the row index is count − 1: a count of 2 turns to row 1.
    // Any question about changing the intakes comes only after "完成".
    void pickCount(int count) {
        platform::TextField* field = editor->countField();
        reveal(field);
        QVERIFY(Ui::tap(field));
        editor->numPicker()->turnToRow(count - 1);
        QVERIFY(Ui::tapText(field->inputAccessoryView(), "完成"));
    }

    // A time picked this way shows as HH:mm, as in "20:30", while times loaded from the server
    // keep their seconds.
    void pickTime(int k, const QTime& time) {
        NumOfTimesDetailCell* row = editor->intakeRow(k);
        reveal(row);
        QVERIFY(Ui::tap(row->timeLabel()));
        row->timePicker()->setTime(time);
        QVERIFY(Ui::tapText(row->timeLabel()->inputAccessoryView(), "完成"));
    }

    // The dose of intake k is typed into that row's numLabel field.
    void typeDose(int k, const QString& dose) {
        platform::TextField* field = editor->intakeRow(k)->numLabel();
        reveal(field);
        QVERIFY(Ui::type(field, dose));
        QVERIFY(Ui::tapText(field->inputAccessoryView(), "完成"));
    }

    // True only if the tap succeeded and every request it caused has been answered and handled.
    bool tapSure() {
        QWidget* sure = Ui::byName(editor->view(), "sureButton");
        reveal(sure);
        return Ui::tap(sure) && f.settle();
    }

    // Counts the visible intake rows among the form's three, from 0 to 3.
    int shownIntakes() const {
        int shown = 0;
        for (int k = 0; k < 3; ++k)
            shown += editor->intakeRow(k)->isVisible() ? 1 : 0;
        return shown;
    }

    // Fills the four text fields but picks no count, so no intake rows are shown.
    void fillNewEntry() {
        QVERIFY(typeInto("nameField", "钙片D3"));
        QVERIFY(typeInto("specField", "0.6g*60片"));
        QVERIFY(typeInto("buyNumField", "60"));
        QVERIFY(typeInto("makerField", "惠氏制药"));
    }

private slots:
    void initTestCase() { f.startSuite(); }
    void init() { f.startCase(); }
    void cleanup() { f.endCase(); }

    // A new entry's save goes out as a GET on kSave. f.sentDrugs() returns its body: the patient
    // and a "drugs" array holding the plan.
    void aNewEntrySendsEveryKeyOfItsPlan() {
        f.server.queueReply("GET", kSave, raw(R"({"success":1})"));
        openNew();
        QCOMPARE(shownIntakes(), 0);
        fillNewEntry();
        pickCount(2);
        QCOMPARE(shownIntakes(), 2);
        pickTime(0, QTime(8, 0));
        pickTime(1, QTime(20, 30));
        QCOMPARE(editor->intakeRow(1)->timeLabel()->text(), QStringLiteral("20:30"));
        QCOMPARE(editor->intakeRow(1)->morOrAfterLabel()->text(), QStringLiteral("时间"));
        typeDose(0, "1");
        typeDose(1, "2");
        QVERIFY(tapSure());

        QCOMPARE(f.server.requestCount("GET", kSave), 1);
        const QJsonObject body = f.sentDrugs();
        QCOMPARE(body.value("patientId").toString(), QStringLiteral("20001"));
        const QJsonObject sent = body.value("drugs").toArray().at(0).toObject();
        // createDate and updateDate are the clock's time in yyyy-M-d HH:mm:ss, with a 'T' in place
        // of the space.
        const QString now = platform::Clock::now().toString("yyyy-M-d HH:mm:ss").replace(' ', 'T');
        // Five intake slots are always sent. Unused slots carry dose "0" and an empty time. A new
        // entry has an empty id and drugType "0". The picked times go as HH:mm.
        const QJsonObject expected{
            {"buyNum", "60"},          {"createDate", now},        {"drugName", "钙片D3"},
            {"drugType", "0"},         {"id", ""},                 {"productPlace", "惠氏制药"},
            {"spec", "0.6g*60片"},     {"updateDate", now},        {"timesPerDay", "2"},
            {"pillsPerTime0", "1"},    {"pillsPerTime1", "2"},     {"pillsPerTime2", "0"},
            {"pillsPerTime3", "0"},    {"pillsPerTime4", "0"},     {"remindTime0", "08:00"},
            {"remindTime1", "20:30"},  {"remindTime2", ""},        {"remindTime3", ""},
            {"remindTime4", ""}};
        // Comparing the whole object makes any extra or missing key fail the case.
        QCOMPARE(sent, expected);

        QCOMPARE(Ui::toastText(), QStringLiteral("新增用药信息成功"));
        QCOMPARE(f.drugInfoPosts, 1);
        QVERIFY(f.top() != editor.data());
    }

    // With no count picked, timesPerDay goes as "0", and all five slots carry dose "0" and an
    // empty time.
    void aNewEntryWithoutIntakesSendsNone() {
        f.server.queueReply("GET", kSave, raw(R"({"success":1})"));
        openNew();
        fillNewEntry();
        QVERIFY(tapSure());
        const QJsonObject sent = f.sentDrugs().value("drugs").toArray().at(0).toObject();
        QCOMPARE(sent.value("timesPerDay").toString(), QStringLiteral("0"));
        for (int k = 0; k < 5; ++k) {
            QCOMPARE(sent.value(QString("pillsPerTime%1").arg(k)).toString(), QStringLiteral("0"));
            QCOMPARE(sent.value(QString("remindTime%1").arg(k)).toString(), QString());
        }
    }

    // Blanks stay, and every character of the text reaches the server as it stands.
    void anEditedPlanSendsItsOwnValuesUnchanged_data() {
        // One name with blanks and one with characters that have meaning in a URL query.
        QTest::addColumn<QString>("name");
        QTest::newRow("blanks") << "拜新同 硝苯地平 控释片";
        QTest::newRow("query characters") << "钙片 D3 & K2+ #1 = 100%?";
    }
    void anEditedPlanSendsItsOwnValuesUnchanged() {
        QFETCH(QString, name);
        f.server.queueReply("GET", kSave, raw(R"({"success":1})"));
        openEdit(plan(name, "2"));
        QCOMPARE(shownIntakes(), 2);
        QVERIFY(Ui::visibleTexts(editor->view()).contains(name));
        // The server's times show as they came until edited.
        QCOMPARE(editor->intakeRow(0)->timeLabel()->text(), QStringLiteral("08:00:00"));
        QCOMPARE(editor->intakeRow(0)->morOrAfterLabel()->text(), QStringLiteral("时间"));
        QCOMPARE(editor->intakeRow(1)->numLabel()->text(), QStringLiteral("2"));
        QCOMPARE(Ui::byName<platform::TextField>(editor->view(), "buyNumField")->text(), QStringLiteral("28"));
        QVERIFY(tapSure());

        // The raw query holds no literal space, yet the decoded drugName matches exactly, so the
        // name travels encoded.
        QVERIFY(!f.lastAction(kSave).rawQuery.contains(' '));
        const QJsonObject sent = f.sentDrugs().value("drugs").toArray().at(0).toObject();
        QCOMPARE(sent.value("drugName").toString(), name);
        QCOMPARE(sent.value("id").toString(), QStringLiteral("501"));
        // The loaded createDate is resent with 'T' in place of its space, like a new entry's. The
        // loaded intake times keep their seconds.
        QCOMPARE(sent.value("createDate").toString(), QStringLiteral("2026-12-1T09:15:00"));
        QCOMPARE(sent.value("drugType").toString(), QStringLiteral("1"));
        QCOMPARE(sent.value("productPlace").toString(), QStringLiteral("拜耳医药"));
        QCOMPARE(sent.value("timesPerDay").toString(), QStringLiteral("2"));
        QCOMPARE(sent.value("remindTime0").toString(), QStringLiteral("08:00:00"));
        QCOMPARE(sent.value("pillsPerTime1").toString(), QStringLiteral("2"));
        QCOMPARE(Ui::toastText(), QStringLiteral("修改信息成功"));
    }

    // Counts of 0 and of 4 (above the three intake rows) both read as "一日零次" and show no intake
    // rows.
    void aPlanWithoutAUsableCountHasNoIntakesToCheck_data() {
        QTest::addColumn<QString>("timesPerDay");
        QTest::newRow("none") << "0";
        QTest::newRow("above three") << "4";
    }
    void aPlanWithoutAUsableCountHasNoIntakesToCheck() {
        QFETCH(QString, timesPerDay);
        f.server.queueReply("GET", kSave, raw(R"({"success":1})"));
        UseDrugModel m = plan("拜新同", timesPerDay);
        // The first dose is cleared on purpose: with no intake rows shown, no dose is checked, and
        // the save still sends the count as it came.
        m.pillsPerTime0M.clear();
        openEdit(m);
        QCOMPARE(editor->timeNameStr(), QStringLiteral("一日零次"));
        QCOMPARE(shownIntakes(), 0);
        QVERIFY(tapSure());
        QCOMPARE(f.sentDrugs().value("drugs").toArray().at(0).toObject().value("timesPerDay").toString(), timesPerDay);
    }

    // Each row empties or zeros one field while all the others hold valid values. "dose1" stands
    // for the second intake's dose.
    void aCheckThatFailsSendsNothing_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("toast");
        QTest::newRow("no amount") << "buyNumField" << "" << "请输入有效的购买数量";
        QTest::newRow("amount 0") << "buyNumField" << "0" << "请输入有效的购买数量";
        QTest::newRow("no maker") << "makerField" << "" << "请输入药品生长厂家";
        QTest::newRow("no spec") << "specField" << "" << "请输入药品规格";
        QTest::newRow("no name") << "nameField" << "" << "请输入药品名称";
        QTest::newRow("dose 0") << "dose1" << "0" << "请输入有效的服药数量";
        QTest::newRow("no dose") << "dose1" << "" << "请输入有效的服药数量";
    }
    // A failed check shows its toast, sends no kSave request and leaves the form on top.
    void aCheckThatFailsSendsNothing() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, toast);
        openNew();
        const QStringList entries{"nameField", "specField", "buyNumField", "makerField"};
        const QStringList values{"钙片", "0.6g", "60", "惠氏"};
        for (int i = 0; i < entries.size(); ++i)
            QVERIFY(typeInto(entries.at(i), entries.at(i) == field ? text : values.at(i)));
        pickCount(2);
        typeDose(0, "1");
        typeDose(1, field == "dose1" ? text : "1");
        QVERIFY(tapSure());
        QCOMPARE(Ui::toastText(), toast);
        QCOMPARE(f.server.requestCount("GET", kSave), 0);
        QCOMPARE(f.top(), editor.data());
    }

    // The typed space is dropped, so "钙 片" becomes "钙片".
    void aSpaceAloneIsRefused() {
        openNew();
        QVERIFY(typeInto("nameField", "钙 片"));
        QCOMPARE(Ui::byName<platform::TextField>(editor->view(), "nameField")->text(), QStringLiteral("钙片"));
    }

    // isAdd is set to true again after the view has loaded. Picking the same count (2) asks
    // nothing; picking 3 asks. Answering "取消" keeps two rows and "2"; answering "确定" shows three
    // rows.
    void changingAnEditedPlansIntakesAsksFirst() {
        openEdit(plan("拜新同", "2"));
        editor->selectUseDrug(plan("拜新同", "2"), true); // a flag set once the view stands
        pickCount(2);
        QVERIFY(Ui::alerts().isEmpty());
        pickCount(3);
        QCOMPARE(Ui::alerts().size(), 1);
        QCOMPARE(Ui::alerts().first()->message(), QStringLiteral("确定要修改用药信息吗？"));
        QVERIFY(Ui::answerAlert("取消"));
        QCOMPARE(shownIntakes(), 2);
        QCOMPARE(editor->countField()->text(), QStringLiteral("2"));
        pickCount(3);
        QVERIFY(Ui::answerAlert("确定"));
        QCOMPARE(shownIntakes(), 3);
        QCOMPARE(editor->countField()->text(), QStringLiteral("3"));
    }

    // The same flag given before the view loads asks nothing when the count changes, and one
    // intake row shows.
    void aFlagGivenBeforeTheViewLoadsAsksNothing() {
        const UseDrugModel m = plan("拜新同", "2");
        open(&m, true, 1);
        pickCount(1);
        QVERIFY(Ui::alerts().isEmpty());
        QCOMPARE(shownIntakes(), 1);
    }

    // The third screen of the stack when it lies below the form, else the screen before it.
    void aSuccessGoesBackSafely_data() {
        QTest::addColumn<int>("below");
        QTest::addColumn<int>("expectedDepth");
        // With below 5 the stack is root, four screens and the form, six in all; success leaves
        // three. With below 2 the stack holds three and the third is the form itself, so success
        // goes back to the screen before it: depth 2. With below 3 the stack holds four, the third
        // lies below the form, and the depth is 3.
        QTest::newRow("root only") << 1 << 1;
        QTest::newRow("two below") << 2 << 2;
        QTest::newRow("three below") << 3 << 3;
        QTest::newRow("five below") << 5 << 3;
    }
    void aSuccessGoesBackSafely() {
        QFETCH(int, below);
        QFETCH(int, expectedDepth);
        f.server.queueReply("GET", kSave, raw(R"({"success":1})"));
        openEdit(plan("拜新同", "1"), below);
        QVERIFY(tapSure());
        QCOMPARE(f.nav->viewControllers().size(), expectedDepth);
        // A success bumps f.drugInfoPosts exactly once.
        QCOMPARE(f.drugInfoPosts, 1);
    }

    // An edit refused by the server and an edit answered with HTTP 500 both show the edit-failure
    // toast. A new entry answered with a 200 HTML body shows the new-entry failure toast.
    void aFailedAnswerKeepsTheForm_data() {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<testserver::CannedReply>("reply");
        QTest::addColumn<QString>("toast");
        QTest::newRow("edit refused") << true << raw(R"({"success":0,"error":4000})") << "修改信息失败";
        QTest::newRow("edit error status") << true << testserver::CannedReply::json("{}", 500) << "修改信息失败";
        QTest::newRow("new not JSON") << false << testserver::CannedReply{200, "text/html", "<html>", 0}
                                      << "新增用药信息失败";
    }
    void aFailedAnswerKeepsTheForm() {
        QFETCH(bool, edit);
        QFETCH(testserver::CannedReply, reply);
        QFETCH(QString, toast);
        f.server.queueReply("GET", kSave, reply);
        if (edit) {
            openEdit(plan("拜新同", "1"));
        } else {
            openNew();
            fillNewEntry();
        }
        QVERIFY(tapSure());
        QCOMPARE(Ui::toastText(), toast);
        // On any failure the form stays on top and drugInfoPosts stays 0.
        QCOMPARE(f.top(), editor.data());
        QCOMPARE(f.drugInfoPosts, 0);
    }

    void aPlanIsDeletedAfterItsQuestion() {
        // Replies are queued per route: the first kDelete answer is a failure, and the kSave
        // answer is a success.
        f.server.queueReply("GET", kDelete, raw(R"({"success":0})"));
        f.server.queueReply("GET", kSave, raw(R"({"success":1})"));
        f.server.queueReply("GET", kDelete, raw(R"({"success":1})"));
        openEdit(plan("拜新同", "1"), 3);
        auto* remove = qobject_cast<platform::Button*>(editor->navigationItem()->rightBarItem());
        QVERIFY(remove);

        // Answering "取消" sends no delete; answering "确定" sends one with the plan's id, 501.
        QVERIFY(Ui::tap(remove));
        QVERIFY(Ui::answerAlert("取消"));
        QCOMPARE(f.server.requestCount("GET", kDelete), 0);

        QVERIFY(Ui::tap(remove));
        QVERIFY(Ui::answerAlert("确定"));
        QVERIFY(f.settle());
        QCOMPARE(f.lastAction(kDelete).queryValue("id"), QStringLiteral("501"));
        QCOMPARE(Ui::toastText(), QStringLiteral("删除用药信息失败"));
        QCOMPARE(f.top(), editor.data());

        // The next answer is the save's, told with the save's words (the tap goes through the toast).
        QVERIFY(tapSure());
        QCOMPARE(Ui::toastText(), QStringLiteral("修改信息成功"));
        QCOMPARE(f.drugInfoPosts, 1);
    }

    // With below 2 the stack is root, one screen and the form; a successful delete goes back to
    // the screen before the form, leaving 2.
    void aDeleteThatSucceedsGoesBack() {
        f.server.queueReply("GET", kDelete, raw(R"({"success":1})"));
        openEdit(plan("拜新同", "1"), 2);
        QVERIFY(Ui::tap(qobject_cast<platform::Button*>(editor->navigationItem()->rightBarItem())));
        QVERIFY(Ui::answerAlert("确定"));
        QVERIFY(f.settle());
        QCOMPARE(Ui::toastText(), QStringLiteral("删除用药信息成功"));
        QCOMPARE(f.nav->viewControllers().size(), 2);
        QCOMPARE(f.drugInfoPosts, 1);
    }

    // A new entry has no right bar button, so there is nothing to delete.
    void aNewEntryHasNothingToDelete() {
        openNew();
        QVERIFY(!editor->navigationItem()->rightBarItem());
    }

    // The form keeps acting for the patient it was made for when the side menu chooses another meanwhile.
    void theFormSavesForThePatientItWasMadeFor() {
        f.server.queueReply("GET", kSave, raw(R"({"success":1})"));
        openEdit(plan("拜新同", "1"));
        // The side menu switches to 20002 after the form opens, yet the save still carries 20001,
        // the patient the form was made with.
        Session::current().setSideMenuUser({{"patientId", "20002"}});
        QVERIFY(tapSure());
        QCOMPARE(f.server.requestCount("GET", kSave), 1);
        QCOMPARE(f.sentDrugs().value("patientId").toString(), QStringLiteral("20001"));
    }

    // With no patient chosen, the tap shows "请选择用户" and no kSave request goes out.
    void withoutAChosenPatientNothingIsSent() {
        f.endCase();
        f.startCase(QString());
        openEdit(plan("拜新同", "1"));
        QVERIFY(tapSure());
        QCOMPARE(Ui::toastText(), QStringLiteral("请选择用户"));
        QCOMPARE(f.server.requestCount("GET", kSave), 0);
    }
};

QTEST_MAIN(SyncedPlanEditorTest)
#include "tst_synced_plan_editor.moc"
