// The reading records as the server sends them, their class codes and the two list requests.
#include "measurements/readings/ReadingCodes.h"
#include "measurements/readings/Readings.h"

#include "core/JsonReader.h"
#include "core/YMNetLib.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/Ui.h"
#include "testserver/TestServer.h"

#include <QDateTime>
#include <QtTest>

using testsupport::Ui;

namespace {

// Only the value of JsonReader's result is kept.
QVariant parse(const QByteArray& json) { return JsonReader::read(json).value; }

// Only the success callback is overridden. A failed request leaves answered empty, and the wait on
// it times out.
class Recorder : public QObject, public YMNetLibDelegate {
public:
    void NetDoOverSuccess(QVariant, const NetRequest& request) override { answered << request.path; }
    QStringList answered;
};

} // namespace

// The server listens once for the suite. Each case clears queued replies and recorded requests, so
// lastRequest sees only that case's traffic.
class ReadingsTest : public QObject {
    Q_OBJECT
    testserver::TestServer server;

private slots:
    void initTestCase() {
        testsupport::TestEnvironment::initSuite();
        QVERIFY(server.listen());
    }
    void init() {
        testsupport::TestEnvironment::resetCase();
        testsupport::TestEnvironment::pointAt(server);
        server.clearReplies();
        server.clearRequests();
    }

