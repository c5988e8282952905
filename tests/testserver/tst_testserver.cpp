/*
 * Drives TestServer over real HTTP on localhost. init gives each case a fresh listening server and
 * QNetworkAccessManager, and cleanup drops them again. send, wait and fetch turn a QNetworkReply
 * into an Answer snapshot, and rawExchange writes bytes over a QTcpSocket where QUrl would rewrite
 * the path. Cases cover routing (queued replies, a GET default, the handler, else a JSON 404), the
 * recording of decoded queries and forms, delayed and held replies, and listen and close. The demo
 * cases drop m_server and start their own DemoServer on a system-chosen port.
 */
#include "testserver/TestServer.h"
#include "testserver/demo/DemoServer.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <memory>

using testserver::CannedReply;
using testserver::KeyValueList;
using testserver::RecordedRequest;
using testserver::TestServer;

namespace {

// The version pairs the app appends to its requests. recordsDecodedQuery expects them back as
// three decoded pairs after the case's own.
const QByteArray kTail = "versionType=personal&platform=ios&versionCode=1.0";

// A snapshot taken once the reply ends, so the QNetworkReply can be deleted right away. A null
// reply leaves finished false and status 0.
struct Answer {
    bool finished = false;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    // Kept apart from contentType because rawHeader gives an empty array both for a missing header
    // and an empty one. Only this flag tells the "no content type" row apart.
    bool hasContentType = false;
    QByteArray contentType;
    QByteArray body;
};

// Joins pairs the way the app does: each key and value percent-encoded as UTF-8.
QByteArray encodePairs(const KeyValueList& pairs) {
    // toPercentEncoding leaves only unreserved characters. For example, "a b+c" becomes
    // "a%20b%2Bc" and "x&y=z" becomes "x%26y%3Dz", so delimiters inside keys or values cannot
    // split a pair.
    QByteArrayList items;
    for (const auto& pair : pairs)
        items << QUrl::toPercentEncoding(pair.first) + '=' + QUrl::toPercentEncoding(pair.second);
    return items.join('&');
}

} // namespace

class TestServerTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void queuedRepliesAreFifoPerMethodAndPath_data();
    void queuedRepliesAreFifoPerMethodAndPath();
    void defaultReplyAnswersOnceQueueIsEmpty();
    void handlerIsTheLastResort();
    void unmatchedRequestGets404AndIsRecorded();

    void recordsDecodedQuery_data();
    void recordsDecodedQuery();
    void recordsActionRoad();
    void recordsDecodedFormBody_data();
    void recordsDecodedFormBody();

    void repliesPassThroughExactly_data();
    void repliesPassThroughExactly();

    void delayedReplyDoesNotHoldOthersBack();
    void lateReplyToVanishedClientIsDropped_data();
    void lateReplyToVanishedClientIsDropped();
    void closeWithLateReplyPending_data();
    void closeWithLateReplyPending();
    void heldReplyWaitsForItsRelease();
    void heldRepliesAreReleasedOldestFirst();

    void waitForRequest();
    void listenCloseAndRelisten();

    void demoLogin_data();
    void demoLogin();
    void demoFriendsAndMealEnergy();
    void demoRegistrationAndReset();
    void demoPersonalCentre();
    void demoFollowCreateAndProfile();
    void demoStaticPages_data();
    void demoStaticPages();

private:
    QNetworkReply* send(const QByteArray& method, const QUrl& url, const QByteArray& formBody = {});
    Answer wait(QNetworkReply* reply);
    Answer fetch(const QByteArray& method, const QUrl& url, const QByteArray& formBody = {});
    QUrl api(const QString& pathAndQuery) const;
    QByteArray rawExchange(quint16 port, const QByteArray& request);

    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<QNetworkAccessManager> m_nam;
};

// A failing QVERIFY here fails the case before its body runs, so no case works against a server
// that is not listening.
void TestServerTest::init() {
    m_server = std::make_unique<TestServer>();
    QVERIFY(m_server->listen());
    m_nam = std::make_unique<QNetworkAccessManager>();
}

// Drops the client before the server. Demo cases have already reset m_server, and resetting an
// empty unique_ptr does nothing.
void TestServerTest::cleanup() {
    m_nam.reset();
    m_server.reset();
}

QUrl TestServerTest::api(const QString& pathAndQuery) const {
    return QUrl::fromEncoded((m_server->baseUrl() + "/tovarin/api/" + pathAndQuery).toUtf8());
}

// Only POST and PUT carry the form body and its form content type; GET, DELETE and the rest go
// without a body. The reply is returned unfinished, and the caller must pass it to wait or keep
// it.
QNetworkReply* TestServerTest::send(const QByteArray& method, const QUrl& url, const QByteArray& formBody) {
    QNetworkRequest request(url);
    if (method == "POST" || method == "PUT") {
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        return m_nam->sendCustomRequest(request, method, formBody);
    }
    return m_nam->sendCustomRequest(request, method);
}

Answer TestServerTest::wait(QNetworkReply* reply) {
    Answer answer;
    if (!reply)
        return answer;
    // Without this check, a reply that had already finished would never emit finished again, and
    // the loop would sit until the ten-second timer.
    if (!reply->isFinished()) {
        QEventLoop loop;
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit); // only a safety net against a hang
        loop.exec();
    }
    answer.finished = reply->isFinished();
    answer.error = reply->error();
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.hasContentType = reply->hasRawHeader("Content-Type");
    answer.contentType = reply->rawHeader("Content-Type");
    answer.body = reply->readAll();
    // deleteLater frees the reply once control is back in an event loop, after everything needed
    // has been copied into the Answer.
    reply->deleteLater();
    return answer;
}

