// The side-menu health file as a person meets it: the record of the side menu's patient in its rows, kept
// cleaned of nulls for that patient, the lab rows leading to their entry, the medication row leading to the
// medication list, and nothing sent while no patient is chosen.
#include "core/YMUIUtil.h"
#include "healthfile/HealthFileScreens.h"
#include "healthfile/labs/InputNumViewController.h"
#include "medication/synced/DrugSecondVC.h"
#include "platform/NotificationCenter.h"
#include "platform/TextField.h"
#include "tests/healthfile/sidemenu/SideFileFixture.h"

using namespace sidefiletest;

// Declared so that CannedReply can be a QTest data column in the medication tests.
Q_DECLARE_METATYPE(testserver::CannedReply)

namespace {
// A record as the older road sends it: flags as numbers and texts, and nulls kept.
QJsonObject record() {
    // Shown: Htn 1 and Abl "1", Ahds "1" and Dds 1. Not shown: Dm "0" and Apds "2". valueTc 5.64
    // shows as 5.6 and the null valueHbalc as 未测量.
    return QJsonObject{{"success", 1},
                       {"isHavingHtn", 1},
                       {"isHavingDm", "0"},
                       {"isHavingAbl", "1"},
                       {"isTakingAhds", "1"},
                       {"isTakingDds", 1},
                       {"isTakingApds", "2"},
                       {"valueTc", 5.64},
                       {"valueHbalc", QJsonValue::Null},
                       {"patientName", QJsonValue::Null}};
}
} // namespace

class SideHealthFileTest : public QObject {
    Q_OBJECT
    SideFileFixture f;

private slots:
    void initTestCase() { f.startSuite(); }
    void init() { f.startCase(); }
    void cleanup() { f.endCase(); }

    void showsTheRecordOfTheSideMenusPatient() {
        f.open(json(record()));
        const testserver::RecordedRequest request = f.server.lastRequest("GET", recordAction());
        QCOMPARE(request.queryValue("patientId"), "30001");
        // The record is asked for the side-menu patient with versionType "personal".
        QCOMPARE(request.queryValue("versionType"), "personal");
        QCOMPARE(f.screen->title(), "健康档案");
        QCOMPARE(f.cell(0, 0)->findChild<QLabel*>("headerTip")->text(), "用药信息");
        QCOMPARE(f.cell(1, 0)->findChild<QLabel*>("headerTip")->text(), "体检信息");
        QCOMPARE(f.detailOf("疾病史"), "高血压 高血脂 ");
        QCOMPARE(f.detailOf("服药史"), "抗高血压药 利尿剂 ");
        // 5.64 is shown with one decimal.
        QCOMPARE(f.detailOf("总胆固醇(mmol/L)"), "5.6");
        QCOMPARE(f.detailOf("糖化血红蛋白(%)"), "未测量");
    }

    // A long history beside its title: the title shows whole, the history is cut.
    void historyRowKeepsItsTitleWhole() {
        const QString title = QStringLiteral("服药史");
        // Setting every remaining flag gives the longest history the row can get.
        QJsonObject everything = record();
        for (const char* flag : {"isHavingDm", "isTakingAads", "isTakingAdds", "isTakingPids", "isTakingNsaids",
                                 "isTakingLlds", "isTakingBabds", "isTakingApds"})
            everything.insert(QLatin1String(flag), 1);
        f.open(json(everything));
        platform::TableViewCell* row = f.row(title);
        QVERIFY(row);
        QVERIFY(row->isVisible());
        const QLabel* name = row->textLabel();
        const QLabel* history = row->detailTextLabel();
        // The title must fit its label at the label's font; the message gives the label's actual
        // width.
        QVERIFY2(name->fontMetrics().horizontalAdvance(title) <= name->width(),
                 qPrintable(QString("%1 wide").arg(name->width())));
        // The labels do not overlap, the history keeps some width, and it ends inside the row.
        QVERIFY(!name->geometry().intersects(history->geometry()));
        QVERIFY(history->width() > 0);
        QVERIFY(history->geometry().right() < row->width());
    }

    void keptRecordIsCleanedOfNullsUnderItsPatient() {
        // Another patient's kept profile is set first to show that keeping 30001's record leaves
        // it alone.
        keepHealthProfile("30002", QVariantMap{{"valueTc", 3.0}});
        f.open(json(record()));
        const QVariantMap kept = keptHealthProfile("30001");
        // The null patientName is kept as a string, and the null valueHbalc as an empty text.
        QCOMPARE(kept.value("patientName").typeId(), QMetaType::QString);
        QCOMPARE(kept.value("valueHbalc").toString(), "");
        QCOMPARE(kept.value("isHavingHtn").toInt(), 1);
        QCOMPARE(f.screen->healthFileDic().value("patientName").typeId(), QMetaType::QString);
        // 30002's kept value is still the one set before opening.
        QCOMPARE(keptHealthProfile("30002").value("valueTc").toDouble(), 3.0);
    }

