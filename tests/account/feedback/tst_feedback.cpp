// Feedback as a person sends it: whatever is typed reaches the server as that text, with the moment written
// the server's way; an empty text is not sent; the prompt and the keyboard bar come and go with the typing;
// and every way the sending can fail is told while the text stays.
#include "account/feedback/FeedbackVC.h"
#include "core/YMUIUtil.h"
#include "platform/Toolbar.h"
#include "tests/account/people/PeopleFixture.h"
#include "testserver/demo/DemoRoutes.h"
#include "testserver/demo/DemoState.h"
#include "testserver/demo/PersonalCentreRoutes.h"

#include <QLabel>
#include <QPlainTextEdit>

using peopletest::json;
using testsupport::Ui;

namespace {
// The action every queued reply, request wait and request lookup in this suite matches on, taken
// from FeedbackVC itself so the checks follow whatever action the screen sends.
const QString kAction = FeedbackVC::feedbackAction();
// The test moments are built in this zone, so the expected date strings read as wall-clock times
// there, e.g. 08:07:09 in "2016-3-5T08:07:09".
const QTimeZone kZone("Asia/Shanghai"); // the test device's zone

// Builds 150 lines that each mix Chinese, an emoji and the query-special characters &, =, + and #,
// with the line index put in twice through %1.
QString longText() {
    QString text;
    for (int i = 0; i < 150; ++i)
        text += QStringLiteral("第%1条: a&b=c+d #%1 测量😀\n").arg(i);
    // The text ends with a line break, so typeText presses return after the last line and then
    // types nothing more.
    return text;
}
} // namespace

// Each case builds a fresh FeedbackVC through open() and pushes it onto the fixture's navigation.
class FeedbackTest : public QObject {
    Q_OBJECT
    peopletest::PeopleFixture f;
    // Set by open() and cleared in cleanup; typeText, send and every check dereference it, so they
    // may only run after open().
    FeedbackVC* screen = nullptr;

    // Feedback made for that patient; nothing opens it for one yet, so by default for nobody.
    void open(const QDateTime& now = testsupport::PlatformEnvironment::defaultNow(), const Patient& patient = {}) {
        // The moment passed in here is the one the screen later writes into the date field, as
        // theMomentIsWrittenTheServersWay checks.
        f.testsupport::ScreenFixture::startCase(testsupport::ScreenFixture::userOne(), now);
        // Stored before the screen is built, so it is in place whenever the screen reads it.
        platform::UserDefaults::standard().setObject("20001", "LoginUserID");
        // The default empty Patient is what yields the present but empty patientId checked in
        // anyTextReachesTheServerUnchanged.
        screen = new FeedbackVC(patient);
        f.push(screen);
        // The text view is edited in the window the person works in.
        f.window->activateWindow();
        // Key clicks and typing below need the active window, so open() waits for it before
        // returning.
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    }

    // Types as a keyboard does: the line breaks with the return key.
    void typeText(const QString& text) {
        // "第一行\n第二行\n\n第四行" splits into four pieces with the third empty, giving type, return,
        // type, return, return, type.
        const QStringList lines = text.split('\n');
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(screen->feedbackText(), Qt::Key_Return);
            // An empty piece has nothing to type, but the return before it was still pressed, so
            // blank lines survive.
            if (!lines.at(i).isEmpty())
                QVERIFY(Ui::type(screen->feedbackText(), lines.at(i)));
        }
    }

    // Looks the button up under the navigation controller's view rather than the screen's own;
    // returns whether the tap landed.
    bool send() { return Ui::tap(Ui::byName(screen->navigationController()->view(), "sendFeedbackButton")); }