    // Levels 1 to 4 each map to their own picture. Level 5 and every other value, including the 0
    // a missing level reads as and negatives, give the low picture "xy_di".
    void levelPictures_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("picture");
        QTest::newRow("normal") << 1 << "xy_zc";
        QTest::newRow("grade 1") << 2 << "xy_1ji";
        QTest::newRow("grade 2") << 3 << "xy_2ji";
        QTest::newRow("grade 3") << 4 << "xy_3ji";
        QTest::newRow("low") << 5 << "xy_di";
        QTest::newRow("unknown 9") << 9 << "xy_di";
        QTest::newRow("missing reads 0") << 0 << "xy_di";
        QTest::newRow("negative") << -1 << "xy_di";
    }
    void levelPictures() {
        QFETCH(int, level);
        QFETCH(QString, picture);
        QCOMPARE(ReadingCodes::levelPicture(level), picture);
    }

    // Status codes map in a different order from levels: 1 gives "xy_3ji" and 3 gives "xy_1ji".
    // Any value outside 1 to 3, such as 0 or 5, falls to "xy_2ji".
    void statusPictures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("picture");
        QTest::newRow("low") << 1 << "xy_3ji";
        QTest::newRow("normal") << 2 << "xy_zc";
        QTest::newRow("high") << 3 << "xy_1ji";
        QTest::newRow("very high") << 4 << "xy_2ji";
        QTest::newRow("unknown 0") << 0 << "xy_2ji";
        QTest::newRow("unknown 5") << 5 << "xy_2ji";
    }
    void statusPictures() {
        QFETCH(int, status);
        QFETCH(QString, picture);
        QCOMPARE(ReadingCodes::statusPicture(status), picture);
    }

    // Only stages 1 to 4 count as stages. Any other value has empty text and a value label without
    // a stage prefix.
    void stages_data() {
        QTest::addColumn<int>("stage");
        QTest::addColumn<bool>("isStage");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("valueLabel");
        QTest::newRow("on waking") << 1 << true << "早起" << "早起血糖值(mmol/L)";
        QTest::newRow("before a meal") << 2 << true << "餐前" << "餐前血糖值(mmol/L)";
        QTest::newRow("after a meal") << 3 << true << "餐后" << "餐后血糖值(mmol/L)";
        QTest::newRow("before sleep") << 4 << true << "睡前" << "睡前血糖值(mmol/L)";
        QTest::newRow("none 0") << 0 << false << "" << "血糖值(mmol/L)";
        QTest::newRow("none 5") << 5 << false << "" << "血糖值(mmol/L)";
    }
    void stages() {
        QFETCH(int, stage);
        QFETCH(bool, isStage);
        QFETCH(QString, text);
        QFETCH(QString, valueLabel);
        QCOMPARE(ReadingCodes::isStage(stage), isStage);
        QCOMPARE(ReadingCodes::stageText(stage), text);
        QCOMPARE(ReadingCodes::stageValueLabel(stage), valueLabel);
    }

    // The shown column joins wholeText of systolic, diastolic and heart rate with the level
    // number, separated by slashes.
    void bloodPressureElements_data() {
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<QString>("shown"); // systolic/diastolic/heart rate/level
        QTest::addColumn<bool>("measured");
        QTest::newRow("numbers") << QByteArray(R"({"systolic":121,"diastolic":79,"heartRate":70,"level":1})")
                                 << "121/79/70/1" << true;
        // Decimal texts are cut rather than rounded: "135.6" shows as 135 and "66.9" as 66. The
        // level text "2" reads as 2.
        QTest::newRow("decimal texts") << QByteArray(R"({"systolic":"135.6","diastolic":"88","heartRate":"66.9","level":"2"})")
                                       << "135/88/66/2" << true;
        QTest::newRow("missing values") << QByteArray(R"({"level":3})") << "0/0/0/3" << false;
        // Null, words, arrays and maps all read as 0, and the entry counts as unmeasured.
        QTest::newRow("nulls and words") << QByteArray(R"({"systolic":null,"diastolic":"high","heartRate":[],"level":{}})")
                                         << "0/0/0/0" << false;
        // A systolic of 0 leaves the entry unmeasured even with a diastolic of 80.
        QTest::newRow("systolic 0") << QByteArray(R"({"systolic":0,"diastolic":80})") << "0/80/0/0" << false;
        // There is no upper bound here, so 400 still counts as measured.
        QTest::newRow("systolic 400") << QByteArray(R"({"systolic":400,"diastolic":80})") << "400/80/0/0" << true;
        // 1e300 is shown as 1000000000, so wholeText tops out at that figure.
        QTest::newRow("huge") << QByteArray(R"({"systolic":1e300,"diastolic":80})") << "1000000000/80/0/0" << true;
        // A top level that is not a map reads as all zeros.
        QTest::newRow("not a map") << QByteArray(R"([1])") << "0/0/0/0" << false;
    }
    void bloodPressureElements() {
        QFETCH(QByteArray, element);
        QFETCH(QString, shown);
        QFETCH(bool, measured);
        const QVariant value = parse(element);
        const BloodPressureReading r = BloodPressureReading::fromElement(value);
        QCOMPARE(QStringList({Readings::wholeText(r.systolic), Readings::wholeText(r.diastolic),
                              Readings::wholeText(r.heartRate), QString::number(r.level)})
                     .join('/'),
                 shown);
        QCOMPARE(r.measured, measured);
    }

    // glucoseText keeps one decimal: "6.18" becomes "6.2" and 7 becomes "7.0". A stage given as
    // the text "3" reads as 3, and a missing or null status reads as 0.
    void glucoseElements_data() {
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("stage");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("measured");
        QTest::newRow("text 6.18") << QByteArray(R"({"bloodsugar":"6.18","stage":2,"status":2})") << "6.2" << 2 << 2 << true;
        QTest::newRow("number 7") << QByteArray(R"({"bloodsugar":7,"stage":"3","status":3})") << "7.0" << 3 << 3 << true;
        QTest::newRow("missing") << QByteArray(R"({"stage":1})") << "0.0" << 1 << 0 << false;
        QTest::newRow("null") << QByteArray(R"({"bloodsugar":null,"stage":null,"status":null})") << "0.0" << 0 << 0 << false;
    }
    void glucoseElements() {
        QFETCH(QByteArray, element);
        QFETCH(QString, value);
        QFETCH(int, stage);
        QFETCH(int, status);
        QFETCH(bool, measured);
        const GlucoseReading r = GlucoseReading::fromElement(parse(element));
        QCOMPARE(Readings::glucoseText(r.bloodsugar), value);
        QCOMPARE(r.stage, stage);
        QCOMPARE(r.status, status);
        QCOMPARE(r.measured, measured);
    }

    // Lists are taken only on success and as lists; an entry without its figures is left out, and said so.
    void listsAreTakenOnlyOnSuccessAndAsLists_data() {
        QTest::addColumn<QByteArray>("reply");
        // When nothing is taken, the check is that bloodPressureRows returns no value.
        QTest::addColumn<int>("count"); // -1: not taken
        QTest::addColumn<bool>("leftOut");
        // Systolic values 1, 2 and 3 let the loop check that the order is kept.
        QTest::newRow("three in order")
            << QByteArray(R"({"success":1,"patientBpList":[{"systolic":1,"diastolic":1},{"systolic":2,"diastolic":1},{"systolic":3,"diastolic":1}]})")
            << 3 << false;
        QTest::newRow("empty") << QByteArray(R"({"success":1,"patientBpList":[]})") << 0 << false;
        // A missing or null list is taken as an empty list, not refused.
        QTest::newRow("missing list") << QByteArray(R"({"success":1})") << 0 << false;
        QTest::newRow("null list") << QByteArray(R"({"success":1,"patientBpList":null})") << 0 << false;
        // Both all-null entries are dropped, so no rows remain and leftOut is set.
        QTest::newRow("every field null")
            << QByteArray(R"({"success":1,"patientBpList":[{"acquisitionTime":null,"systolic":null,"diastolic":null,"heartRate":null,"level":null},{"acquisitionTime":null,"systolic":null,"diastolic":null,"heartRate":null,"level":null}]})")
            << 0 << true;
        // Of eight entries, three are kept: 1/1, 2/1 and 3 with diastolic "1". The entries with
        // "x", a missing diastolic, the bare 5, "nan" and a systolic of 0 are dropped.
        QTest::newRow("unreadable among readable")
            << QByteArray(R"({"success":1,"patientBpList":[{"systolic":1,"diastolic":1},{"systolic":"x","diastolic":80},{"systolic":120},5,{"systolic":"nan","diastolic":80},{"systolic":2,"diastolic":1},{"systolic":0,"diastolic":80},{"systolic":3,"diastolic":"1"}]})")
            << 3 << true;
        // Another type where the list belongs is an answer not understood, never an empty list.
        QTest::newRow("list a text") << QByteArray(R"({"success":"1","patientBpList":"x"})") << -1 << false;
        QTest::newRow("list a dictionary") << QByteArray(R"({"success":1,"patientBpList":{"systolic":1}})") << -1 << false;
        QTest::newRow("list a number") << QByteArray(R"({"success":1,"patientBpList":0})") << -1 << false;
        // Success 0 refuses the reply even though a list is present, and so does a missing success
        // field.
        QTest::newRow("no data") << QByteArray(R"({"success":0,"error":4230,"patientBpList":[{}]})") << -1 << false;
        QTest::newRow("no success") << QByteArray(R"({"patientBpList":[{}]})") << -1 << false;
    }
    void listsAreTakenOnlyOnSuccessAndAsLists() {
        QFETCH(QByteArray, reply);
        QFETCH(int, count);
        QFETCH(bool, leftOut);
        // rows holds the accepted elements; bloodPressureList then turns them into readings.
        const std::optional<IdentifiedRows> rows = Readings::bloodPressureRows(parse(reply));
        QCOMPARE(rows.has_value(), count >= 0);
        if (rows) {
            QCOMPARE(rows->leftOut, leftOut);
            const QList<BloodPressureReading> list = Readings::bloodPressureList(rows->rows);
            QCOMPARE(list.size(), count);
            for (int i = 0; i < count; ++i)
                QCOMPARE(list.at(i).systolic, i + 1);
        }
        // glucoseRows on an empty QVariant yields nothing. This is checked in every row of the
        // table.
        QVERIFY(!Readings::glucoseRows(QVariant()).has_value());
    }

    // Of four entries, two are kept: 5.1 and the text "9". The null value and the missing value
    // are dropped, and stage 5 is kept as given.
    void glucoseListKeepsTheMeasuredEntries() {
        const auto rows = Readings::glucoseRows(parse(
            R"({"success":1,"patientBsList":[{"bloodsugar":5.1,"stage":1},{"bloodsugar":null,"stage":2},{"bloodsugar":"9","stage":5},{"stage":3}]})"));
        QVERIFY(rows);
        QVERIFY(rows->leftOut);
        const QList<GlucoseReading> list = Readings::glucoseList(rows->rows);
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(1).stage, 5);
        QCOMPARE(Readings::glucoseText(list.at(1).bloodsugar), "9.0");
    }

    // monthDay cuts characters at fixed positions. "20150908161616" yields "90/16" from characters
    // 5–6 and 8–9, and a text as short as "2015-09" yields empty. Only the full date-and-time form
    // parses.
    void timeTexts_data() {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("monthDay");
        QTest::addColumn<bool>("parses");
        QTest::newRow("full") << "2015-09-08 16:16:16" << "09/08" << true;
        QTest::newRow("date only") << "2015-09-08" << "09/08" << false;
        QTest::newRow("short") << "2015-09" << "" << false;
        QTest::newRow("empty") << "" << "" << false;
        QTest::newRow("other form is cut all the same") << "20150908161616" << "90/16" << false;
    }
    void timeTexts() {
        QFETCH(QString, time);
        QFETCH(QString, monthDay);
        QFETCH(bool, parses);
        QCOMPARE(Readings::monthDay(time), monthDay);
        QCOMPARE(Readings::acquisitionDateTime(time).isValid(), parses);
    }

    void requestsAskForThePatientsWholeList_data() {
        QTest::addColumn<bool>("glucose");
        QTest::addColumn<QString>("path");
        QTest::newRow("blood pressure") << false << QString(Readings::kBloodPressurePath);
        QTest::newRow("glucose") << true << QString(Readings::kGlucosePath);
    }
    void requestsAskForThePatientsWholeList() {
        QFETCH(bool, glucose);
        QFETCH(QString, path);
        // The reply carries only success and no list.
        server.queueReply("GET", path, testserver::CannedReply::json(R"({"success":1})"));
        Recorder recorder;
        if (glucose)
            Readings::requestGlucoseList("20003", &recorder);
        else
            Readings::requestBloodPressureList("20003", &recorder);
        QVERIFY(Ui::waitFor([&] { return !recorder.answered.isEmpty(); }));
        // Exactly one success callback arrived, and it came for the requested path.
        QCOMPARE(recorder.answered, QStringList{path});
        const auto request = server.lastRequest("GET", path);
        // The request names the patient through the patientId query value.
        QCOMPARE(request.queryValue("patientId"), "20003");
    }
};

// QTEST_MAIN supplies main() for this test class.
QTEST_MAIN(ReadingsTest)
#include "tst_readings.moc"