// Sends and blocks until the answer is in; for requests that must stay open while others run, use
// send and wait separately.
Answer TestServerTest::fetch(const QByteArray& method, const QUrl& url, const QByteArray& formBody) {
    return wait(send(method, url, formBody));
}

// Sends bytes as written, for paths that QUrl would tidy up, and returns what came back.
QByteArray TestServerTest::rawExchange(quint16 port, const QByteArray& request) {
    QTcpSocket socket;
    QByteArray received;
    connect(&socket, &QTcpSocket::connected, &socket, [&] { socket.write(request); });
    connect(&socket, &QTcpSocket::readyRead, &socket, [&] { received += socket.readAll(); });
    socket.connectToHost(QHostAddress::LocalHost, port);
    // A response counts as complete when the header block has ended and, if a Content-Length is
    // present, that many body bytes have followed. For example, if the headers end at index 100
    // with Content-Length 20, it is complete at 124 bytes. The header name is searched in lower
    // case, and 15 is the length of "content-length:".
    const auto complete = [&] {
        const qsizetype end = received.indexOf("\r\n\r\n");
        if (end < 0)
            return false;
        const qsizetype at = received.toLower().indexOf("content-length:");
        // With no Content-Length, the end of the headers is enough, or the server closing the
        // connection ends the wait.
        if (at < 0)
            return true;
        const qsizetype lineEnd = received.indexOf("\r\n", at);
        const int length = received.mid(at + 15, lineEnd - at - 15).trimmed().toInt();
        return received.size() >= end + 4 + length;
    };
    QEventLoop loop;
    connect(&socket, &QTcpSocket::readyRead, &loop, [&] {
        if (complete())
            loop.quit();
    });
    connect(&socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit); // only a safety net against a hang
    // Nothing has been read before the loop runs, so received is normally empty here and the loop
    // is entered.
    if (!complete())
        loop.exec();
    return received;
}

// ---- routing ------------------------------------------------------------------------------------------

void TestServerTest::queuedRepliesAreFifoPerMethodAndPath_data() {
    QTest::addColumn<QString>("queuedAs");
    QTest::newRow("relative") << "friends";
    QTest::newRow("relative with question mark") << "friends?";
    QTest::newRow("full path") << "/tovarin/api/friends";
    QTest::newRow("lower-case method") << "friends";
}

void TestServerTest::queuedRepliesAreFifoPerMethodAndPath() {
    QFETCH(QString, queuedAs);
    // Only the "lower-case method" row queues under "get", checking that methods match regardless
    // of case.
    const QByteArray get = QByteArray(QTest::currentDataTag()) == "lower-case method" ? "get" : "GET";
    m_server->queueReply(get, queuedAs, CannedReply::json(R"({"n":1})"));
    m_server->queueReply(get, queuedAs, CannedReply::json(R"({"n":2})"));
    m_server->queueReply("POST", queuedAs, CannedReply::json(R"({"n":"post"})"));
    m_server->queueReply("GET", "friends/friend", CannedReply::json(R"({"n":"other"})"));

    // The query is not part of the queue key, so userId and the tail do not stop the match.
    const QUrl url = api("friends?userId=1&" + kTail);
    QCOMPARE(fetch("GET", url).body, QByteArray(R"({"n":1})"));
    QCOMPARE(fetch("POST", api("friends?"), "a=b").body, QByteArray(R"({"n":"post"})"));
    // The POST in between takes its own queue, so the second GET still gets n:2 in FIFO order.
    QCOMPARE(fetch("GET", url).body, QByteArray(R"({"n":2})"));
    const Answer spent = fetch("GET", url);
    // Once the GET queue is spent and no default is set, the request falls to the 404.
    QCOMPARE(spent.status, 404);
    // Three GETs are counted, including the one that got 404, so unmatched requests are recorded
    // too.
    QCOMPARE(m_server->requestCount("GET", "friends"), 3);
    QCOMPARE(m_server->requestCount("POST", "friends?"), 1);
    // The queue for friends/friend is never touched, so a path matches exactly, not by prefix.
    QCOMPARE(m_server->requestCount("GET", "friends/friend"), 0);
}

void TestServerTest::defaultReplyAnswersOnceQueueIsEmpty() {
    // The default is set before the queued reply and with a trailing '?', yet the queued reply
    // still answers first. The '?' form and the bare form name the same path.
    m_server->setDefaultReply("GET", "nes2/mealEnergy?", CannedReply::json(R"({"default":true})"));
    m_server->queueReply("GET", "nes2/mealEnergy", CannedReply::json(R"({"queued":true})"));
    const QUrl url = api("nes2/mealEnergy?patientId=5&" + kTail);
    QCOMPARE(fetch("GET", url).body, QByteArray(R"({"queued":true})"));
    QCOMPARE(fetch("GET", url).body, QByteArray(R"({"default":true})"));
    QCOMPARE(fetch("GET", url).body, QByteArray(R"({"default":true})"));
    // Only GET has a default.
    QCOMPARE(fetch("DELETE", url).status, 404);

    // clearReplies removes the default as well as any queue.
    m_server->clearReplies();
    QCOMPARE(fetch("GET", url).status, 404);
}

