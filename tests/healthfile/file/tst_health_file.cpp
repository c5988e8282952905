// The health file as a person meets it: the record shown leaf by leaf, the tree opening and closing, each
// group's popup pre-selected from the record and what its "确定" sends, a save that fails keeping the
// choices, the per-patient cache, the lab leaves leading to their histories, and the patient the file was
// made for kept through all of it.
#include "core/Session.h"
#include "core/YMUIUtil.h"
#include "healthfile/HealthFileScreens.h"
#include "healthfile/labs/HistoryValueListVC.h"
#include "healthfile/labs/InputNumViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/TextField.h"
#include "tests/healthfile/file/HealthFileFixture.h"

using healthfiletest::json;
using healthfiletest::raw;
using testsupport::Ui;

// Registers CannedReply with Qt's meta-type system, which
// QTest::addColumn<testserver::CannedReply> in aFailedHistoryLoadOpensNoEmptyList_data needs
// before a reply can be a data column.
Q_DECLARE_METATYPE(testserver::CannedReply)

namespace {
// A record as the server sends it: flags as numbers and texts, a null, an empty value and a missing one.
QJsonObject fullRecord() {
    // Values traced by the cases below: isDrink 1 and isSmoke "1" both count as set,
    // isHavingHtncHrd "2" does not, labourLevel "3" shows as 中体力, valueTc 5.64 and valueFbg 6.25
    // are shown with one decimal, valueHdl null, valueTg "" and the absent diastolic key show 未测量,
    // and the null patientName is still kept in the cache.
    return QJsonObject{{"success", 1},
                       {"isDrink", 1},
                       {"isSmoke", "1"},
                       {"neverDrinkSmoke", 0},
                       {"labourLevel", "3"},
                       {"isTakingAhds", "1"},
                       {"isTakingLlds", 1},
                       {"neverTakeDrugs", "0"},
                       {"isHavingHtnP", "1"},
                       {"isHavingHtnFfoh", "1"},
                       {"isHavingHtncHrd", "2"},
                       {"neverHaveHtnc", "1"},
                       {"isHavingDm2", "1"},
                       {"isHavingGdcDci", "1"},
                       {"neverHaveAbl", "1"},
                       {"isHavingCdTia", "1"},
                       {"isHavingCdFhos", "1"},
                       {"valueTc", 5.64},
                       {"valueHbalc", "7"},
                       {"valueHdl", QJsonValue::Null},
                       {"valueTg", ""},
                       {"valueFbg", 6.25},
                       {"systolic", 138},
                       {"patientName", QJsonValue::Null}};
}
} // namespace

// One fixture serves every case; the suite is started once in initTestCase, and each case is
// wrapped by startCase and endCase.
class HealthFileTest : public QObject {
    Q_OBJECT
    healthfiletest::HealthFileFixture f;

    // Opens the three groups that hold leaves, in this order because 疾病史 is a child of 体检信息 and
    // has no row until that group is open, so tapping it first would find row -1 and fail.
    void openAll() {
        QVERIFY(f.tapRow("健康信息"));
        QVERIFY(f.tapRow("体检信息"));
        QVERIFY(f.tapRow("疾病史"));
        f.settle();
    }

    // Names of the rows the tree shows now, top to bottom, so opening and closing can be compared
    // as whole lists.
    QStringList rowNames() const {
        QStringList names;
        for (const BDDynamicTreeNode* node : f.tree()->rows())
            names.append(node->name);
        return names;
    }

private slots:
    void initTestCase() { f.startSuite(); }
    void init() { f.startCase(); }
    void cleanup() { f.endCase(); }

    void firstDisplayAsksForTheShownPatientsRecord() {
        f.open(json(fullRecord()));
        // lastRequest reads the query of the load that open waited for.
        const testserver::RecordedRequest request = f.server.lastRequest("GET", FileViewController::recordPath());
        QCOMPARE(request.queryValue("patientId"), "20001");
        // The date query parameter is checked only by its length of 14 characters, not by value,
        // so the case holds on any day.
        QCOMPARE(request.queryValue("date").size(), 14);
        // A first display lists only the three top-level groups, all closed; leaves appear only
        // after a group is tapped.
        QCOMPARE(rowNames(), (QStringList{"健康信息", "体检信息", "拍照病例"}));
        QCOMPARE(f.screen->title(), "健康档案");
    }

