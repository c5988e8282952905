// The server client against the loopback peer: the URLs and bodies of both roads, escaping, reply
// handling for every shape of reply, delivery to the right receiver, the progress view and the logs.
#include "core/AppSettings.h"
#include "core/Tool.h"
#include "core/YMNetLib.h"
#include "core/YMUIUtil.h"
#include "platform/Application.h"
#include "platform/Reachability.h"
#include "platform/Window.h"
#include "testserver/TestServer.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/Ui.h"

#include <QJsonDocument>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

// Lets CannedReply serve as a QTest data column.
Q_DECLARE_METATYPE(testserver::CannedReply)

using testserver::CannedReply;
using testsupport::Ui;

namespace {

// Keeps every callback as an Answer in arrival order; `onSuccess` runs inside the success callback
// so tests can see state at that moment.
class Receiver : public QObject, public YMNetLibDelegate {
public:
    // `success` decides which of `reply` or `error` is filled; `request` is the one the client
    // hands back with the answer.
    struct Answer {
        bool success = false;
        QVariant reply;
        QVariantMap error;
        NetRequest request;
    };
    QList<Answer> answers;
    std::function<void()> onSuccess;

    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override {
        answers.append({true, reply, {}, request});
        if (onSuccess)
            onSuccess();
    }
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override {
        answers.append({false, {}, error, request});
    }
    // True once at least n answers have arrived; false if `Ui::waitFor` gives up first.
    bool waitForAnswers(int n) { return Ui::waitFor([&] { return answers.size() >= n; }); }
};

// Keeps what it is handed, then cleans it as the screens do.
class CleaningScreen : public QObject, public YMNetLibDelegate {
public:
    QVariant handed;
    QVariant cleaned;
    QVariant handedAfterCleaning;
    // Nothing but the screen's own reply holds the tree: cleaning it in place then copies nothing.
    bool ownedAlone = false;
    void NetDoOverSuccess(QVariant reply, const NetRequest&) override {
        // Read before the reply is copied into `handed`, because that copy would share the map
        // data and make `isDetached()` false. The cast assumes the reply holds a map.
        ownedAlone = static_cast<const QVariantMap*>(reply.constData())->isDetached();
        handed = reply;
        // `cleaned` is compared with `handedAfterCleaning` to show that `changeType` leaves its
        // argument as handed.
        cleaned = Tool::changeType(reply);
        handedAfterCleaning = reply;
    }
};

// Follows `list[0].drugUrl` and is true only for a JSON null; a missing key gives an invalid type
// and so false.
bool holdsNull(const QVariant& reply) {
    const QVariantMap entry = reply.toMap().value("list").toList().value(0).toMap();
    return entry.value("drugUrl").typeId() == QMetaType::Nullptr;
}

QStringList g_logLines;
// Keeps every message whatever its type; tests clear the list before installing the handler and
// restore the previous handler themselves.
void captureLog(QtMsgType, const QMessageLogContext&, const QString& msg) { g_logLines.append(msg); }

// A peer that takes every connection and answers each with a plain HTTP error, whatever arrives: to a
// client speaking TLS that is a failed handshake.
class PlainPeer : public QTcpServer {
public:
    // Each `readyRead` drains what arrived and writes a plain 400 reply. Accepted sockets are
    // children of the server, so they go with it.
    PlainPeer() {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    socket->readAll();
                    socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
                });
            }
        });
    }
};

} // namespace

class NetLibTest : public QObject {
    Q_OBJECT

    testserver::TestServer server;
    // Raw pointer, deleted in `cleanupTestCase`.
    platform::Window* window = nullptr;