void TestServerTest::handlerIsTheLastResort() {
    QList<QString> seen;
    // The handler receives the full path, including the /tovarin/api prefix. Returning nullopt
    // lets the request fall through to the 404.
    m_server->setHandler([&seen](const RecordedRequest& request) -> std::optional<CannedReply> {
        seen << request.path;
        if (request.path == "/tovarin/api/points/patients")
            return CannedReply::json(R"({"from":"handler"})", 201);
        return std::nullopt;
    });
    m_server->queueReply("GET", "points/patients?", CannedReply::json(R"({"from":"queue"})"));

    const QUrl url = api("points/patients?" + kTail);
    // The queue answers first, and the handler is not even called for it. That is why seen lists
    // only the two later paths.
    QCOMPARE(fetch("GET", url).body, QByteArray(R"({"from":"queue"})"));
    const Answer handled = fetch("GET", url);
    QCOMPARE(handled.status, 201);
    QCOMPARE(handled.body, QByteArray(R"({"from":"handler"})"));
    // Unanswered by the queue and declined by the handler, so the request gets 404.
    QCOMPARE(fetch("GET", api("articles/pes?" + kTail)).status, 404);
    QCOMPARE(seen, (QList<QString>{"/tovarin/api/points/patients", "/tovarin/api/articles/pes"}));
}

void TestServerTest::unmatchedRequestGets404AndIsRecorded() {
    const Answer answer = fetch("PUT", api("users/userInfo/password"), "password=x");
    QCOMPARE(answer.status, 404);
    QCOMPARE(answer.contentType, QByteArray("application/json"));
    const QJsonObject object = QJsonDocument::fromJson(answer.body).object();
    // toInt(-1) makes a missing "success" fail the comparison instead of reading as 0.
    QCOMPARE(object.value("success").toInt(-1), 0);
    QCOMPARE(object.value("error").toInt(), 404);
    QCOMPARE(m_server->requests().size(), 1);
    // The unmatched PUT is recorded with its form decoded, so a test can inspect what the app sent
    // even when nothing answered.
    QCOMPARE(m_server->lastRequest("PUT", "users/userInfo/password").formValue("password"), QString("x"));
}

// ---- recording ----------------------------------------------------------------------------------------

void TestServerTest::recordsDecodedQuery_data() {
    QTest::addColumn<KeyValueList>("pairs");
    QTest::newRow("plain") << KeyValueList{{"userId", "10001"}, {"patientId", "20001"}};
    QTest::newRow("space and plus") << KeyValueList{{"name", "a b+c"}, {"q", "+"}};
    QTest::newRow("chinese") << KeyValueList{{"patientName", "王建国"}, {"nickName", "妈妈"}};
    QTest::newRow("delimiters inside values") << KeyValueList{{"note", "x&y=z"}, {"k&1", "?#%"}};
    QTest::newRow("empty value") << KeyValueList{{"date", ""}, {"userId", "7"}};
}

void TestServerTest::recordsDecodedQuery() {
    QFETCH(KeyValueList, pairs);
    const QByteArray query = encodePairs(pairs) + '&' + kTail;
    // Nothing is queued, so the 404 is expected. Recording does not depend on whether a reply
    // matched.
    QCOMPARE(fetch("GET", api("friends?" + query)).status, 404);

    const RecordedRequest recorded = m_server->lastRequest("GET", "friends");
    QVERIFY(recorded.isValid());
    QCOMPARE(recorded.method, QByteArray("GET"));
    QCOMPARE(recorded.path, QString("/tovarin/api/friends"));
    KeyValueList expected = pairs;
    expected << KeyValueList{{"versionType", "personal"}, {"platform", "ios"}, {"versionCode", "1.0"}};
    // The decoded pairs keep their order, with the case's pairs first and the tail's three after.
    QCOMPARE(recorded.query, expected);
    for (const auto& pair : pairs) {
        QVERIFY(recorded.hasQueryKey(pair.first));
        QCOMPARE(recorded.queryValue(pair.first), pair.second);
    }
    QVERIFY(!recorded.hasQueryKey("missing"));
    // A missing key gives a null QString, so callers can tell it apart from a present but empty
    // value such as the "empty value" row's date.
    QVERIFY(recorded.queryValue("missing").isNull());
    QVERIFY(recorded.form.isEmpty());
    QVERIFY(recorded.body.isEmpty());
    // Header names are recorded in lower case.
    QVERIFY(recorded.headers.contains("host"));
}

void TestServerTest::recordsActionRoad() {
    // A path segment containing '=' stays part of the path and is not read as a query pair.
    m_server->queueReply("GET", "action=getUpToken", CannedReply::json(R"({"uptoken":"t"})"));
    const Answer answer =
        fetch("GET", api("action=getUpToken?versionType=personal&platform=ios&versionCode=1.0&patientId=5"));
    QCOMPARE(answer.body, QByteArray(R"({"uptoken":"t"})"));
    // lastRequest accepts the full path as well as the relative one.
    const RecordedRequest recorded = m_server->lastRequest("GET", "/tovarin/api/action=getUpToken");
    QCOMPARE(recorded.path, QString("/tovarin/api/action=getUpToken"));
    // rawQuery keeps the text after '?' undecoded and in its original order.
    QCOMPARE(recorded.rawQuery, QString("versionType=personal&platform=ios&versionCode=1.0&patientId=5"));
    QCOMPARE(recorded.queryValue("patientId"), QString("5"));

    // The drug library goes the same road with a path instead of an action, and a trailing "&".
    fetch("GET", api("drugs/libs/drugs?versionType=personal&platform=ios&versionCode=1.0&"));
    // The trailing '&' adds no empty pair, so only the three tail pairs remain.
    QCOMPARE(m_server->lastRequest("GET", "drugs/libs/drugs?").query.size(), 3);
}