    void recordShownLeafByLeaf_data() {
        QTest::addColumn<QString>("leaf");
        QTest::addColumn<QString>("text");
        // Each row opens the whole tree and reads one leaf's detail text; flag groups join the
        // names of the set flags, each followed by a space, hence the trailing space.
        QTest::newRow("habits") << "习惯" << "喝酒 吸烟 ";
        QTest::newRow("labour") << "劳动强度" << "中体力";
        QTest::newRow("drugs") << "服药史" << "抗高血压药 降低脂质药物 ";
        QTest::newRow("hypertension") << "高血压类" << "原发性高血压 高血压家族史 ";
        // isHavingHtncHrd is "2" in the record, which does not count as set, so only neverHaveHtnc
        // "1" is named.
        QTest::newRow("hypertension complications, a 2 is not set") << "高血压并发症" << "无高血压并发症 ";
        QTest::newRow("diabetes") << "糖尿病类" << "2型糖尿病 ";
        QTest::newRow("diabetes complications") << "糖尿病并发症" << "糖尿病合并感染：呼吸道/泌尿道/皮肤/口腔 ";
        QTest::newRow("lipids") << "高血脂" << "无高血脂 ";
        QTest::newRow("heart and brain") << "心脑血管疾病" << "心绞痛/短暂性缺血性发作 脑卒中家族史 ";
        // valueTc 5.64 is shown with one decimal as 5.6 and its unit; valueFbg 6.25 below shows as
        // 6.3.
        QTest::newRow("cholesterol") << "总胆固醇" << "5.6mmol/L";
        // valueHbalc arrives as the text "7" and is still shown as a number with one decimal,
        // 7.0%.
        QTest::newRow("HbA1c as text") << "糖化血红蛋白" << "7.0%";
        QTest::newRow("HDL null: not measured") << "高密度脂蛋白" << "未测量";
        QTest::newRow("TG empty: not measured") << "甘油三酯" << "未测量";
        QTest::newRow("fasting glucose") << "空腹血糖" << "6.3mmol/L";
        // The integer 138 is shown as 138.0 with the pressure unit.
        QTest::newRow("systolic") << "收缩压" << "138.0mmHg";
        QTest::newRow("diastolic missing: not measured") << "舒张压" << "未测量";
        QTest::newRow("group rows show no value") << "疾病史" << "<none>";
    }
    void recordShownLeafByLeaf() {
        QFETCH(QString, leaf);
        QFETCH(QString, text);
        f.open(json(fullRecord()));
        openAll();
        QCOMPARE(f.valueOf(leaf), text);
    }

    // A record holding only success leaves the flag leaves with visible but empty text, and the
    // lab leaves at 未测量 rather than a zero value such as 0.0.
    void emptyRecordShowsNothingMeasured() {
        f.open(raw(R"({"success":1})"));
        openAll();
        QCOMPARE(f.valueOf("习惯"), "");
        QCOMPARE(f.valueOf("劳动强度"), "");
        QCOMPARE(f.valueOf("总胆固醇"), "未测量");
        QVERIFY(!f.valueOf("空腹血糖").contains("0.0"));
    }

