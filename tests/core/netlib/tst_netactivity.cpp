// The server client on its own, with no observer of its activity: it shows nothing itself (no progress
// view, no alert) and reports each request by its signals, in order around the receiver's call.
#include "core/YMNetLib.h"
#include "platform/Application.h"
#include "platform/Reachability.h"
#include "platform/Window.h"
#include "testserver/TestServer.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/Ui.h"

#include <QtTest>

#include <memory>

// Lets CannedReply be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(testserver::CannedReply)

using testserver::CannedReply;
using testsupport::Ui;

namespace {

// Writes down, in order, what the client reports and what the receiver is given, and whether anything was
// shown to the person at each step.
class ActivityLog : public QObject, public YMNetLibDelegate {
public:
    // Client signals and receiver callbacks share one list in arrival order, so tests compare the
    // whole sequence.
    QStringList events;
    // Sticky flag: once any step saw a progress view or an alert, it stays true.
    bool somethingShown = false;

    // The client singleton is the sender and this log is the context, so the connections drop when
    // the log is destroyed. A log made after a request starts therefore sees only the signals that
    // follow.
    ActivityLog() {
        YMNetLib& client = YMNetLib::getInstance();
        connect(&client, &YMNetLib::requestStarted, this, [this](const NetRequest& r, const QString& title) {
            // Gives entries such as "started GET friends? " followed by the title.
            note(QStringLiteral("started %1 %2 %3").arg(r.method, r.path, title));
        });
        connect(&client, &YMNetLib::networkUnreachable, this, [this] { note(QStringLiteral("unreachable")); });
        connect(&client, &YMNetLib::answerAboutToBeHanded, this,
                [this](const NetRequest& r, bool ok) { note(QStringLiteral("handing %1 %2").arg(r.path).arg(ok)); });
        connect(&client, &YMNetLib::answerHanded, this,
                [this](const NetRequest& r, bool ok) { note(QStringLiteral("handed %1 %2").arg(r.path).arg(ok)); });
    }
    void NetDoOverSuccess(QVariant, const NetRequest& r) override { note("success " + r.path); }
    void NetDoOverFaild(const QVariantMap&, const NetRequest& r) override { note("failure " + r.path); }

private:
    // Checked at every event, so a view shown only between two signals is still caught.
    void note(const QString& event) {
        events.append(event);
        somethingShown = somethingShown || Ui::progressShown() || !Ui::alerts().isEmpty();
    }
};

} // namespace

class NetActivityTest : public QObject {
    Q_OBJECT

    testserver::TestServer server;
    // Owned through unique_ptr so that `cleanupTestCase` releases it by resetting.
    std::unique_ptr<platform::Window> window;

private slots:
    void initTestCase() {
        // The platform's environment alone: nothing turns the client's signals into views here.
        testsupport::PlatformEnvironment::initSuite();
        QVERIFY(server.listen());
        // A visible key window exists, so a progress view or alert, if one were made, would have
        // somewhere to appear; this makes the "nothing shown" checks meaningful.
        window = std::make_unique<platform::Window>(QRect(0, 0, 320, 568));
        window->makeKeyAndVisible();
    }
    void cleanupTestCase() { window.reset(); }
    // Each case resets the platform, points the client at the test server, sets the key window
    // again and drops replies queued by an earlier case.
    void init() {
        testsupport::PlatformEnvironment::resetCase();
        testsupport::TestEnvironment::pointAt(server);
        platform::Application::shared().setKeyWindow(window.get());
        server.clearReplies();
    }