// In form bodies '+' decodes to a space and %2B to '+'. A key without '=' gets an empty value.
void TestServerTest::recordsDecodedFormBody_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<KeyValueList>("expected");
    QTest::newRow("plain") << QByteArray("phone=13800138000&password=E1DB6F0379E148A24BE84916D1457BD0")
                           << KeyValueList{{"phone", "13800138000"},
                                           {"password", "E1DB6F0379E148A24BE84916D1457BD0"}};
    QTest::newRow("plus is space, %2B is plus")
        << QByteArray("nickName=a+b&sign=1%2B1&raw=%20x")
        << KeyValueList{{"nickName", "a b"}, {"sign", "1+1"}, {"raw", " x"}};
    QTest::newRow("chinese") << QByteArray("nickName=" + QUrl::toPercentEncoding("李秀英"))
                             << KeyValueList{{"nickName", "李秀英"}};
    QTest::newRow("encoded delimiters")
        << QByteArray("note=a%26b%3Dc&k=") << KeyValueList{{"note", "a&b=c"}, {"k", ""}};
    QTest::newRow("key without value") << QByteArray("flag&x=1") << KeyValueList{{"flag", ""}, {"x", "1"}};
}

void TestServerTest::recordsDecodedFormBody() {
    QFETCH(QByteArray, body);
    QFETCH(KeyValueList, expected);
    fetch("POST", api("friends/friend/new"), body);

    const RecordedRequest recorded = m_server->lastRequest("POST", "friends/friend/new");
    QCOMPARE(recorded.method, QByteArray("POST"));
    // The body is stored as the raw bytes sent, next to its decoded form.
    QCOMPARE(recorded.body, body);
    QCOMPARE(recorded.form, expected);
    QVERIFY(recorded.query.isEmpty());
    // startsWith, because the client may append parameters to the content type.
    QVERIFY(recorded.headers.value("content-type").startsWith("application/x-www-form-urlencoded"));
    for (const auto& pair : expected) {
        QVERIFY(recorded.hasFormKey(pair.first));
        QCOMPARE(recorded.formValue(pair.first), pair.second);
    }
}

// ---- replies ------------------------------------------------------------------------------------------

void TestServerTest::repliesPassThroughExactly_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("empty json body") << 200 << QByteArray("application/json") << QByteArray();
    QTest::newRow("html with 200") << 200 << QByteArray("text/html; charset=utf-8")
                                   << QByteArray("<html><body>维护中</body></html>");
    QTest::newRow("broken json") << 200 << QByteArray("application/json") << QByteArray("{\"success\":1,");
    QTest::newRow("server error") << 500 << QByteArray("application/json") << QByteArray(R"({"success":0})");
    QTest::newRow("no content type") << 200 << QByteArray() << QByteArray("plain");
}

void TestServerTest::repliesPassThroughExactly() {
    QFETCH(int, status);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    CannedReply reply;
    reply.status = status;
    reply.contentType = contentType;
    reply.body = body;
    m_server->queueReply("GET", "articles/pes?", reply);

    const Answer answer = fetch("GET", api("articles/pes?" + kTail));
    QVERIFY(answer.finished);
    QCOMPARE(answer.status, status);
    // For the "no content type" row, the header must be absent, not sent empty.
    QCOMPARE(answer.hasContentType, !contentType.isEmpty());
    QCOMPARE(answer.contentType, contentType);
    QCOMPARE(answer.body, body);
}

void TestServerTest::delayedReplyDoesNotHoldOthersBack() {
    // The long delay is the check: no stall of a busy machine lets it pass before the other answer.
    CannedReply slow = CannedReply::json(R"({"slow":1})");
    slow.delayMs = 60000;
    m_server->queueReply("GET", "friends", slow);
    m_server->queueReply("GET", "employees/info", CannedReply::json(R"({"fast":1})"));

    QNetworkReply* slowReply = send("GET", api("friends?" + kTail));
    // Waiting until the server has taken the slow request makes sure its 60 s delay is already
    // running before the fast request is sent.
    QVERIFY(m_server->waitForRequest("GET", "friends"));
    const Answer fast = fetch("GET", api("employees/info?" + kTail));
    QCOMPARE(fast.body, QByteArray(R"({"fast":1})"));
    QVERIFY(!slowReply->isFinished());
    // The slow reply is still pending when the case ends. cleanup's server reset has to dispose of
    // it, as closeWithLateReplyPending checks for close.
    QCOMPARE(m_server->delayedRepliesPending(), 1);

    // A short delay comes in the end.
    CannedReply soon = CannedReply::json(R"({"soon":1})");
    soon.delayMs = 100;
    // The slow reply was taken by the first friends request, so this one gets the next entry in
    // the queue.
    m_server->queueReply("GET", "friends", soon);
    const Answer answer = fetch("GET", api("friends?" + kTail));
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.body, QByteArray(R"({"soon":1})"));
}

void TestServerTest::lateReplyToVanishedClientIsDropped_data() {
    QTest::addColumn<bool>("held");
    QTest::newRow("delayed") << false;
    QTest::newRow("held, released after the client has gone") << true;
}

