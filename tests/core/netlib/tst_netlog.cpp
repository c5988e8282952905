// What the server client writes to the log of a person's data, on a screen's road and the background one: at
// the default rules only methods, paths and statuses; reply bodies and the queries that carry readings only
// when the person turns the personal-data category on, masked all the same; and a request that times out
// reads nothing from its closed reply.
#include "core/AppSettings.h"
#include "core/YMNetDataUtil.h"
#include "core/YMNetLib.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/Ui.h"
#include "testserver/TestServer.h"

#include <QLoggingCategory>
#include <QtTest>

using testserver::CannedReply;
using testsupport::Ui;

namespace {

class Receiver : public QObject, public YMNetLibDelegate {
public:
    int answers = 0;
    void NetDoOverSuccess(QVariant, const NetRequest&) override { ++answers; }
    void NetDoOverFaild(const QVariantMap&, const NetRequest&) override { ++answers; }
};

QStringList g_lines;
void capture(QtMsgType, const QMessageLogContext&, const QString& message) {
    g_lines.append(message);
}

// Every line logged while it lives, the given rules in force.
class LogCapture {
public:
    explicit LogCapture(const QString& rules) {
        g_lines.clear();
        QLoggingCategory::setFilterRules(rules);
        m_previous = qInstallMessageHandler(capture);
    }
    ~LogCapture() {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    QString all() const { return g_lines.join(QLatin1Char('\n')); }

private:
    QtMessageHandler m_previous = nullptr;
};

// A reading as the side menu sends it, in the action's query.
const QString kReading = QStringLiteral(R"({"patientId":"pt20001x","systolic":"187","diastolic":"123"})");
const QByteArray kReply =
    R"({"success":1,"BPs":[{"highPressure":"176","lowPressure":"109"}],"token":"tok-9"})";
// The meal energy, asked on the background road.
const QByteArray kEnergy = R"({"success":1,"energy":1357.5,"type":"03"})";

} // namespace

class NetLogTest : public QObject {
    Q_OBJECT

    testserver::TestServer server;

private slots:
    void initTestCase() {
        testsupport::TestEnvironment::initSuite();
        QVERIFY(server.listen());
    }
    void cleanupTestCase() { AppSettings::instance().setRequestTimeoutMs(0); }
    void init() {
        testsupport::TestEnvironment::resetCase();
        AppSettings::instance().setRequestTimeoutMs(0);
        testsupport::TestEnvironment::pointAt(server);
        server.clearRequests();
        server.clearReplies();
    }

    void personalDataReachesTheLogOnlyWhenTurnedOn_data() {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<bool>("personal");
        QTest::newRow("default rules") << QString() << false;
        QTest::newRow("every info line on") << "*.info=true" << false;
        QTest::newRow("personal data on") << "mdv.personal.debug=true" << true;
    }
    void personalDataReachesTheLogOnlyWhenTurnedOn() {
        QFETCH(QString, rules);
        QFETCH(bool, personal);
        server.queueReply("GET", "action=bp/upload", CannedReply::json(kReply));
        server.queueReply("GET", "bloodPressure/list", CannedReply::json(kReply));
        server.queueReply("GET", "nes2/mealEnergy", CannedReply::json(kEnergy));
        Receiver receiver;
        QString all;
        {
            const LogCapture log(rules);
            YMNetLib::getInstance().getInBackground(
                YMNetLib::restUrl(QStringLiteral("nes2/mealEnergy?"),
                                  {{QStringLiteral("patientId"), QStringLiteral("pt20001z")}}, true),
                &receiver, [&receiver](const BackgroundAnswer&) { ++receiver.answers; });
            YMNetLib::getInstance().connectWithActionWithParam(
                YMNetDataUtil::formateSysHeadWithAction(QStringLiteral("action=bp/upload")) +
                    YMNetDataUtil::formateQuery({{QStringLiteral("BPs"), kReading}}),
                {}, &receiver);
            YMNetLib::getInstance().connectWithAction(
                QStringLiteral("bloodPressure/list?"), QStringLiteral("GET"),
                {{QStringLiteral("patientId"), QStringLiteral("pt20001y")}}, {}, &receiver);
            QVERIFY(Ui::waitFor([&] { return receiver.answers == 3; }));
            all = log.all();
        }
        // Always: what was asked and how it was answered.
        QVERIFY2(all.contains(QStringLiteral("action=bp/upload")), qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("bloodPressure/list")), qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("nes2/mealEnergy")), qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("answered 200 GET")), qPrintable(all));
        // The reading sent, the readings and the meal energy answered and whose they are, only when turned on.
        for (const QString& data : {QStringLiteral("systolic"), QStringLiteral("pt20001x"),
                                    QStringLiteral(R"("highPressure":"176")"), QStringLiteral("pt20001y"),
                                    QStringLiteral("1357.5"), QStringLiteral("pt20001z")})
            QVERIFY2(all.contains(data) == personal, qPrintable(data + QStringLiteral(" in:\n") + all));
        QVERIFY2(!all.contains(QStringLiteral("tok-9")), qPrintable(all));
    }

    // The transfer the time limit ends is closed: reading it would only say so in the log.
    void aTimedOutRequestReadsNothingFromItsClosedReply_data() {
        QTest::addColumn<bool>("actionRoad");
        QTest::newRow("rest") << false;
        QTest::newRow("action") << true;
    }
    void aTimedOutRequestReadsNothingFromItsClosedReply() {
        QFETCH(bool, actionRoad);
        AppSettings::instance().setRequestTimeoutMs(300);
        const CannedReply silent{200, "application/json", R"({"success":1})", 3600 * 1000};
        Receiver receiver;
        QString all;
        {
            const LogCapture log{QString()};
            if (actionRoad) {
                server.queueReply("GET", "action=probe", silent);
                YMNetLib::getInstance().connectWithActionWithParam(QStringLiteral("action=probe?x=1"), {},
                                                                   &receiver);
            } else {
                server.queueReply("GET", "probe", silent);
                YMNetLib::getInstance().connectWithAction(QStringLiteral("probe?"), QStringLiteral("GET"), {},
                                                          {}, &receiver);
            }
            QVERIFY(Ui::waitFor([&] { return receiver.answers == 1; }));
            all = log.all();
        }
        QVERIFY2(all.contains(QStringLiteral("no answer within 300 ms")), qPrintable(all));
        QVERIFY2(!all.contains(QStringLiteral("device not open")), qPrintable(all));
    }
};

QTEST_MAIN(NetLogTest)
#include "tst_netlog.moc"