    void nothingIsSentWithoutAPatient() {
        f.choosePatient({});
        f.pushScreen();
        // Pushing the screen without a patient shows the prompt; the medication row shows it
        // again.
        QCOMPARE(Ui::toastText(), "请选择用户");
        YMUIUtil::getInstance().closeView();
        QVERIFY(f.tapMedication());
        QCOMPARE(Ui::toastText(), "请选择用户");
        // Not a single request reaches the server, and the disease row stays empty.
        QCOMPARE(f.server.requests().size(), 0);
        QCOMPARE(f.detailOf("疾病史"), "");
    }

    void refusedRecordKeepsTheKeptValues() {
        // A kept profile for 30001: a negative cholesterol and an HbA1c kept as text.
        keepHealthProfile("30001", QVariantMap{{"valueTc", -1}, {"valueHbalc", "7"}});
        // A refused record whose isHavingHtn 1 must not be used.
        f.open(raw(R"({"success":0,"isHavingHtn":1})"));
        QCOMPARE(Ui::toastText(), MDVHealthFileViewController::loadFailedText());
        // The negative -1 shows as empty; "7" shows as 7.0.
        QCOMPARE(f.detailOf("总胆固醇(mmol/L)"), "");
        QCOMPARE(f.detailOf("糖化血红蛋白(%)"), "7.0");
        // The refused reply's disease flag is ignored and the row stays empty.
        QCOMPARE(f.detailOf("疾病史"), "");
        // The refused record does not overwrite the kept profile.
        QCOMPARE(keptHealthProfile("30001").value("valueHbalc").toString(), "7");
    }

    void failedRecordTellsAndKeepsWhatIsShown() {
        f.open(json(record()));
        // The 500 answers the reload started by the dismissPopupView notice.
        f.server.queueReply("GET", recordAction(), testserver::CannedReply::json("{}", 500));
        platform::NotificationCenter::defaultCenter().post(events::dismissPopupView());
        QVERIFY(f.server.waitForRequest("GET", recordAction()));
        QVERIFY(Ui::waitFor([] { return Ui::toastText() == YMUIUtil::networkFailureText(); }));
        // The rows keep what the first record showed; two record requests were made in all.
        QCOMPARE(f.detailOf("疾病史"), "高血压 高血脂 ");
        QCOMPARE(f.server.requestCount("GET", recordAction()), 2);
    }