void TestServerTest::lateReplyToVanishedClientIsDropped() {
    QFETCH(bool, held);
    CannedReply late = CannedReply::json(R"({"late":1})");
    late.delayMs = 100;
    // In the held row the delay never starts. Once held, delayMs is ignored, and the reply is
    // written when released.
    late.held = held;
    m_server->queueReply("GET", "friends", late);
    QPointer<QNetworkReply> reply = send("GET", api("friends?" + kTail));
    QVERIFY(m_server->waitForRequest("GET", "friends"));
    reply->abort();
    // Drop every connection as well, so the late answer finds its socket gone.
    m_nam.reset();
    if (held) {
        // A held reply is counted only as held, never as delayed.
        QCOMPARE(m_server->delayedRepliesPending(), 0);
        QCOMPARE(m_server->heldRepliesPending(), 1);
        QVERIFY(m_server->releaseHeld("GET", "friends"));
    }
    // QTRY polls until the late write to the vanished socket has been dropped and both counters
    // are back to zero.
    QTRY_COMPARE(m_server->delayedRepliesPending(), 0);
    QTRY_COMPARE(m_server->heldRepliesPending(), 0);

    m_nam = std::make_unique<QNetworkAccessManager>();
    m_server->queueReply("GET", "friends", CannedReply::json(R"({"after":1})"));
    // A fresh manager getting a normal answer shows the dropped reply left the server working.
    QCOMPARE(fetch("GET", api("friends?" + kTail)).body, QByteArray(R"({"after":1})"));
}

void TestServerTest::closeWithLateReplyPending_data() {
    QTest::addColumn<bool>("held");
    QTest::newRow("delayed") << false;
    QTest::newRow("held") << true;
}

void TestServerTest::closeWithLateReplyPending() {
    QFETCH(bool, held);
    CannedReply slow = CannedReply::json(R"({"slow":1})");
    slow.delayMs = 100;
    slow.held = held;
    m_server->queueReply("GET", "friends", slow);
    QNetworkReply* reply = send("GET", api("friends?" + kTail));
    QVERIFY(m_server->waitForRequest("GET", "friends"));
    // The pending reply counts as delayed or as held, according to the row.
    QCOMPARE(m_server->delayedRepliesPending() + m_server->heldRepliesPending(), 1);
    m_server->close();
    QCOMPARE(m_server->delayedRepliesPending(), 0);
    QCOMPARE(m_server->heldRepliesPending(), 0);
    // close discards held replies, so there is nothing left to release.
    QVERIFY(!m_server->releaseHeld("GET", "friends"));
    const Answer answer = wait(reply);
    QVERIFY(answer.finished);
    // The client sees its connection end with an error rather than hanging or getting the canned
    // body.
    QVERIFY(answer.error != QNetworkReply::NoError);
    // The fixed wait is the check: past the answer's delay, its cancelled timer must not fire into freed
    // memory, and nothing is there to wait for.
    QTest::qWait(200);
}

void TestServerTest::heldReplyWaitsForItsRelease() {
    CannedReply held = CannedReply::json(R"({"held":1})");
    held.held = true;
    held.delayMs = 60000; // ignored once held
    m_server->queueReply("POST", "friends", held);
    m_server->queueReply("GET", "employees/info", CannedReply::json(R"({"fast":1})"));
    // With a 50 ms timeout, waitForHeld returns false before any request has been held.
    QVERIFY(!m_server->waitForHeld("POST", "friends", 50));

    QNetworkReply* reply = send("POST", api("friends"), "a=1");
    // Lower-case "post" and "friends?" still match the request sent as POST to friends.
    QVERIFY(m_server->waitForHeld("post", "friends?"));
    QCOMPARE(m_server->heldRepliesPending(), 1);
    QCOMPARE(m_server->delayedRepliesPending(), 0);
    // Others are answered meanwhile, and nothing but its own method and path releases it.
    QCOMPARE(fetch("GET", api("employees/info?" + kTail)).body, QByteArray(R"({"fast":1})"));
    QVERIFY(!m_server->releaseHeld("GET", "friends"));
    QVERIFY(!m_server->releaseHeld("POST", "employees/info"));
    QVERIFY(!reply->isFinished());

    QVERIFY(m_server->releaseHeld("POST", "friends"));
    // After the release nothing is held any more, so a second wait and a second release both fail.
    QVERIFY(!m_server->waitForHeld("POST", "friends", 50));
    QVERIFY(!m_server->releaseHeld("POST", "friends"));
    const Answer answer = wait(reply);
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.body, QByteArray(R"({"held":1})"));
    QCOMPARE(m_server->heldRepliesPending(), 0);
}

void TestServerTest::heldRepliesAreReleasedOldestFirst() {
    // Two held replies are queued in order, n:1 then n:2.
    for (const QByteArray& body : {QByteArray(R"({"n":1})"), QByteArray(R"({"n":2})")}) {
        CannedReply held = CannedReply::json(body);
        held.held = true;
        m_server->queueReply("GET", "friends", held);
    }
    QHash<QString, QNetworkReply*> replies; // by the "id" the request carries
    for (const QString& id : {QStringLiteral("a"), QStringLiteral("b")})
        replies.insert(id, send("GET", api("friends?id=" + id + "&" + kTail)));
    // The long timeout lets both requests reach the server on a slow machine. The check waits
    // until both replies are held.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->heldRepliesPending(), 2, 20000);
    // The server may have taken the two requests in either order; the first one it took is the oldest.
    const QString first = m_server->requests().at(0).queryValue("id");
    const QString second = m_server->requests().at(1).queryValue("id");

    // The first release answers the earliest held request, with the first queued body. The other
    // request stays unfinished until the second release.
    QVERIFY(m_server->releaseHeld("GET", "friends"));
    QCOMPARE(wait(replies.value(first)).body, QByteArray(R"({"n":1})"));
    QVERIFY(!replies.value(second)->isFinished());
    QCOMPARE(m_server->heldRepliesPending(), 1);
    QVERIFY(m_server->releaseHeld("GET", "friends"));
    QCOMPARE(wait(replies.value(second)).body, QByteArray(R"({"n":2})"));
    QCOMPARE(m_server->heldRepliesPending(), 0);
}