    // Queues the reply to one probe request and sends that request on the action road or the REST road.
    void sendProbe(bool actionRoad, const CannedReply& reply, YMNetLibDelegate* receiver) {
        // The action road sends a ready "action=probe" query with x=1; the REST road sends GET
        // "probe?". Both queue the reply under a path fragment the request contains.
        if (actionRoad) {
            server.queueReply("GET", "action=probe", reply);
            YMNetLib::getInstance().connectWithActionWithParam("action=probe?x=1", {}, receiver);
        } else {
            server.queueReply("GET", "probe", reply);
            YMNetLib::getInstance().connectWithAction("probe?", "GET", {}, {}, receiver);
        }
    }

private slots:
    void initTestCase() {
        testsupport::TestEnvironment::initSuite();
        QVERIFY(server.listen());
        window = new platform::Window(QRect(0, 0, 320, 568));
        window->makeKeyAndVisible();
    }
    void cleanupTestCase() {
        // Restores the timeout for later suites. Zero stands for the default: after `init` sets
        // it, `requestTimeoutMs()` reads 60000.
        AppSettings::instance().setRequestTimeoutMs(0);
        delete window;
    }
    // Clears both recorded requests and queued replies, so `lastRequest` and the reply queue
    // reflect this case alone.
    void init() {
        testsupport::TestEnvironment::resetCase();
        AppSettings::instance().setRequestTimeoutMs(0);
        testsupport::TestEnvironment::pointAt(server);
        platform::Application::shared().setKeyWindow(window);
        server.clearRequests();
        server.clearReplies();
    }

    // Values hold separators and percent signs; "%41%" must arrive as that literal text, not be
    // decoded. Order across several pairs must be kept.
    void restQueryIsEncodedPairByPair_data() {
        QTest::addColumn<QueryItems>("items");
        QTest::newRow("plain") << QueryItems{{"userId", "7"}};
        QTest::newRow("space and Chinese") << QueryItems{{"name", "王 建国"}};
        QTest::newRow("separators stay inside the value")
            << QueryItems{{"q", "a&b=c+d?e#f"}, {"next", "%41%"}};
        QTest::newRow("several, order kept") << QueryItems{{"patientId", "20001"}, {"startDate", "20261212"},
                                                           {"endDate", "20261213"}};
    }
    void restQueryIsEncodedPairByPair() {
        QFETCH(QueryItems, items);
        Receiver r;
        server.queueReply("GET", "friends", CannedReply::json(R"({"success":1})"));
        // Goes out as a GET with the given items as the query and an empty body.
        YMNetLib::getInstance().connectWithAction("friends?", "GET", items, {}, &r);
        QVERIFY(r.waitForAnswers(1));
        const auto req = server.lastRequest("GET", "friends");
        // The "?" the caller writes ends the path and is not sent as part of it.
        QCOMPARE(req.path, QStringLiteral("/tovarin/api/friends"));
        // The caller's pairs come first, in order, followed by three common fields, so one pair
        // gives a query of 4 entries.
        QCOMPARE(req.query.size(), items.size() + 3);
        for (int i = 0; i < items.size(); ++i) {
            QCOMPARE(req.query.at(i).first, items.at(i).first);
            QCOMPARE(req.query.at(i).second, items.at(i).second);
        }
        QCOMPARE(req.queryValue("versionType"), QStringLiteral("personal"));
        QCOMPARE(req.queryValue("platform"), QStringLiteral("ios"));
        QCOMPARE(req.queryValue("versionCode"), QStringLiteral(MDV_VERSION_SHORT));
        // The receiver sees the path exactly as the caller wrote it, "?" included.
        QCOMPARE(r.answers.first().request.path, QStringLiteral("friends?"));
        QCOMPARE(r.answers.first().request.method, QStringLiteral("GET"));
    }

    void restWithoutQueryFollowsPathWithTail() {
        Receiver r;
        server.queueReply("DELETE", "drugs/patientDrugs", CannedReply::json(R"({"success":1})"));
        YMNetLib::getInstance().connectWithAction("drugs/patientDrugs?", "DELETE", {}, {}, &r);
        QVERIFY(r.waitForAnswers(1));
        const auto req = server.lastRequest("DELETE", "drugs/patientDrugs");
        // With no items, the common fields follow the path directly, and the query begins with
        // "&".
        QCOMPARE(req.rawQuery, QStringLiteral("&versionType=personal&platform=ios&versionCode=" MDV_VERSION_SHORT));
    }