    void groupsOpenAndClose() {
        f.open(json(fullRecord()));
        // Opening 体检信息 inserts its nine children between it and 拍照病例, with the nested 疾病史 group
        // still closed.
        QVERIFY(f.tapRow("体检信息"));
        QCOMPARE(rowNames(), (QStringList{"健康信息", "体检信息", "疾病史", "服药史", "总胆固醇", "糖化血红蛋白",
                                          "高密度脂蛋白", "甘油三酯", "空腹血糖", "收缩压", "舒张压", "拍照病例"}));
        QVERIFY(f.tapRow("疾病史"));
        // 疾病史 opens its six disease rows right after itself, pushing 服药史 down; mid(2, 8) checks
        // that window of eight rows.
        QCOMPARE(rowNames().mid(2, 8), (QStringList{"疾病史", "高血压类", "高血压并发症", "糖尿病类", "糖尿病并发症",
                                                    "高血脂", "心脑血管疾病", "服药史"}));
        // Closing 体检信息 also hides the rows of its open child group, leaving the three top-level
        // rows.
        QVERIFY(f.tapRow("体检信息"));
        QCOMPARE(rowNames(), (QStringList{"健康信息", "体检信息", "拍照病例"}));
        // Reopening gives 12 rows again, the same as the first expansion, so the nested group
        // comes back closed, which the isOpen check on node_2100 also asserts.
        QVERIFY(f.tapRow("体检信息"));
        QCOMPARE(rowNames().size(), 12);
        QVERIFY(!f.tree()->nodeById("node_2100")->isOpen);
    }

    void recordIsCachedPerPatient() {
        // Seeds another patient's cache first, so the case can show that loading 20001 writes only
        // 20001's entry.
        keepHealthProfile("20003", QVariantMap{{"isSmoke", "1"}});
        f.open(json(fullRecord()));
        const QVariantMap kept = keptHealthProfile("20001");
        QCOMPARE(kept.value("labourLevel").toString(), "3");
        // The null patientName is kept as a present key whose string form is empty, and isValid
        // tells it apart from a missing key.
        QCOMPARE(kept.value("patientName").toString(), "");
        QVERIFY(kept.value("patientName").isValid());
        QCOMPARE(keptHealthProfile("20003").value("isSmoke").toString(), "1");

        // A refused reload keeps the tree and the cache as they were.
        f.server.queueReply("GET", FileViewController::recordPath(), raw(R"({"success":0,"labourLevel":"1"})"));
        // Posting updateHealthFile makes the open screen reload its record; the queued reply
        // refuses while carrying labourLevel "1", which must reach neither the cache nor the tree.
        platform::NotificationCenter::defaultCenter().post(events::updateHealthFile());
        QVERIFY(f.server.waitForRequest("GET", FileViewController::recordPath()));
        f.settle();
        QCOMPARE(keptHealthProfile("20001").value("labourLevel").toString(), "3");
        QCOMPARE(Ui::toastText(), YMUIUtil::refusalText());
        YMUIUtil::getInstance().closeView();
        // The group was not opened earlier in this case, so this tap opens it, and 中体力 comes from
        // the first record, not from the refused reload's level "1".
        QVERIFY(f.tapRow("健康信息"));
        QCOMPARE(f.valueOf("劳动强度"), "中体力");
    }