    void labRowOpensItsEntryWithTheKeptValue_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QVariantMap>("kept");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("field");
        // Values are shown with one decimal, and the entry field gets the same text.
        QTest::newRow("cholesterol") << "总胆固醇(mmol/L)" << QVariantMap{{"valueTc", 5.64}} << "5.6"
                                     << "总胆固醇"
                                     << "5.6";
        // A negative value means not measured: the row and the field are both empty.
        QTest::newRow("cholesterol not measured: negative")
            << "总胆固醇(mmol/L)" << QVariantMap{{"valueTc", -1}} << ""
            << "总胆固醇"
            << "";
        // An HbA1c kept as the text "6.25" rounds to 6.3.
        QTest::newRow("HbA1c as text") << "糖化血红蛋白(%)" << QVariantMap{{"valueHbalc", "6.25"}} << "6.3"
                                       << "糖化血红蛋白"
                                       << "6.3";
        // With no HbA1c kept the row reads 未测量 but the field is empty.
        QTest::newRow("HbA1c never measured") << "糖化血红蛋白(%)" << QVariantMap{{"valueTc", 5.64}} << "未测量"
                                              << "糖化血红蛋白"
                                              << "";
        QTest::newRow("HbA1c null made empty") << "糖化血红蛋白(%)" << QVariantMap{{"valueHbalc", ""}} << "未测量"
                                               << "糖化血红蛋白"
                                               << "";
        // Zero counts as measured, unlike a negative, and shows as 0.0.
        QTest::newRow("cholesterol measured as 0") << "总胆固醇(mmol/L)" << QVariantMap{{"valueTc", 0}} << "0.0"
                                                   << "总胆固醇"
                                                   << "0.0";
        // With nothing kept the cholesterol row is empty, not 未测量.
        QTest::newRow("no record kept") << "总胆固醇(mmol/L)" << QVariantMap{} << ""
                                        << "总胆固醇"
                                        << "";
    }
    void labRowOpensItsEntryWithTheKeptValue() {
        QFETCH(QString, row);
        QFETCH(QVariantMap, kept);
        QFETCH(QString, shown);
        QFETCH(QString, name);
        QFETCH(QString, field);
        keepHealthProfile("30001", kept);
        // A refused record, so the rows come from the kept profile alone.
        f.open(raw(R"({"success":0})"));
        YMUIUtil::getInstance().closeView();
        QCOMPARE(f.detailOf(row), shown);
        QVERIFY(f.tapRow(row));
        QVERIFY(f.waitForTop("InputNumViewController"));
        auto* entry = qobject_cast<InputNumViewController*>(f.top());
        QCOMPARE(entry->typeStr(), name);
        // The field carries the row's number; 未测量 gives an empty field.
        QCOMPARE(entry->numTextFiled()->text(), field);
    }

    // A value never measured opens an empty entry: what the person types is all that is sent.
    void labValueIsSavedForThePatientShown() {
        // The fixture's record has a null HbA1c, so the entry opens empty and only the typed 5.2
        // is sent.
        f.open(json(record()));
        QVERIFY(f.tapRow("糖化血红蛋白(%)"));
        QVERIFY(f.waitForTop("InputNumViewController"));
        auto* entry = qobject_cast<InputNumViewController*>(f.top());
        QVERIFY(Ui::type(entry->numTextFiled(), "5.2"));
        f.server.queueReply("POST", InputNumViewController::addPath(), raw(R"({"success":1})"));
        QVERIFY(Ui::tap(Ui::byName(entry->view(), "sureButton")));
        QVERIFY(f.server.waitForRequest("POST", InputNumViewController::addPath()));
        const testserver::RecordedRequest post = f.server.lastRequest("POST", InputNumViewController::addPath());
        QCOMPARE(post.formValue("value"), "5.2");
        // The value is posted for 30001, the patient whose file is shown.
        QCOMPARE(post.formValue("patientId"), "30001");
    }

    void medicationRowOpensTheList_data() {
        QTest::addColumn<testserver::CannedReply>("reply");
        QTest::addColumn<QStringList>("rows");
        // timesPerDay comes as a number 2 in one entry and as a text "1" in the other; the null
        // buyNum must be accepted.
        const QByteArray drugs =
            R"({"success":1,"drugRemind":[{"drugName":"二甲双胍缓释片","timesPerDay":2},)"
            R"({"drugName":"阿司匹林肠溶片","timesPerDay":"1","buyNum":null}]})";
        // Each expected row is its name, a blank, then its detail.
        QTest::newRow("list") << raw(drugs) << QStringList{"二甲双胍缓释片 1天2次", "阿司匹林肠溶片 1天1次"};
        // Without plans the list offers its two fixed rows.
        QTest::newRow("no list") << raw(R"({"success":1,"drugRemind":null})")
                                 << QStringList{"添加我的用药信息 ", "近期不用药 "};
    }
    void medicationRowOpensTheList() {
        QFETCH(testserver::CannedReply, reply);
        QFETCH(QStringList, rows);
        f.open(json(record()));
        f.server.queueReply("GET", drugsAction(), reply);
        QVERIFY(f.tapMedication());
        QCOMPARE(f.server.lastRequest("GET", drugsAction()).queryValue("patientId"), "30001");
        QVERIFY(f.waitForTop("DrugSecondVC"));
        auto* list = qobject_cast<DrugSecondVC*>(f.top());
        QCOMPARE(list->title(), "用药信息");
        QStringList shown;
        // Rows are read from section 0 only.
        for (int r = 0; r < list->tableView()->numberOfRowsInSection(0); ++r) {
            platform::TableViewCell* c = list->tableView()->cellForRowAtIndexPath({0, r});
            shown.append(c->textLabel()->text() + " " + c->detailTextLabel()->text());
        }
        QCOMPARE(shown, rows);
    }

    // A failed, refused or malformed answer is told and opens nothing: an empty list would read as no plans.
    void failedMedicationRequestOpensNothing_data() {
        QTest::addColumn<testserver::CannedReply>("reply");
        QTest::addColumn<QString>("toast");
        // A 503 counts as a network failure.
        QTest::newRow("server error") << testserver::CannedReply::json("{}", 503) << YMUIUtil::networkFailureText();
        // success 0 is refused even though a list came with it.
        QTest::newRow("refused") << raw(R"({"success":0,"drugRemind":[{"drugName":"x"}]})")
                                 << YMUIUtil::refusalText();
        // drugRemind given as an object instead of a list is treated as refused.
        QTest::newRow("list of another type") << raw(R"({"success":1,"drugRemind":{"drugName":"x"}})")
                                              << YMUIUtil::refusalText();
    }
    void failedMedicationRequestOpensNothing() {
        QFETCH(testserver::CannedReply, reply);
        QFETCH(QString, toast);
        f.open(json(record()));
        f.server.queueReply("GET", drugsAction(), reply);
        QVERIFY(f.tapMedication());
        QVERIFY(Ui::waitFor([&] { return Ui::toastText() == toast; }));
        // The health file screen stays on top: no list was pushed.
        QCOMPARE(f.top(), f.screen.data());
    }

    void backButtonGoesBack() {
        f.open(json(record()));
        QVERIFY(Ui::tap(Ui::byName(f.window.get(), "navBackButton")));
        // Back pops the health file, leaving one controller on the stack.
        QVERIFY(Ui::waitFor([&] { return f.nav->viewControllers().size() == 1; }));
    }
};

QTEST_MAIN(SideHealthFileTest)
#include "tst_side_health_file.moc"