    void restPostSendsFormWithCommonFields() {
        Receiver r;
        server.queueReply("POST", "users/loginInfo", CannedReply::json(R"({"success":1})"));
        // For POST the query items are dropped and the body is sent as a form.
        YMNetLib::getInstance().connectWithAction(
            "users/loginInfo", "POST", {{"ignored", "x"}},
            {{"a", "1"}, {"platform", "android"}, {"text", "a&b=c 中"}}, &r);
        QVERIFY(r.waitForAnswers(1));
        const auto req = server.lastRequest("POST", "users/loginInfo");
        QVERIFY(req.rawQuery.isEmpty());
        // 5 = three body keys (a, platform, text) plus versionType and versionCode; the body's
        // platform "android" is overwritten with "ios" rather than added.
        QCOMPARE(req.form.size(), 5);
        QCOMPARE(req.formValue("a"), QStringLiteral("1"));
        QCOMPARE(req.formValue("platform"), QStringLiteral("ios"));
        QCOMPARE(req.formValue("versionType"), QStringLiteral("personal"));
        QCOMPARE(req.formValue("text"), QStringLiteral("a&b=c 中"));
        QVERIFY(req.headers.value("content-type").startsWith("application/x-www-form-urlencoded"));
    }

    void actionRoadSendsTheReadyText() {
        Receiver r;
        server.queueReply("GET", "action=getUpToken", CannedReply::json(R"({"success":1,"uptoken":"t"})"));
        // On this road the caller builds the whole query itself; the server decodes "5 6&7" back
        // intact, and the request is reported with method "ACTION".
        const QString action = YMNetDataUtil::formateSysHeadWithAction("action=getUpToken") +
                               YMNetDataUtil::formateQuery({{"patientId", "5 6&7"}});
        YMNetLib::getInstance().connectWithActionWithParam(action, {}, &r);
        QVERIFY(r.waitForAnswers(1));
        const auto req = server.lastRequest("GET", "action=getUpToken");
        QCOMPARE(req.queryValue("versionType"), QStringLiteral("personal"));
        QCOMPARE(req.queryValue("patientId"), QStringLiteral("5 6&7"));
        QCOMPARE(r.answers.first().request.method, QStringLiteral("ACTION"));
        QVERIFY(r.answers.first().success);
    }

    // Every reply the server can send reaches the receiver without a crash, on the road each one takes.
    void replyShapes_data() {
        QTest::addColumn<bool>("actionRoad");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("success");
        QTest::addColumn<int>("replyType"); // QMetaType id, 0 for nothing

        const int map = QMetaType::QVariantMap, list = QMetaType::QVariantList;
        for (bool action : {false, true}) {
            const QByteArray road = action ? "action: " : "rest: ";
            QTest::newRow(road + "json") << action << 200 << QByteArray("application/json")
                                         << QByteArray(R"({"success":1})") << true << map;
            // An empty body answers nothing: a failure, not an empty success.
            QTest::newRow(road + "empty body") << action << 200 << QByteArray("application/json") << QByteArray()
                                               << false << 0;
            QTest::newRow(road + "blank body") << action << 200 << QByteArray("application/json")
                                               << QByteArray(" \r\n") << false << 0;
            QTest::newRow(road + "not json") << action << 200 << QByteArray("application/json")
                                             << QByteArray("{oops") << action << 0;
            QTest::newRow(road + "html 200") << action << 200 << QByteArray("text/html")
                                             << QByteArray("<html>hi</html>") << action << 0;
            QTest::newRow(road + "status 500") << action << 500 << QByteArray("application/json")
                                               << QByteArray(R"({"success":1})") << false << 0;
            QTest::newRow(road + "json null") << action << 200 << QByteArray("application/json")
                                              << QByteArray("null") << action << 0;
            QTest::newRow(road + "list") << action << 200 << QByteArray("text/json")
                                         << QByteArray(R"([1,{"a":null}])") << true << list;
            QTest::newRow(road + "nulls and wrong types") << action << 200
                                                          << QByteArray("text/javascript; charset=utf-8")
                                                          << QByteArray(R"({"success":"1","error":null,"x":[]})")
                                                          << true << map;
        }
    }
    void replyShapes() {
        QFETCH(bool, actionRoad);
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(bool, success);
        QFETCH(int, replyType);
        Receiver r;
        CannedReply reply{status, contentType, body, 0};
        sendProbe(actionRoad, reply, &r);
        QVERIFY(r.waitForAnswers(1));
        QCOMPARE(r.answers.first().success, success);
        if (success)
            QCOMPARE(r.answers.first().reply.typeId(), replyType == 0 ? QMetaType::UnknownType : replyType);
        else
            QVERIFY(r.answers.first().error.contains("error"));
        QVERIFY(!Ui::progressShown());
        // The screens' own reply tests never trip over any of these.
        QVERIFY(!YMNetDataUtil::isNoDataState(r.answers.first().reply));
    }

