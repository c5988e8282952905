/*
 * Checks how UseDrugModel::fromPlan turns one plan item, a QVariantMap, into the model's text
 * fields, and how the indexed intake accessors line up with the numbered remind-time and pills
 * fields. One case feeds a hand-built map. A data-driven case first parses JSON through
 * JsonReader, so missing, null, numeric, textual and container values reach fromPlan as that
 * reader's variant types. The last case writes through setRemindTime and setPillsPerTime, then
 * reads back indexes inside and outside the five intakes.
 */
#include "core/JsonReader.h"
#include "medication/plans/UseDrugModel.h"

#include <QtTest>

class UseDrugModelTest : public QObject {
    Q_OBJECT

private slots:
    void readsAPlanItem();
    void textsOfReplyValues_data();
    void textsOfReplyValues();
    void intakesOutsideTheFiveAreEmpty();
};

void UseDrugModelTest::readsAPlanItem() {
    // Numbers go in as ints and a double and come back as decimal text, e.g. 30 gives "30" and 1.5
    // gives "1.5"; intakes 0 and 1 each carry a time and a pill count.
    const QVariantMap item{{"drugName", "阿司匹林"}, {"buyNum", 30},         {"timesPerDay", 2},
                           {"patientDrugId", "77"},  {"drugImgUrl", "a.png"}, {"drugType", 1},
                           {"productPlace", "某厂"}, {"spec", "100mg"},       {"remindTime0", "08:00:00"},
                           {"pillsPerTime0", 1.5},   {"remindTime1", "20:00:00"}, {"pillsPerTime1", 2},
                           {"isRemind", 0},          {"fromType", 2},         {"leftCount", 10},
                           {"totalCount", 60}};
    const UseDrugModel m = UseDrugModel::fromPlan(item);
    QCOMPARE(m.drugNameM, QStringLiteral("阿司匹林"));
    QCOMPARE(m.buyNumM, QStringLiteral("30"));
    QCOMPARE(m.timesPerDayM, QStringLiteral("2"));
    QCOMPARE(m.idM, QStringLiteral("77"));
    QCOMPARE(m.drugUrlM, QStringLiteral("a.png"));
    QCOMPARE(m.drugTypeM, QStringLiteral("1"));
    QCOMPARE(m.productPlaceM, QStringLiteral("某厂"));
    QCOMPARE(m.specM, QStringLiteral("100mg"));
    // The indexed accessor for intake 0 reads the same fields as the numbered members, which the
    // next lines check directly for intake 1.
    QCOMPARE(m.remindTime(0), QStringLiteral("08:00:00"));
    QCOMPARE(m.pillsPerTime(0), QStringLiteral("1.5"));
    QCOMPARE(m.remindTime1M, QStringLiteral("20:00:00"));
    QCOMPARE(m.pillsPerTime1M, QStringLiteral("2"));
    QCOMPARE(m.isRemindM, QStringLiteral("0"));
    QCOMPARE(m.fromTypeM, QStringLiteral("2"));
    QCOMPARE(m.leftCountM, QStringLiteral("10"));
    QCOMPARE(m.totalCountM, QStringLiteral("60"));
    // Not on this road.
    QVERIFY(m.createDateM.isEmpty());
    // Keys fromPlan does not fill stay empty even though the model has fields for them.
    QVERIFY(m.updateDateM.isEmpty());
    QVERIFY(m.drugNoM.isEmpty());
}

void UseDrugModelTest::textsOfReplyValues_data() {
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<QString>("buyNum");
    QTest::addColumn<QString>("pills3");
    QTest::addColumn<QString>("time2");

    QTest::newRow("missing keys are empty, not (null)") << QByteArray("{}") << "" << "" << "";
    QTest::newRow("nulls are empty, not <null>")
        << QByteArray("{\"buyNum\":null,\"pillsPerTime3\":null,\"remindTime2\":null}") << "" << "" << "";
    QTest::newRow("numbers in decimal")
        << QByteArray("{\"buyNum\":30,\"pillsPerTime3\":0.5,\"remindTime2\":\"12:30:00\"}") << "30" << "0.5"
        << "12:30:00";
    QTest::newRow("texts as they stand")
        << QByteArray("{\"buyNum\":\"30盒\",\"pillsPerTime3\":\"1/2\",\"remindTime2\":\"\"}") << "30盒" << "1/2" << "";
    // Arrays and objects yield empty text, while a JSON boolean becomes "true".
    QTest::newRow("containers are no text")
        << QByteArray("{\"buyNum\":[1],\"pillsPerTime3\":{\"a\":1},\"remindTime2\":true}") << "" << "" << "true";
}

void UseDrugModelTest::textsOfReplyValues() {
    QFETCH(QByteArray, item);
    QFETCH(QString, buyNum);
    QFETCH(QString, pills3);
    QFETCH(QString, time2);
    // The parse must succeed, so a failing row points at fromPlan rather than at the reader.
    const JsonReader::Result parsed = JsonReader::read(item);
    QVERIFY(parsed.ok);
    const UseDrugModel m = UseDrugModel::fromPlan(parsed.value.toMap());
    QCOMPARE(m.buyNumM, buyNum);
    QCOMPARE(m.pillsPerTime3M, pills3);
    QCOMPARE(m.remindTime2M, time2);
}

// Intakes run from index 0 to 4, so index 4 is the last one that can be written and read back.
void UseDrugModelTest::intakesOutsideTheFiveAreEmpty() {
    UseDrugModel m;
    m.setRemindTime(4, QStringLiteral("21:00:00"));
    // Index 5 lies past the fifth intake, and nothing is readable there afterwards.
    m.setRemindTime(5, QStringLiteral("22:00:00"));
    m.setPillsPerTime(-1, QStringLiteral("9"));
    QCOMPARE(m.remindTime4M, QStringLiteral("21:00:00"));
    QVERIFY(m.remindTime(5).isEmpty());
    QVERIFY(m.pillsPerTime(-1).isEmpty());
}

QTEST_GUILESS_MAIN(UseDrugModelTest)
#include "tst_use_drug_model.moc"