void TestServerTest::waitForRequest() {
    // With a short timeout and nothing sent, the wait fails after 50 ms instead of the default.
    QVERIFY(!m_server->waitForRequest("GET", "friends", 50));
    QNetworkReply* reply = send("GET", api("friends?" + kTail));
    QVERIFY(m_server->waitForRequest("GET", "friends?"));
    // The method is part of the match, so a GET never satisfies a wait for POST.
    QVERIFY(!m_server->waitForRequest("POST", "friends", 50));
    wait(reply);
    m_server->clearRequests();
    // clearRequests empties the log, and lastRequest then returns an invalid record.
    QVERIFY(m_server->requests().isEmpty());
    QVERIFY(!m_server->lastRequest("GET", "friends").isValid());
}

void TestServerTest::listenCloseAndRelisten() {
    const quint16 port = m_server->port();
    QVERIFY(port != 0);
    // The base URL is fixed to the IPv4 loopback address and the bound port.
    QCOMPARE(m_server->baseUrl(), QString("http://127.0.0.1:%1").arg(port));

    TestServer rival;
    // The expected critical message is swallowed, and the case fails if it is not emitted.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("listen failed"));
    QVERIFY(!rival.listen(port));
    QVERIFY(!rival.isListening());

    m_server->queueReply("GET", "friends", CannedReply::json("{}"));
    m_server->close();
    QVERIFY(!m_server->isListening());
    // A fresh manager holds no connection from before the close, so the refusal comes from a new
    // connect attempt.
    m_nam = std::make_unique<QNetworkAccessManager>();
    const Answer refused = fetch("GET", QUrl(QString("http://127.0.0.1:%1/tovarin/api/friends").arg(port)));
    QCOMPARE(refused.error, QNetworkReply::ConnectionRefusedError);

    // The replies queued before close are still there after relistening on the same port, so close
    // keeps queued replies.
    QVERIFY(m_server->listen(port));
    QCOMPARE(m_server->port(), port);
    QCOMPARE(fetch("GET", api("friends?" + kTail)).body, QByteArray("{}"));
}

// ---- demo server --------------------------------------------------------------------------------------

void TestServerTest::demoLogin_data() {
    QTest::addColumn<QString>("phoneKey");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("success");
    QTest::addColumn<int>("error");
    QTest::newRow("phone key") << "phone"
                               << "13800138000"
                               << "123456" << 1 << 0;
    QTest::newRow("telephone key") << "telephone"
                                   << "13800138000"
                                   << "123456" << 1 << 0;
    QTest::newRow("wrong password") << "phone"
                                    << "13800138000"
                                    << "654321" << 0 << 4120;
    QTest::newRow("unknown phone") << "phone"
                                   << "13900000000"
                                   << "123456" << 0 << 4110;
    QTest::newRow("no phone") << "mobile"
                              << "13800138000"
                              << "123456" << 0 << 4110;
}

void TestServerTest::demoLogin() {
    QFETCH(QString, phoneKey);
    QFETCH(QString, phone);
    QFETCH(QString, password);
    QFETCH(int, success);
    QFETCH(int, error);
    m_server.reset();
    testserver::demo::DemoServer demo;
    // Port 0 lets the system choose, so the demo never clashes with another listener.
    QVERIFY(demo.listen(0));
    const QString base = demo.server().baseUrl() + "/tovarin/api/";

    // The password goes out as the upper-case hex MD5 digest of the plain text, and the demo
    // compares against that form.
    const QByteArray digest =
        QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex().toUpper();
    const QByteArray body =
        encodePairs({{phoneKey, phone}, {"password", QString::fromLatin1(digest)}}) + '&' + kTail;
    const Answer answer = fetch("POST", QUrl(base + "users/loginInfo"), body);
    QCOMPARE(answer.status, 200);
    const QJsonObject reply = QJsonDocument::fromJson(answer.body).object();
    QCOMPARE(reply.value("success").toInt(-1), success);
    if (success != 1) {
        QCOMPARE(reply.value("error").toInt(), error);
        return;
    }
    QCOMPARE(reply.value("userId").toString(), QString("10001"));
    QCOMPARE(reply.value("patientId1").toString(), QString("20001"));
    QCOMPARE(reply.value("patientId2").toString(), QString("20002"));
    QCOMPARE(reply.value("patientName").toString(), QString("王建国"));
    // toString("missing") returns the fallback only when the value is not a string. An empty
    // result therefore shows that headImgUrl is present and empty.
    QCOMPARE(reply.value("headImgUrl").toString("missing"), QString());
    QCOMPARE(reply.value("voipAccount").toString(), QString("8001000100010001"));
    QCOMPARE(reply.value("voipPwd").toString(), QString("demo-voip-pass"));
}