    void refusedConnectionFails() {
        // Listening and then closing frees a port that refuses connections; the base URL is read
        // before closing.
        testserver::TestServer closed;
        QVERIFY(closed.listen());
        const QString base = closed.baseUrl();
        closed.close();
        AppSettings::instance().setServerBase(base);
        Receiver r;
        YMNetLib::getInstance().connectWithAction("friends?", "GET", {}, {}, &r);
        QVERIFY(r.waitForAnswers(1));
        QVERIFY(!r.answers.first().success);
        QVERIFY(!Ui::progressShown());
    }

    void nullTextIsRemovedOnRestOnly() {
        Receiver r;
        server.queueReply("GET", "friends", CannedReply::json(R"({"success":1,"name":"<null>","note":"a<null>b"})"));
        // Two requests go to one receiver and are told apart by `request.method`: "GET" for REST,
        // "ACTION" for the action road.
        YMNetLib::getInstance().connectWithAction("friends?", "GET", {}, {}, &r);
        server.queueReply("GET", "action=x", CannedReply::json(R"({"name":"<null>"})"));
        YMNetLib::getInstance().connectWithActionWithParam("action=x?", {}, &r);
        QVERIFY(r.waitForAnswers(2));
        for (const auto& a : r.answers) {
            const QVariantMap m = a.reply.toMap();
            if (a.request.method == "GET") {
                // On REST the exact "<null>" becomes empty, and inside "a<null>b" it is cut to
                // "ab"; the action road keeps the text.
                QCOMPARE(m.value("name").toString(), QString());
                QCOMPARE(m.value("note").toString(), QStringLiteral("ab"));
                QVERIFY(YMNetDataUtil::isSuccess(a.reply));
            } else {
                QCOMPARE(m.value("name").toString(), QStringLiteral("<null>"));
            }
        }
    }

    // A screen is handed the reply as parsed, nulls and all, on both roads, and nothing else holds it. Cleaning
    // it without handing it over gives a clean copy and leaves the reply as it was.
    void aScreenOwnsTheReplyItIsHanded_data() {
        QTest::addColumn<bool>("actionRoad");
        QTest::newRow("REST road") << false;
        QTest::newRow("action road") << true;
    }
    // The reply keeps its null after cleaning, matches what was handed, and was held by the screen
    // alone. The client keeps no copy either: `jsonDict()` is invalid after the hand-over.
    void aScreenOwnsTheReplyItIsHanded() {
        QFETCH(bool, actionRoad);
        CleaningScreen screen;
        const CannedReply reply =
            CannedReply::json(R"({"success":1,"list":[{"drugName":"阿司匹林","drugUrl":null}]})");
        sendProbe(actionRoad, reply, &screen);
        QVERIFY(Ui::waitFor([&] { return screen.cleaned.isValid(); }));
        QVERIFY(holdsNull(screen.handed));
        QVERIFY(!holdsNull(screen.cleaned));
        QCOMPARE(screen.cleaned.toMap().value("list").toList().value(0).toMap().value("drugName").toString(),
                 QStringLiteral("阿司匹林"));
        QVERIFY(holdsNull(screen.handedAfterCleaning));
        QCOMPARE(screen.handedAfterCleaning, screen.handed);
        QVERIFY(screen.ownedAlone);
        QVERIFY(!YMNetLib::getInstance().jsonDict().isValid());
    }