    void popupStartsFromTheRecordAndSendsItsGroup_data() {
        QTest::addColumn<QString>("leaf");
        QTest::addColumn<QStringList>("preselected");
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<QVariantMap>("body");
        // Each row gives the popup's leaf, the chips the record preselects, the chips tapped in
        // order and the exact flags the save must send; the body lists every key of that group, so
        // a missing key or an extra one from another group fails the count check.
        QTest::newRow("habits untouched")
            << "习惯" << QStringList{"饮酒", "吸烟"} << QStringList{}
            << QVariantMap{{"isDrink", "1"}, {"isSmoke", "1"}, {"neverDrinkSmoke", "0"}};
        // 无 clears 饮酒 and 吸烟, then the two taps on 吸烟 set it and clear it again, so every flag
        // ends as "0", neverDrinkSmoke included.
        QTest::newRow("habits: none clears the others, a flag clears none")
            << "习惯" << QStringList{"饮酒", "吸烟"} << QStringList{"无", "吸烟", "吸烟"}
            << QVariantMap{{"isDrink", "0"}, {"isSmoke", "0"}, {"neverDrinkSmoke", "0"}};
        // Choosing 轻体力 sends labourLevel "2", while the record's "3" is shown as 中体力.
        QTest::newRow("labour: the chosen level")
            << "劳动强度" << QStringList{"中体力"} << QStringList{"轻体力"} << QVariantMap{{"labourLevel", "2"}};
        // Two taps on the preselected level end with labourLevel "0".
        QTest::newRow("labour: tapping the level clears it twice")
            << "劳动强度" << QStringList{"中体力"} << QStringList{"中体力", "中体力"} << QVariantMap{{"labourLevel", "0"}};
        // 无用药史 sends all eleven isTaking flags as "0", including the two the record set, and
        // neverTakeDrugs as "1".
        QTest::newRow("drugs: none clears both")
            << "服药史" << QStringList{"抗高血压药", "降低脂质药物"} << QStringList{"无用药史"}
            << QVariantMap{{"isTakingAhds", "0"}, {"isTakingAdds", "0"}, {"isTakingDds", "0"}, {"isTakingApds", "0"},
                           {"isTakingPids", "0"}, {"isTakingAads", "0"}, {"isTakingNsaids", "0"}, {"isTakingAgds", "0"},
                           {"isTakingAtds", "0"}, {"isTakingLlds", "0"}, {"isTakingBabds", "0"}, {"neverTakeDrugs", "1"}};
        // 继发性高血压 joins the two preselected flags; the complication keys also start with isHaving
        // but are not sent, since they belong to another popup.
        QTest::newRow("hypertension: only its own keys")
            << "高血压类" << QStringList{"原发性高血压", "高血压家族史"} << QStringList{"继发性高血压"}
            << QVariantMap{{"isHavingHtnP", "1"}, {"isHavingHtnS", "1"}, {"isHavingHtnFfoh", "1"}, {"neverHaveHtn", "0"}};
        // Tapping 高血压脑病 clears the preselected 无高血压并发症, and isHavingHtncHrd, "2" in the record,
        // goes out as "0".
        QTest::newRow("hypertension complications")
            << "高血压并发症" << QStringList{"无高血压并发症"} << QStringList{"高血压脑病"}
            << QVariantMap{{"isHavingHtncHe", "1"}, {"isHavingHtncHrd", "0"}, {"isHavingHtncAaad", "0"},
                           {"isHavingHtncRaafc", "0"}, {"neverHaveHtnc", "0"}};
        QTest::newRow("diabetes")
            << "糖尿病类" << QStringList{"2型糖尿病"} << QStringList{"糖尿病家族史"}
            << QVariantMap{{"isHavingDm1", "0"}, {"isHavingDm2", "1"}, {"isHavingDmG", "0"}, {"isHavingDmFhod", "1"},
                           {"isHavingDmS", "0"}, {"neverHaveDm", "0"}};
        // The chip text 无糖尿症并发症 is matched exactly as written; choosing it clears the infection
        // flag and sets neverHaveGdc.
        QTest::newRow("diabetes complications")
            << "糖尿病并发症" << QStringList{"糖尿病合并感染：呼吸道/泌尿道/皮肤/口腔"} << QStringList{"无糖尿症并发症"}
            << QVariantMap{{"isHavingGdcDf", "0"}, {"isHavingGdcDn", "0"}, {"isHavingGdcDr", "0"},
                           {"isHavingGdcPsd", "0"}, {"isHavingGdcDci", "0"}, {"neverHaveGdc", "1"}};
        // Selecting 高血脂 clears 无高血脂, and the second tap unselects it, so neither flag is set.
        QTest::newRow("lipids: select then unselect leaves both clear")
            << "高血脂" << QStringList{"无高血脂"} << QStringList{"高血脂", "高血脂"}
            << QVariantMap{{"isHavingAbl", "0"}, {"neverHaveAbl", "0"}};
        QTest::newRow("heart and brain")
            << "心脑血管疾病" << QStringList{"心绞痛/短暂性缺血性发作", "脑卒中家族史"} << QStringList{"心力衰竭"}
            << QVariantMap{{"isHavingCdMi", "0"}, {"isHavingCdFhoa", "0"}, {"isHavingCdHf", "1"}, {"isHavingCdOhd", "0"},
                           {"isHavingCdTia", "1"}, {"isHavingCdHs", "0"}, {"isHavingCdCah", "0"},
                           {"isHavingCdFhos", "1"}, {"neverHaveCd", "0"}};
    }
    void popupStartsFromTheRecordAndSendsItsGroup() {
        QFETCH(QString, leaf);
        QFETCH(QStringList, preselected);
        QFETCH(QStringList, taps);
        QFETCH(QVariantMap, body);
        f.open(json(fullRecord()));
        openAll();
        QVERIFY(f.tapRow(leaf));
        QVERIFY(f.popup());
        // popupTitle must show the tapped leaf's name, showing the popup opened for that group.
        QCOMPARE(Ui::byName<QLabel>(f.popup(), "popupTitle")->text(), leaf);
        QCOMPARE(f.selectedChips(), preselected);
        for (const QString& chip : taps)
            QVERIFY2(f.tapChip(chip), qPrintable(chip));

        // Queued before tapping 确定 so the save succeeds and the reload that follows it gets a
        // record.
        f.server.queueReply("PUT", FileViewController::savePath(), raw(R"({"success":1})"));
        f.server.queueReply("GET", FileViewController::recordPath(), json(fullRecord()));
        // Record loads are counted before the save, so the last wait can see the one extra load
        // the save causes.
        const int loads = f.server.requestCount("GET", FileViewController::recordPath());
        QVERIFY(Ui::tap(Ui::byName(f.popup(), "sureButton")));
        QVERIFY(f.server.waitForRequest("PUT", FileViewController::savePath()));
        const testserver::RecordedRequest put = f.server.lastRequest("PUT", FileViewController::savePath());
        QCOMPARE(put.formValue("patientId"), "20001");
        // updateTime is checked only for its length of 14 characters.
        QCOMPARE(put.formValue("updateTime").size(), 14);
        QStringList sent;
        // Keeps only flag-like keys and labourLevel, which leaves patientId and updateTime out;
        // comparing the count against body catches keys from other groups.
        for (const auto& [key, value] : put.form)
            if (key.startsWith("is") || key.startsWith("never") || key == "labourLevel")
                sent.append(key);
        QCOMPARE(sent.size(), body.size());
        // Form values are strings, so each expected value is compared through toString; record
        // values 1 and "1" both go out as "1".
        for (auto it = body.cbegin(); it != body.cend(); ++it)
            QCOMPARE(put.formValue(it.key()), it.value().toString());
        // Stored: the popup closes and the record is read again.
        QVERIFY(Ui::waitFor([&] { return !f.popup(); }));
        QVERIFY(Ui::waitFor([&] { return f.server.requestCount("GET", FileViewController::recordPath()) > loads; }));
    }