    // Every sequence runs: started, then "unreachable" when relevant, handing, the receiver's
    // call, and handed. The flag is 1 only when the success callback is taken. An unknown method
    // sends nothing and calls no receiver, so handing and handed follow directly with 0.
    void signalsSurroundTheReceiversCall_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<CannedReply>("reply");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QStringList>("expected");
        const QString started = QStringLiteral("started %1 friends? 加载中...");
        QTest::newRow("success") << "GET" << CannedReply::json(R"({"success":1})") << true
                                 << QStringList{started.arg("GET"), "handing friends? 1", "success friends?",
                                                "handed friends? 1"};
        QTest::newRow("error status") << "GET" << CannedReply::json(R"({"success":0})", 500) << true
                                      << QStringList{started.arg("GET"), "handing friends? 0", "failure friends?",
                                                     "handed friends? 0"};
        QTest::newRow("not json") << "POST" << CannedReply{200, "text/html", "<html>", 0} << true
                                  << QStringList{started.arg("POST"), "handing friends? 0", "failure friends?",
                                                 "handed friends? 0"};
        QTest::newRow("unreachable, sent all the same")
            << "GET" << CannedReply::json(R"({"success":1})") << false
            << QStringList{started.arg("GET"), "unreachable", "handing friends? 1", "success friends?",
                           "handed friends? 1"};
        QTest::newRow("unknown method: nothing sent, nobody answered")
            << "PATCH" << CannedReply::json(R"({"success":1})") << true
            << QStringList{started.arg("PATCH"), "handing friends? 0", "handed friends? 0"};
    }
    void signalsSurroundTheReceiversCall() {
        QFETCH(QString, method);
        QFETCH(CannedReply, reply);
        QFETCH(bool, reachable);
        QFETCH(QStringList, expected);
        if (!reachable)
            platform::Reachability::setOverride(platform::Reachability::Status::NotReachable);
        // Replies are queued by method and the path fragment "friends", while the client is asked
        // for "friends?".
        server.queueReply(method.toLatin1(), "friends", reply);
        ActivityLog log;
        YMNetLib::getInstance().connectWithAction("friends?", method, {}, {{"a", "1"}}, &log);
        // Waits for as many entries as expected; the `processEvents` after it lets any extra late
        // signal arrive, so the exact-list compare would catch it.
        QVERIFY(Ui::waitFor([&] { return log.events.size() >= expected.size(); }));
        Ui::processEvents();
        QCOMPARE(log.events, expected);
        QVERIFY(!log.somethingShown);
        QVERIFY(!Ui::progressShown());
        QVERIFY(Ui::alerts().isEmpty());
    }

    void theActionRoadReportsAlike() {
        server.queueReply("GET", "friends", CannedReply::json(R"({"success":1})"));
        ActivityLog log;
        // Takes no method argument; the expected list shows it goes out as GET with the same title
        // as the other road.
        YMNetLib::getInstance().connectWithActionWithContent("friends?", {{"a", "1"}}, &log);
        QVERIFY(Ui::waitFor([&] { return log.events.size() >= 4; }));
        QCOMPARE(log.events, (QStringList{"started GET friends? 加载中...", "handing friends? 1", "success friends?",
                                          "handed friends? 1"}));
        QVERIFY(!log.somethingShown);
    }

    void aGoneReceiverStillEndsTheRequest() {
        // A 100 ms delay keeps the reply out until after the receiver below is deleted.
        server.queueReply("GET", "friends", CannedReply{200, "application/json", R"({"success":1})", 100});
        auto* gone = new ActivityLog;
        YMNetLib::getInstance().connectWithAction("friends?", "GET", {}, {}, gone);
        delete gone;
        // Made after the request started, so it lacks the "started" entry. The reply is still
        // handled with flag 1, but no receiver line appears because the deleted receiver's own log
        // was disconnected.
        ActivityLog log;
        QVERIFY(Ui::waitFor([&] { return log.events.size() >= 2; }));
        QCOMPARE(log.events, (QStringList{"handing friends? 1", "handed friends? 1"}));
    }

    void aBackgroundRequestReportsNothing() {
        server.queueReply("GET", "nes2/mealEnergy", CannedReply::json(R"({"energy":"1"})"));
        ActivityLog log;
        bool answered = false;
        // A background request raises none of the four signals: the log stays empty even after the
        // answer and a further event pass.
        YMNetLib::getInstance().getInBackground(YMNetLib::restUrl("nes2/mealEnergy?", {}, true), &log,
                                                [&](const BackgroundAnswer&) { answered = true; });
        QVERIFY(Ui::waitFor([&] { return answered; }));
        Ui::processEvents();
        QVERIFY(log.events.isEmpty());
    }
};

QTEST_MAIN(NetActivityTest)
#include "tst_netactivity.moc"