    // Each answer goes to the screen that sent that request, whatever was sent after it.
    void answersReachTheirOwnSender() {
        Receiver first, second;
        // The 150 ms delay makes the first request answer last, so delivery by arrival order would
        // swap the answers.
        server.queueReply("GET", "slow", CannedReply{200, "application/json", R"({"which":"slow"})", 150});
        server.queueReply("GET", "fast", CannedReply::json(R"({"which":"fast"})"));
        YMNetLib::getInstance().connectWithAction("slow?", "GET", {}, {}, &first);
        YMNetLib::getInstance().connectWithAction("fast?", "GET", {}, {}, &second);
        QVERIFY(first.waitForAnswers(1));
        QVERIFY(second.waitForAnswers(1));
        QCOMPARE(first.answers.size(), 1);
        QCOMPARE(second.answers.size(), 1);
        QCOMPARE(first.answers.first().reply.toMap().value("which").toString(), QStringLiteral("slow"));
        QCOMPARE(first.answers.first().request.path, QStringLiteral("slow?"));
        QCOMPARE(second.answers.first().reply.toMap().value("which").toString(), QStringLiteral("fast"));
    }

    void goneReceiverGetsNothingAndProgressHides() {
        auto* r = new Receiver;
        server.queueReply("GET", "slow", CannedReply{200, "application/json", R"({"success":1})", 100});
        YMNetLib::getInstance().connectWithAction("slow?", "GET", {}, {}, r);
        // The progress view and its title appear during the call itself, and it still hides after
        // the receiver is deleted and the server has been reached.
        QVERIFY(Ui::progressShown());
        QCOMPARE(Ui::progressTitle(), QStringLiteral("加载中..."));
        delete r;
        QVERIFY(server.waitForRequest("GET", "slow"));
        QVERIFY(Ui::waitFor([] { return !Ui::progressShown(); }));
    }

    void progressViewLifecycle() {
        Receiver r;
        bool shownDuringSuccess = false;
        // Records the progress state inside the success callback; true there and false afterwards
        // shows hiding happens after the receiver returns.
        r.onSuccess = [&] { shownDuringSuccess = Ui::progressShown(); };
        server.queueReply("GET", "friends", CannedReply::json(R"({"success":1})"));
        YMNetLib::getInstance().connectWithAction("friends?", "GET", {}, {}, &r);
        QVERIFY(Ui::progressShown());
        QVERIFY(r.waitForAnswers(1));
        QVERIFY(shownDuringSuccess); // hidden only after the receiver returns
        QVERIFY(!Ui::progressShown());
    }

    void unreachableNetworkAlertsAndStillSends() {
        platform::Reachability::setOverride(platform::Reachability::Status::NotReachable);
        Receiver r;
        server.queueReply("GET", "friends", CannedReply::json(R"({"success":1})"));
        YMNetLib::getInstance().connectWithAction("friends?", "GET", {}, {}, &r);
        // The alert is raised during the call, yet the request is still sent and answered;
        // answering it by its button text clears it.
        QCOMPARE(Ui::alerts().size(), 1);
        QCOMPARE(Ui::alerts().first()->title(), QStringLiteral("网络提示"));
        QCOMPARE(Ui::alerts().first()->message(), QStringLiteral("无网络连接"));
        QVERIFY(r.waitForAnswers(1));
        QVERIFY(Ui::answerAlert("知道了"));
        QVERIFY(Ui::alerts().isEmpty());
    }

    void secretsNeverReachTheLog() {
        g_logLines.clear();
        // Turns on the categories that log requests and replies; without them the capture would be
        // empty and the checks would prove nothing.
        QLoggingCategory::setFilterRules("mdv.net.info=true\nmdv.personal.debug=true");
        auto previous = qInstallMessageHandler(captureLog);
        Receiver r;
        const QString digest = YMNetDataUtil::md5("s3cret-pass");
        server.queueReply("GET", "users/check",
                          CannedReply::json(R"({"success":1,"voipPwd":"chat-pass-1","token":"tok-9","name":"ok"})"));
        YMNetLib::getInstance().connectWithAction("users/check?", "GET",
                                                  {{"password", digest}, {"code", "123456"}}, {}, &r);
        QVERIFY(r.waitForAnswers(1));
        // Restored before any check, so a failing check cannot leave the capture handler
        // installed.
        qInstallMessageHandler(previous);
        const QString all = g_logLines.join('\n');
        QVERIFY(!all.isEmpty());
        for (const QString& secret : {digest, QStringLiteral("chat-pass-1"), QStringLiteral("tok-9"),
                                      QStringLiteral("123456")})
            QVERIFY2(!all.contains(secret), qPrintable(secret));
        // The reply's harmless "ok" does appear, showing replies are logged while the listed
        // values are not.
        QVERIFY(all.contains("ok"));
    }

