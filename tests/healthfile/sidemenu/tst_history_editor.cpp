// The side-menu history editor as a person meets it from the health file: chips pre-selected from the
// record, what "确定" sends for each mode, "清除", the answered save closing the popup and reloading the
// record, the saved text standing for its own patient only, the save staying with the file's patient, and
// failures keeping the popup.
#include "core/YMUIUtil.h"
#include "tests/healthfile/sidemenu/SideFileFixture.h"

using namespace sidefiletest;

namespace {
// The disease flag keys in the order a save sends them; clearEmptiesTheModesChips builds its
// expected zeros from this order, so reordering breaks that test.
const QStringList kSicknessKeys{"isHavingHtn", "isHavingDm", "isHavingAbl"};
// All nine drug-class keys in the order a save sends them; the 9 chips counted in
// chipsStartFromTheRecord match this count.
const QStringList kDoseKeys{"isTakingAhds", "isTakingAads",  "isTakingAdds", "isTakingPids", "isTakingNsaids",
                            "isTakingLlds", "isTakingBabds", "isTakingDds",  "isTakingApds"};

// Flags come as texts, numbers, a word and a null so the editor's reading is pinned down: Htn "1"
// and Abl 1 start selected and Dm 2 does not; Ahds 1 and Llds "1" start selected, Dds "yes" and
// Apds null do not, and absent drug keys count as unselected.
QJsonObject record() {
    return QJsonObject{{"success", 1},         {"isHavingHtn", "1"},
                       {"isHavingDm", 2},      {"isHavingAbl", 1},
                       {"isTakingAhds", 1},    {"isTakingLlds", "1"},
                       {"isTakingDds", "yes"}, {"isTakingApds", QJsonValue::Null}};
}

// The flags a save sent, by key, in the order sent.
QStringList sentFlags(const testserver::RecordedRequest& request) {
    // Only query pairs whose key starts with "is" are kept, so patientId and any other parameter
    // drop out; the order sent is kept, so a comparison checks order as well as values.
    QStringList flags;
    for (const auto& [key, value] : request.query)
        if (key.startsWith("is"))
            flags.append(key + "=" + value);
    return flags;
}
} // namespace

class HistoryEditorTest : public QObject {
    Q_OBJECT
    SideFileFixture f;

    // Every test that calls this starts from record(), so its starting chips are the ones
    // chipsStartFromTheRecord checks.
    void openEditor(const QString& mode) {
        f.open(json(record()));
        QVERIFY(f.tapRow(mode));
        QVERIFY(f.popupShown());
    }

    // Taps "确定" with this answer queued and waits until the save is answered.
    bool save(const testserver::CannedReply& answer) {
        // The answer is queued before the tap so the save finds it; the && chain stops at the
        // first step that fails and returns false.
        f.server.queueReply("GET", saveAction(), answer);
        return Ui::tap(f.editor()->sureButton()) && f.server.waitForRequest("GET", saveAction()) &&
               f.settle();
    }

private slots:
    // The suite is started once; each case is then wrapped by startCase and endCase.
    void initTestCase() { f.startSuite(); }
    void init() { f.startCase(); }
    void cleanup() { f.endCase(); }