void TestServerTest::demoFriendsAndMealEnergy() {
    m_server.reset();
    testserver::demo::DemoServer demo;
    QVERIFY(demo.listen(0));
    const QString base = demo.server().baseUrl() + "/tovarin/api/";

    const QJsonObject friends =
        QJsonDocument::fromJson(fetch("GET", QUrl(base + "friends?userId=10001&" + kTail)).body).object();
    QCOMPARE(friends.value("success").toInt(), 1);
    const QJsonArray list = friends.value("friendList").toArray();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.at(0).toObject().value("patientName").toString(), QString("李秀英"));
    QCOMPARE(list.at(0).toObject().value("patientId").toString(), QString("20003"));

    // The meal of the hour asked at.
    const QList<QPair<QString, QString>> meals = {{"20240301070000", "01"}, {"20240301100000", "02"},
                                                  {"20240301120000", "03"}, {"20240301140000", "04"},
                                                  {"20240301180000", "05"}, {"20240301220000", "06"}};
    for (const auto& [date, type] : meals) {
        const QJsonObject energy =
            QJsonDocument::fromJson(
                fetch("GET", QUrl(base + "nes2/mealEnergy?patientId=20001&date=" + date + "&" + kTail)).body)
                .object();
        QCOMPARE(energy.value("success").toInt(), 1);
        QVERIFY(energy.value("energy").toInt() > 0);
        QCOMPARE(energy.value("type").toString(), type);
    }

    QCOMPARE(fetch("GET", QUrl(base + "unknown/path?" + kTail)).status, 404);
    // The count is per method and path, and only the one friends request was made.
    QCOMPARE(demo.server().requestCount("GET", "friends"), 1);
}