    // A server that takes the connection and never answers ends the request after the time limit, on both
    // roads: one failure, the progress view gone.
    void aSilentServerFailsAfterTheTimeLimit_data() {
        QTest::addColumn<bool>("actionRoad");
        QTest::newRow("rest") << false;
        QTest::newRow("action") << true;
    }
    void aSilentServerFailsAfterTheTimeLimit() {
        QFETCH(bool, actionRoad);
        // `init` set 0, so this reads the default of 60000. The 300 ms limit set next is far below
        // the one-hour delay of the queued reply.
        QCOMPARE(AppSettings::instance().requestTimeoutMs(), 60000);
        AppSettings::instance().setRequestTimeoutMs(300);
        server.queueReply("GET", actionRoad ? "action=probe" : "probe",
                          CannedReply{200, "application/json", R"({"success":1})", 3600 * 1000});
        Receiver r;
        if (actionRoad)
            YMNetLib::getInstance().connectWithActionWithParam("action=probe?x=1", {}, &r);
        else
            YMNetLib::getInstance().connectWithAction("probe?", "GET", {}, {}, &r);
        QVERIFY(Ui::progressShown());
        QVERIFY(r.waitForAnswers(1));
        QVERIFY(!r.answers.first().success);
        // A timed-out request has no HTTP status, so the failure carries 0 and the "no answer"
        // text.
        QCOMPARE(r.answers.first().error.value("status").toInt(), 0);
        QVERIFY(r.answers.first().error.value("error").toString().contains("no answer"));
        QVERIFY(!Ui::progressShown());
        // A later pass over events must not bring a second answer, such as one from the delayed
        // reply.
        Ui::processEvents(10);
        QCOMPARE(r.answers.size(), 1);
    }

    void aSlowServerWithinTheLimitStillAnswers() {
        // The 300 ms delay is well inside the 30 s limit, so the reply must still succeed.
        AppSettings::instance().setRequestTimeoutMs(30000);
        server.queueReply("GET", "slow", CannedReply{200, "application/json", R"({"success":1})", 300});
        Receiver r;
        YMNetLib::getInstance().connectWithAction("slow?", "GET", {}, {}, &r);
        QVERIFY(r.waitForAnswers(1));
        QVERIFY(r.answers.first().success);
        QVERIFY(!Ui::progressShown());
    }

    void theTimeLimitComesFromTheEnvironment() {
        // `load()` reads the variable; once it is unset, loading again returns to 60000.
        qputenv("MDV_REQUEST_TIMEOUT_MS", "1234");
        AppSettings::instance().load();
        QCOMPARE(AppSettings::instance().requestTimeoutMs(), 1234);
        qunsetenv("MDV_REQUEST_TIMEOUT_MS");
        AppSettings::instance().load();
        QCOMPARE(AppSettings::instance().requestTimeoutMs(), 60000);
    }