    void cancelSendsNothing() {
        f.open(json(fullRecord()));
        QVERIFY(f.tapRow("健康信息"));
        QVERIFY(f.tapRow("习惯"));
        QVERIFY(f.tapChip("无"));
        // Cancel closes the popup without any PUT, and the tree keeps the record's habits even
        // though 无 was tapped.
        QVERIFY(Ui::tap(Ui::byName(f.popup(), "cancelButton")));
        QVERIFY(Ui::waitFor([&] { return !f.popup(); }));
        QVERIFY(f.server.requestCount("PUT", FileViewController::savePath()) == 0);
        QCOMPARE(f.valueOf("习惯"), "喝酒 吸烟 ");
    }

    void aFailedSaveKeepsThePopupAndItsChoices_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("toast");
        // A success of 0 gets the screen's own save-failed text, while a 500 status or an HTML
        // body gets the network failure text.
        QTest::newRow("refused") << 200 << QByteArray("application/json") << QByteArray(R"({"success":0,"error":4000})")
                                 << FileViewController::saveFailedText();
        QTest::newRow("error status") << 500 << QByteArray("application/json") << QByteArray("oops")
                                      << "网络连接失败，请稍后再试";
        QTest::newRow("not JSON") << 200 << QByteArray("text/html") << QByteArray("<html>") << "网络连接失败，请稍后再试";
    }
    void aFailedSaveKeepsThePopupAndItsChoices() {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, toast);
        // The reply is built from the row's status, content type and body, and is queued for the
        // single PUT below.
        testserver::CannedReply reply{status, contentType, body};
        f.open(json(fullRecord()));
        // With a default record reply any reload would be answered, so the count of 1 further down
        // shows the failed save asked for no reload.
        f.server.setDefaultReply("GET", FileViewController::recordPath(), json(fullRecord()));
        QVERIFY(f.tapRow("健康信息"));
        QVERIFY(f.tapRow("劳动强度"));
        QVERIFY(f.tapChip("重体力"));
        f.server.queueReply("PUT", FileViewController::savePath(), reply);
        QVERIFY(Ui::tap(Ui::byName(f.popup(), "sureButton")));
        QVERIFY(f.server.waitForRequest("PUT", FileViewController::savePath()));
        QVERIFY(Ui::waitFor([&] { return Ui::toastText() == toast; }));
        QVERIFY(f.popup() && f.popup()->isVisible());
        // The popup stays open with 重体力 still chosen, so a retry needs no new choice.
        QCOMPARE(f.selectedChips(), QStringList{"重体力"});
        QCOMPARE(f.server.requestCount("GET", FileViewController::recordPath()), 1);

        // Trying again stores the same choice.
        YMUIUtil::getInstance().closeView();
        // Clearing the recorded requests lets the waits below see only the retry's PUT and reload.
        f.server.clearRequests();
        f.server.queueReply("PUT", FileViewController::savePath(), raw(R"({"success":1})"));
        QVERIFY(Ui::tap(Ui::byName(f.popup(), "sureButton")));
        QVERIFY(f.server.waitForRequest("PUT", FileViewController::savePath()));
        // 重体力 goes out as labourLevel "4".
        QCOMPARE(f.server.lastRequest("PUT", FileViewController::savePath()).formValue("labourLevel"), "4");
        QVERIFY(Ui::waitFor([&] { return !f.popup(); }));
        QVERIFY(f.server.waitForRequest("GET", FileViewController::recordPath()));
        QVERIFY(f.settle());
    }

    void labLeavesOpenTheirHistory_data() {
        QTest::addColumn<QString>("leaf");
        QTest::addColumn<QString>("type");
        // Each lab leaf asks for its history with a fixed type: 总胆固醇 2, 糖化血红蛋白 1, 高密度脂蛋白 3, 甘油三酯
        // 4, 空腹血糖 5.
        QTest::newRow("cholesterol") << "总胆固醇" << "2";
        QTest::newRow("HbA1c") << "糖化血红蛋白" << "1";
        QTest::newRow("HDL") << "高密度脂蛋白" << "3";
        QTest::newRow("TG") << "甘油三酯" << "4";
        QTest::newRow("fasting glucose") << "空腹血糖" << "5";
    }
    void labLeavesOpenTheirHistory() {
        QFETCH(QString, leaf);
        QFETCH(QString, type);
        f.open(json(fullRecord()));
        QVERIFY(f.tapRow("体检信息"));
        // Queued before the tap so the history request gets a one-entry list.
        f.server.queueReply("GET", HistoryValueListVC::historyPath(),
                            raw(R"({"success":1,"history":[{"id":"7","value":5.2,"updateDate":"2026-11-02"}]})"));
        QVERIFY(f.tapRow(leaf));
        QVERIFY(f.server.waitForRequest("GET", HistoryValueListVC::historyPath()));
        const testserver::RecordedRequest request = f.server.lastRequest("GET", HistoryValueListVC::historyPath());
        QCOMPARE(request.queryValue("type"), type);
        QCOMPARE(request.queryValue("patientId"), "20001");
        auto* list = qobject_cast<HistoryValueListVC*>(f.top());
        // The list may become the top screen only after the history reply, so the cast is retried
        // until it is.
        QVERIFY(Ui::waitFor([&] { return (list = qobject_cast<HistoryValueListVC*>(f.top())); }));
        // The pushed list keeps the type string it asked with and uses the leaf's name as its
        // title.
        QCOMPARE(list->hisTypeStr(), type);
        QCOMPARE(list->navTitle(), leaf);
    }

    void pressureLeavesDoNothing() {
        f.open(json(fullRecord()));
        QVERIFY(f.tapRow("体检信息"));
        // Clears the record and photo requests made while opening, so the count below reflects
        // only the two taps.
        f.server.clearRequests();
        QVERIFY(f.tapRow("收缩压"));
        QVERIFY(f.tapRow("舒张压"));
        Ui::processEvents();
        // The pressure leaves send nothing, push no screen and open no popup.
        QCOMPARE(f.server.requests().size(), 0);
        QCOMPARE(f.top(), f.screen.data());
        QVERIFY(!f.popup());
    }

    void aFailedHistoryLoadOpensNoEmptyList_data() {
        QTest::addColumn<testserver::CannedReply>("reply");
        QTest::addColumn<QString>("toast");
        // A 500 status gives the network failure text; success 0 and a history that is an object
        // rather than an array both give the refusal text.
        QTest::newRow("server error") << testserver::CannedReply::json("oops", 500) << YMUIUtil::networkFailureText();
        QTest::newRow("refused") << raw(R"({"success":0,"error":4230})") << YMUIUtil::refusalText();
        QTest::newRow("list of another type") << raw(R"({"success":1,"history":{"id":"7","value":5.2}})")
                                              << YMUIUtil::refusalText();
    }
    void aFailedHistoryLoadOpensNoEmptyList() {
        QFETCH(testserver::CannedReply, reply);
        QFETCH(QString, toast);
        f.open(json(fullRecord()));
        QVERIFY(f.tapRow("体检信息"));
        f.server.queueReply("GET", HistoryValueListVC::historyPath(), reply);
        QVERIFY(f.tapRow("总胆固醇"));
        QVERIFY(Ui::waitFor([&] { return Ui::toastText() == toast; }));
        // After each failure the health file stays on top, so no empty history list is pushed.
        QCOMPARE(f.top(), f.screen.data());
    }

    // A refused record is told and the tree keeps what it showed: nothing before a first record (not
    // "未测量", which would say the value was never measured), the last record after one.
    void aRefusedRecordIsToldAndKeepsTheTree() {
        // The first load is refused, so the tree has no record yet.
        f.open(raw(R"({"success":0,"error":4230})"));
        QVERIFY(Ui::waitFor([] { return Ui::toastText() == YMUIUtil::refusalText(); }));
        YMUIUtil::getInstance().closeView();
        openAll();
        // With no record at all, the lab and pressure leaves show empty text instead of 未测量.
        QCOMPARE(f.valueOf("总胆固醇"), "");
        QCOMPARE(f.valueOf("收缩压"), "");
        f.server.queueReply("GET", FileViewController::recordPath(), json(fullRecord()));
        platform::NotificationCenter::defaultCenter().post(events::updateHealthFile());
        QVERIFY(Ui::waitFor([&] { return f.valueOf("总胆固醇") == "5.6mmol/L"; }));
        // A refused reload carrying valueTc 9 must leave the 5.6 from the last good record in
        // place.
        f.server.queueReply("GET", FileViewController::recordPath(), raw(R"({"success":0,"valueTc":9})"));
        platform::NotificationCenter::defaultCenter().post(events::updateHealthFile());
        QVERIFY(Ui::waitFor([] { return Ui::toastText() == YMUIUtil::refusalText(); }));
        QVERIFY(f.settle());
        QCOMPARE(f.valueOf("总胆固醇"), "5.6mmol/L");
        // HDL keeps 未测量 from the last good record, where valueHdl was null.
        QCOMPARE(f.valueOf("高密度脂蛋白"), "未测量");
    }

    void updateHealthFileReloadsTheRecordKeepingRowsOpen() {
        f.open(json(fullRecord()));
        QVERIFY(f.tapRow("健康信息"));
        QJsonObject changed = fullRecord();
        // Only labourLevel changes, to "1", which is shown as 卧床休息.
        changed.insert("labourLevel", "1");
        f.server.queueReply("GET", FileViewController::recordPath(), json(changed));
        platform::NotificationCenter::defaultCenter().post(events::updateHealthFile());
        QVERIFY(Ui::waitFor([&] { return f.valueOf("劳动强度") == "卧床休息"; }));
        // The reload keeps the group open, so the changed leaf is visible without a new tap, and
        // node_1000 still reports isOpen.
        QVERIFY(f.tree()->nodeById("node_1000")->isOpen);
    }

    // A file made for a relative keeps acting for the relative when the tab shell shows another person:
    // its reload, its photo list, a lab value's history and a value added there.
    void aRelativesFileKeepsActingForTheRelative() {
        // The file is made for patient 20003, not the fixture's default 20001.
        f.open(json(fullRecord()), Patient{"20003", "李秀英", {}});
        QCOMPARE(f.server.lastRequest("GET", FileViewController::recordPath()).queryValue("patientId"),
                 "20003");
        // showOwnPatient(2) makes the session's shown patient 20002, so any request that took its
        // patient from the session instead of the file would send 20002.
        Session::current().showOwnPatient(2);
        QCOMPARE(Session::current().shownPatient().id, "20002");

        f.server.queueReply("GET", FileViewController::recordPath(), json(fullRecord()));
        platform::NotificationCenter::defaultCenter().post(events::updateHealthFile());
        QVERIFY(f.server.waitForRequest("GET", FileViewController::recordPath()));
        QVERIFY(f.settle());
        QCOMPARE(f.server.lastRequest("GET", FileViewController::recordPath()).queryValue("patientId"),
                 "20003");
        QCOMPARE(keptHealthProfile("20003").value("labourLevel").toString(), "3");
        // Nothing is cached under the shown patient 20002.
        QVERIFY(keptHealthProfile("20002").isEmpty());

        QVERIFY(f.tapRow("体检信息"));
        // Opening 体检信息 asks for the record photos, and that request must also be for 20003.
        QCOMPARE(f.server.lastRequest("GET", BDDynamicTree::photoListPath()).queryValue("patientId"),
                 "20003");
        QVERIFY(f.tapRow("总胆固醇"));
        QVERIFY(f.server.waitForRequest("GET", HistoryValueListVC::historyPath()));
        QCOMPARE(f.server.lastRequest("GET", HistoryValueListVC::historyPath()).queryValue("patientId"),
                 "20003");
        QVERIFY(Ui::waitFor([&] { return qobject_cast<HistoryValueListVC*>(f.top()); }));
        QVERIFY(f.settle());
        // addButton is looked up in the navigation controller's view, where the pushed history
        // list is shown.
        QVERIFY(Ui::tap(Ui::byName(f.nav->view(), "addButton")));
        QVERIFY(Ui::waitFor([&] { return qobject_cast<InputNumViewController*>(f.top()); }));
        QVERIFY(f.settle());
        // Typing 5.6 and tapping 确定 on the input screen posts the value, whose patientId must
        // still be 20003.
        QVERIFY(Ui::type(Ui::byName<platform::TextField>(f.nav->view(), "numTextFiled"), "5.6"));
        f.server.queueReply("POST", InputNumViewController::addPath(), raw(R"({"success":1})"));
        QVERIFY(Ui::tap(Ui::byName(f.nav->view(), "sureButton")));
        QVERIFY(f.server.waitForRequest("POST", InputNumViewController::addPath()));
        QCOMPARE(f.server.lastRequest("POST", InputNumViewController::addPath()).formValue("patientId"),
                 "20003");
        QVERIFY(f.settle());
    }
};

QTEST_MAIN(HealthFileTest)
#include "tst_health_file.moc"