    void chipsStartFromTheRecord_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<int>("panelHeight");
        // Only a 1 or "1" selects: Dm's 2 leaves 糖尿病 off, so 高血压 and 高血脂 remain.
        QTest::newRow("diseases: a text 1 and a number 1, not a 2")
            << "疾病史" << QStringList{"高血压", "高血脂"} << 300;
        // Ahds 1 and Llds "1" select; Dds "yes" and Apds null leave their chips off.
        QTest::newRow("drug classes: not a word nor a null")
            << "服药史" << QStringList{"抗高血压药", "降低脂质药物"} << 500;
    }
    void chipsStartFromTheRecord() {
        QFETCH(QString, mode);
        QFETCH(QStringList, selected);
        QFETCH(int, panelHeight);
        openEditor(mode);
        QCOMPARE(Ui::byName<QLabel>(f.editor()->view(), "titleLabelT")->text(), mode);
        QCOMPARE(f.selectedChips(), selected);
        // Width is 290 in both modes; only the height follows the mode.
        QCOMPARE(f.editor()->view()->size(), QSize(290, panelHeight));
        // Centred over the whole window, the bar included.
        QCOMPARE(f.editor()->view()->mapTo(f.window.get(), QPoint(0, 0)),
                 QPoint(15, (568 - panelHeight) / 2));
        QCOMPARE(f.editor()->chips().size(), mode == "疾病史" ? 3 : 9);
    }

    void saveSendsTheModesFlagsOnly_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<QStringList>("flags");
        // With no taps the record's state is sent as 0 or 1: Dm's 2 goes out as 0.
        QTest::newRow("diseases as chosen")
            << "疾病史" << QStringList{} << QStringList{"isHavingHtn=1", "isHavingDm=0", "isHavingAbl=1"};
        // Three taps on 糖尿病 toggle it on, off and on again; the tap on 高血压 turns off the chip the
        // record selected.
        QTest::newRow("diseases: select, deselect, select again")
            << "疾病史" << QStringList{"糖尿病", "糖尿病", "糖尿病", "高血压"}
            << QStringList{"isHavingHtn=0", "isHavingDm=1", "isHavingAbl=1"};
        // Tapping both pre-selected chips leaves none, and all three keys are still sent, each as
        // 0.
        QTest::newRow("diseases: none chosen")
            << "疾病史" << QStringList{"高血压", "高血脂"}
            << QStringList{"isHavingHtn=0", "isHavingDm=0", "isHavingAbl=0"};
        // Tapping 抗高血压药 turns Ahds off; the two new chips turn on Babds and Apds; Llds stays on
        // from the record. No isHaving key may appear.
        QTest::newRow("drug classes")
            << "服药史" << QStringList{"抗血小板", "抗高血压药", "B肾上腺素受体阻断剂"}
            << QStringList{"isTakingAhds=0",  "isTakingAads=0",   "isTakingAdds=0",
                           "isTakingPids=0",  "isTakingNsaids=0", "isTakingLlds=1",
                           "isTakingBabds=1", "isTakingDds=0",    "isTakingApds=1"};
    }
    void saveSendsTheModesFlagsOnly() {
        QFETCH(QString, mode);
        QFETCH(QStringList, taps);
        QFETCH(QStringList, flags);
        openEditor(mode);
        for (const QString& name : taps)
            QVERIFY2(Ui::tap(f.chip(name)), qPrintable(name));
        QVERIFY(save(raw(R"({"success":1})")));
        const testserver::RecordedRequest sent = f.server.lastRequest("GET", saveAction());
        // 30001 is the side-menu patient the fixture chooses for each case.
        QCOMPARE(sent.queryValue("patientId"), "30001");
        QCOMPARE(sentFlags(sent), flags);
    }

    void clearEmptiesTheModesChips_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("diseases") << "疾病史" << kSicknessKeys;
        QTest::newRow("drug classes") << "服药史" << kDoseKeys;
    }
    void clearEmptiesTheModesChips() {
        QFETCH(QString, mode);
        QFETCH(QStringList, keys);
        openEditor(mode);
        // A precondition: the record leaves chips selected in both modes, so the clear has
        // something to empty.
        QVERIFY(!f.selectedChips().isEmpty());
        QVERIFY(Ui::tap(f.editor()->clearButton()));
        QCOMPARE(f.selectedChips(), QStringList{});
        QCOMPARE(f.editor()->selectionText(), "");
        // Clearing keeps the popup open and sends nothing; only the later save sends the zeros.
        QVERIFY(f.popupShown());
        QCOMPARE(f.server.requestCount("GET", saveAction()), 0);
        QVERIFY(save(raw(R"({"success":1})")));
        // Each key of the mode is expected as 0, in the order of the key list.
        QStringList zeros;
        for (const QString& key : keys)
            zeros.append(key + "=0");
        QCOMPARE(sentFlags(f.server.lastRequest("GET", saveAction())), zeros);
    }

    void storedSaveClosesReloadsAndShowsTheSavedText() {
        openEditor("疾病史");
        QVERIFY(Ui::tap(f.chip("高血压")));
        QVERIFY(Ui::tap(f.chip("糖尿病")));
        // The record fetched next still says otherwise; the saved text stands for this patient.
        f.server.queueReply("GET", recordAction(), json(record()));
        QVERIFY(save(raw(R"({"success":1})")));
        QCOMPARE(Ui::toastText(), "资料保存成功");
        QVERIFY(Ui::waitFor([&] { return !f.popupShown(); }));
        // Two record requests: the first from opening the file, the second the reload after the
        // save.
        QVERIFY(Ui::waitFor([&] { return f.server.requestCount("GET", recordAction()) == 2; }));
        QVERIFY(f.settle());
        // A deselected name goes, the blank after it stays.
        QCOMPARE(f.detailOf("疾病史"), " 高血脂 糖尿病 ");
        // The other mode's row keeps the record's text.
        QCOMPARE(f.detailOf("服药史"), "抗高血压药 降低脂质药物 ");
    }

    void savedTextNeverStandsForAnotherPatient() {
        openEditor("服药史");
        QVERIFY(Ui::tap(f.chip("利尿剂")));
        f.server.queueReply("GET", recordAction(), json(record()));
        QVERIFY(save(raw(R"({"success":1})")));
        QVERIFY(f.settle());
        QVERIFY(f.detailOf("服药史").contains("利尿剂"));

        // After switching to 30002 and reopening, the record is requested for 30002 and the drug
        // row shows only that record's Aads; the 利尿剂 saved for 30001 is not carried over.
        f.choosePatient("30002");
        f.open(json(QJsonObject{{"success", 1}, {"isTakingAads", 1}}));
        QCOMPARE(f.server.lastRequest("GET", recordAction()).queryValue("patientId"), "30002");
        QCOMPARE(f.detailOf("服药史"), "抗心律失常药 ");
    }

    void refusedSaveStillClosesAndReloads() {
        openEditor("疾病史");
        QVERIFY(Ui::tap(f.chip("糖尿病")));
        f.server.queueReply("GET", recordAction(), json(record()));
        // A success of 0 is still an answer: it brings the failure toast, the popup closes and the
        // record is reloaded as after a stored save.
        QVERIFY(save(raw(R"({"success":0})")));
        QCOMPARE(Ui::toastText(), "资料保存失败");
        QVERIFY(Ui::waitFor([&] { return !f.popupShown(); }));
        QVERIFY(Ui::waitFor([&] { return f.server.requestCount("GET", recordAction()) == 2; }));
        QVERIFY(f.settle());
        // The row falls back to the reloaded record's text; the tapped 糖尿病 is not kept.
        QCOMPARE(f.detailOf("疾病史"), "高血压 高血脂 ");
    }

    void failedSaveKeepsThePopupAndItsChoices() {
        openEditor("疾病史");
        QVERIFY(Ui::tap(f.chip("糖尿病")));
        // An HTTP 500 counts as a network failure, not as an answer.
        QVERIFY(save(testserver::CannedReply::json("{}", 500)));
        QCOMPARE(Ui::toastText(), YMUIUtil::networkFailureText());
        QVERIFY(f.popupShown());
        // The tapped 糖尿病 is still selected, listed in chip order between the record's two.
        QCOMPARE(f.selectedChips(), (QStringList{"高血压", "糖尿病", "高血脂"}));
        // The count stays at 1: no reload follows a failed request.
        QCOMPARE(f.server.requestCount("GET", recordAction()), 1);
    }

    void tapOutsideClosesWithoutSaving() {
        openEditor("服药史");
        QVERIFY(Ui::tap(f.chip("利尿剂")));
        // Point (5, 5) lies left of the panel, which starts at x 15, so the click lands outside
        // it.
        QTest::mouseClick(f.screen->popup(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(Ui::waitFor([&] { return !f.screen->popup(); }));
        QCOMPARE(f.server.requestCount("GET", saveAction()), 0);
        // No save and no reload, so the row keeps the record's text.
        QCOMPARE(f.server.requestCount("GET", recordAction()), 1);
        QCOMPARE(f.detailOf("服药史"), "抗高血压药 降低脂质药物 ");
    }

    void saveWithoutAPatientSendsNothing() {
        // With no patient chosen, open() is not used; the screen is pushed and settled directly,
        // so no record request is queued.
        f.choosePatient({});
        f.pushScreen();
        QVERIFY(f.settle());
        YMUIUtil::getInstance().closeView();
        QVERIFY(f.tapRow("疾病史"));
        QVERIFY(f.popupShown());
        QVERIFY(Ui::tap(f.editor()->sureButton()));
        // Without a patient, "确定" shows the prompt, sends no save and leaves the popup open.
        QCOMPARE(Ui::toastText(), "请选择用户");
        QCOMPARE(f.server.requestCount("GET", saveAction()), 0);
        QVERIFY(f.popupShown());
    }

    // The side menu choosing another user while the editor is open does not move the save to that user.
    void saveStaysWithTheFilesPatient() {
        openEditor("疾病史");
        // The patient changes after the editor opened but before the chip is tapped and the save
        // is made.
        f.choosePatient("30002");
        QVERIFY(Ui::tap(f.chip("糖尿病")));
        f.server.queueReply("GET", recordAction(), json(record()));
        QVERIFY(save(raw(R"({"success":1})")));
        // Both the save and the reload that follows it use 30001, the patient the file was opened
        // for.
        QCOMPARE(f.server.lastRequest("GET", saveAction()).queryValue("patientId"), "30001");
        QVERIFY(Ui::waitFor([&] { return f.server.requestCount("GET", recordAction()) == 2; }));
        QCOMPARE(f.server.lastRequest("GET", recordAction()).queryValue("patientId"), "30001");
        QVERIFY(f.settle());
        QVERIFY(f.detailOf("疾病史").contains("糖尿病"));
    }
};

QTEST_MAIN(HistoryEditorTest)
#include "tst_history_editor.moc"