    // However a request fails, on either road, no line logged on the way (by the client or anyone else)
    // holds the password digest, the code or the token it carried, nor does the failure handed to the screen.
    void failuresLogNoSecret_data() {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("method");
        // 3 methods times 7 failures, less the one skipped pair, gives 20 rows.
        for (const char* method : {"GET", "POST", "ACTION"}) {
            for (const char* failure :
                 {"status 404", "status 500", "refused", "time-out", "not JSON", "empty body", "TLS"}) {
                // the action road hands a body that is not JSON over as nothing, not as a failure
                if (QByteArray(method) == "ACTION" && QByteArray(failure) == "not JSON")
                    continue;
                QTest::newRow(QByteArray(method) + " " + failure) << QString(failure) << QString(method);
            }
        }
    }
    void failuresLogNoSecret() {
        QFETCH(QString, failure);
        QFETCH(QString, method);
        const QString digest = YMNetDataUtil::md5("s3cret-pass");
        const QString code = QStringLiteral("482913");
        // The token holds a space, slash, plus and equals sign; it is checked as two halves and in
        // percent-encoded form, so no encoding of it can pass unseen.
        const QString token = QStringLiteral("tokA1 zqXw9/+=");
        testserver::TestServer closed;
        QTcpServer silent;
        PlainPeer plain;
        // The action road goes out as a GET to "action=login".
        const QByteArray sent = method == "ACTION" ? "GET" : method.toLatin1();
        const QString path = method == "ACTION" ? QStringLiteral("action=login") : QStringLiteral("users/check");
        // Only failures the test server produces get a queued reply; refused, time-out and TLS
        // point the client at other peers.
        if (failure == "status 404")
            server.queueReply(sent, path, CannedReply::json(R"({"success":0})", 404));
        else if (failure == "status 500")
            server.queueReply(sent, path, CannedReply{500, "text/html", "<h1>down</h1>", 0});
        else if (failure == "not JSON")
            server.queueReply(sent, path, CannedReply{200, "application/json", "{oops", 0});
        else if (failure == "empty body")
            server.queueReply(sent, path, CannedReply{200, "application/json", "", 0});
        if (failure == "refused") {
            QVERIFY(closed.listen());
            const QString base = closed.baseUrl();
            closed.close();
            AppSettings::instance().setServerBase(base);
        } else if (failure == "time-out") {
            // This server accepts connections but never reads or answers, so only the 300 ms limit
            // ends the request.
            QVERIFY(silent.listen(QHostAddress::LocalHost));
            AppSettings::instance().setServerBase(QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort()));
            AppSettings::instance().setRequestTimeoutMs(300);
        } else if (failure == "TLS") {
            if (!QSslSocket::supportsSsl())
                QSKIP("no TLS backend on this machine");
            QVERIFY(plain.listen(QHostAddress::LocalHost));
            // https to a peer that answers in plain HTTP makes the TLS handshake fail.
            AppSettings::instance().setServerBase(QStringLiteral("https://127.0.0.1:%1").arg(plain.serverPort()));
        }

        g_logLines.clear();
        QLoggingCategory::setFilterRules("mdv.*=true");
        auto previous = qInstallMessageHandler(captureLog);
        Receiver r;
        const QueryItems secrets{{"password", digest}, {"code", code}, {"token", token}};
        if (method == "GET") {
            YMNetLib::getInstance().connectWithAction("users/check?", "GET", secrets, {}, &r);
        } else if (method == "ACTION") {
            // as the automatic login builds it
            YMNetLib::getInstance().connectWithActionWithParam(
                YMNetDataUtil::formateSysHeadWithAction("action=login") + YMNetDataUtil::formateQuery(secrets), {},
                &r);
        } else {
            QVariantMap body;
            for (const auto& [key, value] : secrets)
                body.insert(key, value);
            YMNetLib::getInstance().connectWithAction("users/check", "POST", {}, body, &r);
        }
        // The result is kept and the handler restored before QVERIFY, since a failing QVERIFY
        // returns at once and would leave the capture installed.
        const bool answered = r.waitForAnswers(1);
        qInstallMessageHandler(previous);
        QVERIFY(answered);
        QVERIFY(!r.answers.first().success);
        QVERIFY(!Ui::progressShown());