private slots:
    void initTestCase() { f.startSuite(); }
    void cleanup() {
        f.endCase();
        screen = nullptr;
    }

    // Each row carries characters with meaning in a query string, or multi-byte text, that must
    // arrive exactly as typed.
    void anyTextReachesTheServerUnchanged_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("ampersand and equals") << "a&b=c&content=x";
        QTest::newRow("plus") << "1+1 = 2, c++";
        QTest::newRow("hash and question mark") << "#1 为什么? ?date=1";
        QTest::newRow("percent") << "100% %41 %zz";
        QTest::newRow("Chinese") << "血压计读数不准，请看看";
        QTest::newRow("emoji") << "👍🏻好用😀👨‍👩‍👧";
        QTest::newRow("line breaks") << "第一行\n第二行\n\n第四行";
        QTest::newRow("long") << longText();
    }
    void anyTextReachesTheServerUnchanged() {
        QFETCH(QString, text);
        open();
        // The reply is queued before anything is sent, so the single request finds it waiting.
        f.server.queueReply("GET", kAction, json({{"success", 1}}));
        typeText(text);
        // Confirms the typing itself produced the text, so a later mismatch can only come from the
        // sending.
        QCOMPARE(screen->feedbackText()->toPlainText(), text);
        QVERIFY(send());
        QVERIFY(f.server.waitForRequest("GET", kAction));
        QVERIFY(f.settle());
        const testserver::RecordedRequest sent = f.server.lastRequest("GET", kAction);
        // Equality with the typed text means, for instance, that the & in "a&b=c&content=x" did
        // not split off a second content key.
        QCOMPARE(sent.queryValue("content"), text);
        // With no patient the key must still be present; hasQueryKey tells an empty value from a
        // missing key.
        QVERIFY(sent.hasQueryKey("patientId"));
        QCOMPARE(sent.queryValue("patientId"), "");
        QCOMPARE(sent.queryValue("versionType"), "personal");
        QCOMPARE(Ui::toastText(), FeedbackVC::sentText());
        // After a success the text stays in the view and the screen stays on top.
        QCOMPARE(screen->feedbackText()->toPlainText(), text);
        QCOMPARE(f.top(), screen);
    }

    void theMomentIsWrittenTheServersWay_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("date");
        // Month and day are written without padding while the time is padded: March 5th gives
        // "3-5" but 8:07:09 gives "08:07:09".
        QTest::newRow("single-digit month and day") << QDateTime(QDate(2016, 3, 5), QTime(8, 7, 9), kZone) << "2016-3-5T08:07:09";
        QTest::newRow("two-digit month and day") << QDateTime(QDate(2016, 12, 25), QTime(23, 59, 1), kZone)
                                                 << "2016-12-25T23:59:01";
    }
    void theMomentIsWrittenTheServersWay() {
        QFETCH(QDateTime, now);
        QFETCH(QString, date);
        open(now);
        f.server.queueReply("GET", kAction, json({{"success", 1}}));
        typeText("好");
        QVERIFY(send());
        QVERIFY(f.server.waitForRequest("GET", kAction));
        QCOMPARE(f.server.lastRequest("GET", kAction).queryValue("date"), date);
    }

    void madeForAPatientItSendsForThem() {
        // The patient's "30003" is what must come back as the patientId query value.
        open(testsupport::PlatformEnvironment::defaultNow(), Patient{"30003", "李秀英", {}});
        f.server.queueReply("GET", kAction, json({{"success", 1}}));
        typeText("好");
        QVERIFY(send());
        QVERIFY(f.server.waitForRequest("GET", kAction));
        QCOMPARE(f.server.lastRequest("GET", kAction).queryValue("patientId"), "30003");
    }

    void anEmptyTextIsNotSent() {
        open();
        // With nothing typed the tap still succeeds, but only the empty-text toast follows.
        QVERIFY(send());
        QCOMPARE(Ui::toastText(), FeedbackVC::emptyText());
        YMUIUtil::getInstance().closeView(); // the person waits for the message to go
        typeText("ab");
        // Two backspaces empty the "ab" by editing, so the emptiness check has to look at the
        // current text, not at whether anything was ever typed.
        QTest::keyClick(screen->feedbackText(), Qt::Key_Backspace);
        QTest::keyClick(screen->feedbackText(), Qt::Key_Backspace);
        QVERIFY(send());
        QVERIFY(f.settle());
        // Zero counts both taps: neither the untouched nor the emptied text produced a request.
        QCOMPARE(f.server.requestCount("GET", kAction), 0);
    }

    void everyFailureIsTold_data() {
        QTest::addColumn<testserver::CannedReply>("reply");
        QTest::addColumn<bool>("serverDown");
        QTest::newRow("refused") << json({{"success", 0}, {"error", 4000}}) << false;
        QTest::newRow("no success") << json({{"msg", "ok"}}) << false;
        QTest::newRow("not JSON") << peopletest::raw("<html>oops</html>") << false;
        QTest::newRow("empty body") << peopletest::raw("") << false;
        // A 500 status with a body that would otherwise read as success, so the failure must come
        // from the status alone.
        QTest::newRow("server error") << testserver::CannedReply::json(R"({"success":1})", 500) << false;
        QTest::newRow("no connection") << testserver::CannedReply() << true;
    }
    void everyFailureIsTold() {
        QFETCH(testserver::CannedReply, reply);
        QFETCH(bool, serverDown);
        open();
        typeText("反馈内容");
        // Closed before sending, so the request finds nothing listening.
        if (serverDown)
            f.server.close();
        else
            f.server.queueReply("GET", kAction, reply);
        QVERIFY(send());
        // The result is kept rather than verified at once, so a missing toast cannot return before
        // the server is listening again below.
        const bool told = Ui::waitFor([] { return Ui::toastText() == FeedbackVC::failedText(); });
        // Back on a port of its own, which the next case points at: the one it let go may be taken meanwhile.
        if (serverDown)
            QVERIFY(f.server.listen());
        QVERIFY(told);
        QVERIFY(f.settle());
        // Every failure leaves the typed text in place and the screen on top.
        QCOMPARE(screen->feedbackText()->toPlainText(), "反馈内容");
        QCOMPARE(f.top(), screen);
    }

    void thePromptShowsOnlyOverAnEmptyText() {
        open();
        // The prompt is set over the empty view from the start.
        QCOMPARE(screen->tipLabel()->text(), FeedbackVC::promptText());
        typeText("ab");
        QCOMPARE(screen->tipLabel()->text(), "");
        QTest::keyClick(screen->feedbackText(), Qt::Key_Backspace);
        // One remaining character still keeps the prompt hidden; only the second backspace brings
        // it back.
        QCOMPARE(screen->tipLabel()->text(), "");
        QTest::keyClick(screen->feedbackText(), Qt::Key_Backspace);
        QCOMPARE(screen->tipLabel()->text(), FeedbackVC::promptText());
    }

    void theKeyboardBarClosesTheKeyboard() {
        open();
        QVERIFY(!screen->keyboardBar()->isVisible());
        typeText("x");
        QVERIFY(screen->feedbackText()->hasFocus());
        QVERIFY(screen->keyboardBar()->isVisible());
        // QRect::bottom() is top + height - 1, so adding 1 equal to the view height means the bar
        // sits flush with the bottom edge.
        QCOMPARE(screen->keyboardBar()->geometry().bottom() + 1, screen->view()->height());
        // Tapping the bar's 完成 removes focus and hides the bar without touching the text.
        QVERIFY(Ui::tapText(screen->keyboardBar(), "完成"));
        QVERIFY(!screen->feedbackText()->hasFocus());
        QVERIFY(!screen->keyboardBar()->isVisible());
        QCOMPARE(screen->feedbackText()->toPlainText(), "x");
    }

    void theDemoServerTakesFeedback() {
        testserver::demo::DemoState state;
        testserver::demo::DemoRoutes routes;
        testserver::demo::PersonalCentreRoutes::install(routes, state);
        // The lambda holds routes by reference, so the handler must be removed before routes goes
        // out of scope at the end of this case.
        f.server.setHandler([&routes](const testserver::RecordedRequest& r) { return routes.dispatch(r); });
        open();
        typeText("a&b 第二行");
        QVERIFY(send());
        QVERIFY(f.server.waitForRequest("GET", kAction));
        QVERIFY(f.settle());
        // Removed before the checks, so a failing check cannot leave a handler pointing at the
        // destroyed routes.
        f.server.setHandler(nullptr);
        QCOMPARE(Ui::toastText(), FeedbackVC::sentText());
    }
};

QTEST_MAIN(FeedbackTest)
#include "tst_feedback.moc"