void TestServerTest::demoRegistrationAndReset() {
    m_server.reset();
    testserver::demo::DemoServer demo;
    QVERIFY(demo.listen(0));
    const QString base = demo.server().baseUrl() + "/tovarin/api/";
    // For GET the pairs and the tail go in the URL. For other methods they go in the form body,
    // and the URL has no query.
    const auto call = [&](const QByteArray& method, const QString& path, const QList<QPair<QString, QString>>& form) {
        const bool get = method == "GET";
        const QString url = base + path + (get ? "?" + QString::fromUtf8(encodePairs(form)) + "&" + kTail : "");
        return QJsonDocument::fromJson(fetch(method, QUrl(url), get ? QByteArray() : encodePairs(form) + '&' + kTail).body)
            .object();
    };
    const auto digest = [](const QString& password) {
        return QString::fromLatin1(QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
    };
    const QString phone = "13911112222";

    QCOMPARE(call("GET", "system/captchas", {{"userName", "13800138000"}, {"type", "1"}}).value("error").toInt(), 4140);
    QCOMPARE(call("GET", "system/captchas", {{"userName", phone}, {"type", "2"}}).value("error").toInt(), 4110);
    // The checks cover a registered number asking for a sign-up code, an unregistered one asking
    // for a reset code, and a number with a letter in it; each gets its own error.
    QCOMPARE(call("GET", "system/captchas", {{"userName", "1391111222a"}, {"type", "1"}}).value("error").toInt(), 4000);
    const QJsonObject code = call("GET", "system/captchas", {{"userName", phone}, {"type", "1"}});
    QCOMPARE(code.value("success").toInt(), 1);
    const QString captcha = code.value("captcha").toString();
    QCOMPARE(captcha.size(), 6);

    // A wrong code is picked so it can never equal the real one: if the real code is "111111",
    // "222222" is sent.
    const QString wrong = captcha == "111111" ? "222222" : "111111";
    QCOMPARE(call("POST", "users/user", {{"userName", phone}, {"password", digest("first")}, {"captcha", wrong}})
                 .value("error").toInt(), 4130);
    QCOMPARE(call("POST", "users/user", {{"userName", phone}, {"password", digest("first")}, {"captcha", captcha}})
                 .value("success").toInt(), 1);
    const QJsonObject login = call("POST", "users/loginInfo", {{"userName", phone}, {"password", digest("first")}});
    QCOMPARE(login.value("success").toInt(), 1);
    QVERIFY(!login.value("userId").toString().isEmpty());
    // Login with the "userName" key works for the new account, which gets a new patient rather
    // than a demo one.
    QVERIFY(login.value("patientId1").toString() != "20001");

    const QJsonObject reset = call("GET", "system/captchas", {{"userName", phone}, {"type", "2"}});
    QCOMPARE(reset.value("success").toInt(), 1);
    QCOMPARE(call("PUT", "users/userInfo/password",
                  {{"userName", phone}, {"password", digest("second")}, {"captcha", reset.value("captcha").toString()}})
                 .value("success").toInt(), 1);
    // After the reset, the old digest is refused and only the new one logs in.
    QCOMPARE(call("POST", "users/loginInfo", {{"userName", phone}, {"password", digest("first")}}).value("error").toInt(),
             4120);
    QCOMPARE(call("POST", "users/loginInfo", {{"userName", phone}, {"password", digest("second")}}).value("success").toInt(),
             1);
}

void TestServerTest::demoPersonalCentre() {
    m_server.reset();
    testserver::demo::DemoServer demo;
    QVERIFY(demo.listen(0));
    const QString base = demo.server().baseUrl() + "/tovarin/api/";
    // The lambda adds "&" plus the tail, so each pathAndQuery passed in must already contain "?".
    const auto get = [&](const QString& pathAndQuery) {
        return QJsonDocument::fromJson(fetch("GET", QUrl(base + pathAndQuery + "&" + kTail)).body).object();
    };

    QCOMPARE(get("profiles/healthProfiles/baseInfos?patientId=20001").value("patientName").toString(),
             QString("王建国"));
    QCOMPARE(get("profiles/healthProfiles/baseInfos?patientId=20003").value("patientName").toString(),
             QString("李秀英"));
    QCOMPARE(get("profiles/healthProfiles/baseInfos?patientId=99999").value("success").toInt(), 0);
    QCOMPARE(get("points/patients?userId=10001").value("patientPointList").toArray().size(), 2);
    QCOMPARE(get("points/patients?userId=nobody").value("success").toInt(), 0);

    const auto rename = [&](const QString& userId, const QString& patientId, const QString& name) {
        const QByteArray body =
            encodePairs({{"userId", userId}, {"friendPatientId", patientId}, {"friendUserName", name}}) + '&' + kTail;
        return QJsonDocument::fromJson(fetch("PUT", QUrl(base + "friends/friend/nickname"), body).body).object();
    };
    // A name with '&' and spaces survives the form encoding and is read back exactly through the
    // friend list.
    QCOMPARE(rename("10001", "20003", "老妈 & 阿姨").value("success").toInt(), 1);
    QCOMPARE(get("friends?userId=10001").value("friendList").toArray().at(0).toObject().value("nickName").toString(),
             QString("老妈 & 阿姨"));
    QCOMPARE(rename("10001", "99999", "x").value("success").toInt(), 0);
    // Both an unknown patient and an empty name are refused with success 0.
    QCOMPARE(rename("10001", "20003", "").value("success").toInt(), 0);
}

void TestServerTest::demoFollowCreateAndProfile() {
    m_server.reset();
    testserver::demo::DemoServer demo;
    QVERIFY(demo.listen(0));
    const QString base = demo.server().baseUrl() + "/tovarin/api/";
    const auto send = [&](const QByteArray& method, const QString& path, const QList<QPair<QString, QString>>& form) {
        return QJsonDocument::fromJson(fetch(method, QUrl(base + path), encodePairs(form) + '&' + kTail).body).object();
    };
    const auto follow = [&](const QString& userId, const QString& phone) {
        return send("POST", "friends/friend", {{"userId", userId}, {"friendUserName", phone}, {"friendNickName", "妈妈"}});
    };
    // Following the user's own number, an already-followed one, and a number with no account each
    // give their own error. The check on user 10002 shows the refusals depend on who follows.
    QCOMPARE(follow("10001", "13800138000").value("error").toInt(), 4520);
    QCOMPARE(follow("10001", "13900139000").value("error").toInt(), 4510);
    QCOMPARE(follow("10001", "13700137000").value("error").toInt(), 404);
    QCOMPARE(follow("10002", "13800138000").value("success").toInt(), 1);

    const QJsonObject created = send("POST", "friends/friend/new",
                                     {{"userId", "10001"}, {"friendUserName", "13700137000"}, {"friendNickName", "爷爷"}});
    QCOMPARE(created.value("success").toInt(), 1);
    const QString patient = created.value("friendPatientId").toString();
    QVERIFY(!patient.isEmpty());
    // The created patient is followed at once, so following that number again is refused like any
    // existing follow.
    QCOMPARE(follow("10001", "13700137000").value("error").toInt(), 4510);
    QCOMPARE(send("POST", "friends/friend/new", {{"userId", "10001"}, {"friendUserName", "13700137000"}})
                 .value("error").toInt(), 4140);

    QCOMPARE(send("PUT", "profiles/healthProfiles", {{"patientId", patient}, {"sex", "1"}, {"height", "170"}})
                 .value("success").toInt(), 1);
    QCOMPARE(send("PUT", "profiles/healthProfiles", {{"patientId", "99999"}, {"sex", "1"}}).value("success").toInt(), 0);
    const QJsonObject profile = QJsonDocument::fromJson(
        fetch("GET", QUrl(base + "profiles/healthProfiles/baseInfos?patientId=" + patient + "&" + kTail)).body).object();
    QCOMPARE(profile.value("success").toInt(), 1);
    // Height was sent as a form string and comes back as the JSON string "170", not a number.
    QCOMPARE(profile.value("height").toString(), QString("170"));
}

void TestServerTest::demoStaticPages_data() {
    // The traversal rows, plain, percent-encoded or under /hcms, must all get 403 and never reach
    // files outside the static roots.
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<int>("status");
    QTest::newRow("terms page") << QByteArray("/sc/common/html/policy_msg.html") << 200;
    QTest::newRow("missing picture") << QByteArray("/hcms/NES/images/nutritions/none.png") << 404;
    QTest::newRow("dot-dot") << QByteArray("/sc/../../CMakeLists.txt") << 403;
    QTest::newRow("encoded dot-dot") << QByteArray("/sc/%2e%2e/%2E%2E/CMakeLists.txt") << 403;
    QTest::newRow("hcms dot-dot") << QByteArray("/hcms/../sc/common/html/policy_msg.html") << 403;
}

void TestServerTest::demoStaticPages() {
    QFETCH(QByteArray, target);
    QFETCH(int, status);
    m_server.reset();
    testserver::demo::DemoServer demo;
    QVERIFY(demo.listen(0));

    // Raw bytes are needed because QUrl would resolve the dot segments before sending.
    // "Connection: close" lets the read end when the server closes.
    const QByteArray response = rawExchange(
        demo.server().port(), "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    QVERIFY2(response.startsWith("HTTP/1.1 " + QByteArray::number(status)), response.left(40).constData());
    if (status == 200) {
        QVERIFY(response.contains("Content-Type: text/html"));
        QVERIFY(response.contains(QStringLiteral("用户服务协议").toUtf8()));
    } else {
        // For any refusal the body must not contain the project's CMake file.
        QVERIFY(!response.contains("cmake_minimum_required"));
    }
}

// QTEST_GUILESS_MAIN runs the cases under a QCoreApplication, which is enough for networking and
// event loops here.
QTEST_GUILESS_MAIN(TestServerTest)
#include "tst_testserver.moc"