        const QString handed = r.answers.first().error.value("error").toString();
        // The error text handed to the screen is appended to the log text, so one scan covers
        // both.
        const QString all = g_logLines.join('\n') + '\n' + handed;
        QVERIFY(!g_logLines.isEmpty());
        // The digest is checked as given and lower-cased, and the token both in pieces and
        // percent-encoded.
        for (const QString& secret : {digest, digest.toLower(), code, QStringLiteral("tokA1"), QStringLiteral("zqXw9"),
                                      QString::fromLatin1(QUrl::toPercentEncoding(token))})
            QVERIFY2(!all.contains(secret), qPrintable(secret + " in:\n" + all));
    }

    // A request for the application (the meal energy) shows nothing itself, while out or when it ends, and
    // tells its caller how it ended, so that the caller can tell the person.
    void aBackgroundRequestReportsHowItEnded_data() {
        using Outcome = BackgroundAnswer::Outcome;
        // A success of 1 is Answered, with "<null>" cleaned to an empty string. A success of 0, a
        // missing success key, or a list is Refused; a list is handed as an empty map. Unparsable
        // bodies, an empty body, status 500 and silence are Failed, with an empty map.
        QTest::addColumn<CannedReply>("reply");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QVariantMap>("handed");
        QTest::newRow("answered") << CannedReply::json(R"({"success":1,"energy":"<null>","type":"03"})")
                                  << int(Outcome::Answered)
                                  << QVariantMap{{"success", 1}, {"energy", ""}, {"type", "03"}};
        QTest::newRow("refused") << CannedReply::json(R"({"success":0,"error":4000})") << int(Outcome::Refused)
                                 << QVariantMap{{"success", 0}, {"error", 4000}};
        QTest::newRow("no success") << CannedReply::json(R"({"energy":610})") << int(Outcome::Refused)
                                    << QVariantMap{{"energy", 610}};
        QTest::newRow("a list") << CannedReply::json(R"([{"success":1}])") << int(Outcome::Refused) << QVariantMap();
        QTest::newRow("not json") << CannedReply{200, "text/html", "<html>", 0} << int(Outcome::Failed)
                                  << QVariantMap();
        QTest::newRow("broken json") << CannedReply::json(R"({"success":1,)") << int(Outcome::Failed)
                                     << QVariantMap();
        QTest::newRow("empty body") << CannedReply::json("") << int(Outcome::Failed) << QVariantMap();
        QTest::newRow("status 500") << CannedReply::json(R"({"success":1})", 500) << int(Outcome::Failed)
                                    << QVariantMap();
        QTest::newRow("silent") << CannedReply{200, "application/json", "{}", 3600 * 1000} << int(Outcome::Failed)
                                << QVariantMap();
    }
    void aBackgroundRequestReportsHowItEnded() {
        QFETCH(CannedReply, reply);
        QFETCH(int, outcome);
        QFETCH(QVariantMap, handed);
        // Only the silent server is to fail by the time limit; the others answer within it on a busy machine.
        if (reply.delayMs > 0)
            AppSettings::instance().setRequestTimeoutMs(300);
        server.queueReply("GET", "nes2/mealEnergy", reply);
        // Lives only for this case and is the context the answer is delivered against.
        QObject context;
        QList<BackgroundAnswer> answers;
        YMNetLib::getInstance().getInBackground(
            YMNetLib::restUrl("nes2/mealEnergy?", {{"patientId", "20001"}}, true), &context,
            [&](const BackgroundAnswer& answer) { answers.append(answer); });
        // No progress view appears even right after the call.
        QVERIFY(!Ui::progressShown());
        QVERIFY(Ui::waitFor([&] { return !answers.isEmpty(); }));
        // A further event pass must not bring a second answer.
        Ui::processEvents(5);
        QCOMPARE(answers.size(), 1);
        QCOMPARE(int(answers.first().outcome), outcome);
        // Compared as JSON, so the expected maps' integer literals match the numbers however the
        // reply was parsed.
        QCOMPARE(QJsonDocument::fromVariant(answers.first().reply), QJsonDocument::fromVariant(handed));
        // Failure text is present exactly when the outcome is Failed.
        QCOMPARE(answers.first().failure.isEmpty(), outcome != int(BackgroundAnswer::Outcome::Failed));
        // The query item given to `restUrl` reaches the server.
        QCOMPARE(server.lastRequest("GET", "nes2/mealEnergy").queryValue("patientId"), QStringLiteral("20001"));
        QVERIFY(!Ui::progressShown());
        QVERIFY(Ui::toastText().isEmpty());
        QVERIFY(Ui::alerts().isEmpty());
    }
};

QTEST_MAIN(NetLibTest)
#include "tst_netlib.moc"
