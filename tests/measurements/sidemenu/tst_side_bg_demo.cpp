// The demo server keeps a glucose reading entered in the side menu and answers it back in the side menu's
// history, and refuses an upload it cannot read.
#include "measurements/sidemenu/AddBGResultVC.h"
#include "measurements/sidemenu/AddBloodGlucoseVC.h"
#include "platform/Button.h"
#include "platform/TextField.h"
#include "platform/widgets/PickerView.h"
#include "tests/measurements/sidemenu/GlucoseMenuFixture.h"
#include "testserver/demo/DemoRoutes.h"
#include "testserver/demo/DemoState.h"
#include "testserver/demo/ReadingEntryRoutes.h"
#include "testserver/demo/ReadingRoutes.h"

#include <QJsonArray>
#include <QJsonDocument>

using testsupport::Ui;
using Row = AddBloodGlucoseVC::Row;

namespace {
// The current time of every case; the date and time fields, chosen without turning a wheel, come
// out as this time, "2015-09-09T16:16:16".
const QDateTime kNow(QDate(2015, 9, 9), QTime(16, 16, 16), QTimeZone("Asia/Shanghai"));

// Builds an upload body holding one reading for the given patient, time and stage, with the value
// given as the text "6.5" and an empty imei.
QString upload(const QString& patientId, const QString& time, const QString& stage) {
    const QJsonObject reading{{"acquisitionTime", time}, {"bloodsugar", "6.5"}, {"stage", stage}, {"imei", ""}};
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"patientId", patientId}, {"BGs", QJsonArray{reading}}}).toJson());
}
} // namespace

class SideGlucoseDemoTest : public QObject {
    Q_OBJECT
    sidemenutest::GlucoseMenuFixture f;
    testserver::demo::DemoState state;
    testserver::demo::DemoRoutes routes;

    // Asks the demo routes directly, without the server. It returns an empty object when no route
    // answers or the body is not a JSON object.
    QJsonObject answer(const QString& action, const testserver::KeyValueList& query) {
        testserver::RecordedRequest request;
        request.method = "GET";
        request.path = testserver::TestServer::normalizePath(action);
        request.query = query;
        const auto reply = routes.dispatch(request);
        return reply ? QJsonDocument::fromJson(reply->body).object() : QJsonObject();
    }

    // The BGs array of the synBGs answer for that patient, or an empty array when there is none.
    QJsonArray history(const QString& patientId) {
        return answer("action=synBGs", {{"patientId", patientId}}).value("BGs").toArray();
    }

    // Taps the row's field and, when a title is given and the input is a picker, turns the wheel
    // to that title. It then taps the toolbar's done button, and is true only if both taps land.
    bool choose(AddBloodGlucoseVC* screen, Row row, const QString& title = {}) {
        if (!Ui::tap(screen->field(row)))
            return false;
        if (auto* wheel = qobject_cast<platform::PickerView*>(screen->inputView(row)); wheel && !title.isEmpty())
            wheel->turnToRow(int(wheel->titles().indexOf(title)));
        return Ui::tapText(f.window.get(), QStringLiteral("完成"));
    }

private slots:
    // Both route sets are installed on the same state, so an upload is seen by the later history
    // query. The server's handler sends every request to that same dispatcher.
    void initTestCase() {
        f.startSuite();
        testserver::demo::ReadingEntryRoutes::install(routes, state);
        testserver::demo::ReadingRoutes::install(routes, state);
        f.server.setHandler([this](const testserver::RecordedRequest& r) { return routes.dispatch(r); });
    }
    // Each case acts for patient "20003" instead of the fixture's default.
    void init() { f.startCase("20003", kNow); }
    void cleanup() { f.endCase(); }

    // Date and time are taken as preset, and the period and a value of 6.5 are chosen from their
    // wheels. The history must then hold exactly one more entry, with stage 3, level 2 and the
    // preset time, and the result screen shows the GB_level_nor picture.
    void anEnteredReadingJoinsTheHistory() {
        const qsizetype before = history("20003").size();
        auto* screen = new AddBloodGlucoseVC(f.patient());
        f.push(screen);
        QVERIFY(choose(screen, Row::DateRow) && choose(screen, Row::TimeRow));
        QVERIFY(choose(screen, Row::PeriodRow, "餐后") && choose(screen, Row::ValueRow, "6.5"));
        QVERIFY(Ui::tap(screen->sureButton()));
        QVERIFY(f.waitForTop("AddBGResultVC"));
        QCOMPARE(qobject_cast<AddBGResultVC*>(f.top())->statusPictureName(), QString("GB_level_nor"));
        const QJsonArray after = history("20003");
        QCOMPARE(after.size(), before + 1);
        QVERIFY(after.contains(QJsonObject{
            {"acquisitionTime", "2015-09-09T16:16:16"}, {"bloodsugar", 6.5}, {"stage", 3}, {"level", 2}}));
    }

    void refusesWhatItCannotRead_data() {
        QTest::addColumn<QString>("upload");
        // Each body lacks something the demo needs: a patient id, a stage other than "0", a
        // readable time, or JSON at all.
        QTest::newRow("no patient") << upload("", "2015-9-9T16:16:16", "3");
        QTest::newRow("no stage") << upload("20003", "2015-9-9T16:16:16", "0");
        QTest::newRow("no time") << upload("20003", "T", "3");
        QTest::newRow("not JSON") << "BGs";
    }
    void refusesWhatItCannotRead() {
        QFETCH(QString, upload);
        const qsizetype before = history("20003").size();
        // A refusal answers success 0 and leaves the history's size unchanged.
        QCOMPARE(answer("action=uploadBGs", {{"BGs", upload}}).value("success").toInt(), 0);
        QCOMPARE(history("20003").size(), before);
    }
};

QTEST_MAIN(SideGlucoseDemoTest)
#include "tst_side_bg_demo.moc"
