// The chat screen, driven as the patient uses it, with the doctor played by the loopback messaging
// service: the newest messages and older pages, time lines, sending and resending, messages that arrive,
// copy and delete, pictures both ways and links.
#include "chat/Chat.h"
#include "chat/ChatEvents.h"
#include "chat/consult/ContactDetailViewController.h"
#include "chat/road/DeviceChatHelper.h"
#include "chat/screen/ChatInputBar.h"
#include "chat/screen/ChatViewCell.h"
#include "chat/screen/ChatViewController.h"
#include "chat/screen/ChatViewImageCell.h"
#include "chat/screen/ChatViewTextCell.h"
#include "chat/screen/RecordingLevelView.h"
#include "chat/session/DeviceDBHelper.h"
#include "chat/store/IMMsgDBAccess.h"
#include "core/AppSettings.h"
#include "core/Session.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/GrowingTextView.h"
#include "platform/ImagePicker.h"
#include "platform/ImageView.h"
#include "platform/MediaPicker.h"
#include "platform/MoviePlayer.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/PhotoBrowser.h"
#include "platform/Toast.h"
#include "platform/Window.h"
#include "platform/messaging/ECDevice.h"
#include "platform/widgets/TableView.h"
#include "tests/chat/ChatSignIn.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/Ui.h"
#include "testserver/TestServer.h"
#include "testserver/messaging/MessageService.h"

#include <QBuffer>
#include <QClipboard>
#include <QTemporaryDir>
#include <QDir>
#include <QGuiApplication>
#include <QImageReader>
#include <QJsonObject>
#include <QLabel>
#include <QtTest>

#include <memory>
#include <optional>

using namespace platform;
using testserver::MessageService;
using testsupport::Ui;

namespace {

// The signed-in account. kPassword is what init registers for it on the loopback service.
const QString kPatient = QStringLiteral("8001000100010001");
const QString kPassword = QStringLiteral("demo-voip-pass");
// Every opened chat is with this account. kOtherDoctor is a second partner, used to show that
// another conversation is left alone.
const QString kDoctor = QStringLiteral("8001000100020002");
const QString kOtherDoctor = QStringLiteral("8001000100030003");

// The one shared message store. Tests seed it before opening the chat and read it back to check
// what was kept.
IMMsgDBAccess& store() {
    return IMMsgDBAccess::sharedInstance();
}
ECDevice& client() {
    return ECDevice::sharedInstance();
}
// Seeded times come from Clock, the same source that timeLineTexts fixes with setFixed.
qint64 nowMs() {
    return Clock::now().toMSecsSinceEpoch();
}

// Built for the doctor's conversation. A received message is from the doctor, and any other state
// makes it the patient's. The timestamp is kept as milliseconds written as text.
ECMessage storedText(const QString& id, qint64 time, const QString& text,
                     ECMessageState state = ECMessageState::Receive) {
    ECMessage message(kDoctor, std::make_shared<ECTextMessageBody>(text));
    message.messageId = id;
    // Only Receive counts as incoming. SendSuccess or SendFail rows become the patient's own
    // bubbles.
    message.from = state == ECMessageState::Receive ? kDoctor : kPatient;
    message.timestamp = QString::number(time);
    message.messageState = state;
    return message;
}

// count messages "消息 0" (oldest) .. "消息 count-1", a minute apart, the newest a minute ago.
void seedConversation(int count) {
    // For count 3: m0 is 180000 ms old, m1 120000 ms and m2 60000 ms, each with its index in the
    // text.
    QList<ECMessage> messages;
    for (int i = 0; i < count; ++i)
        messages << storedText(QStringLiteral("m%1").arg(i), nowMs() - qint64(count - i) * 60000,
                               QStringLiteral("消息 %1").arg(i));
    // addMessages returns how many rows it stored. On a mismatch the helper returns before any
    // conversation entry is made.
    QCOMPARE(store().addMessages(messages), count);
    ECMessage newest = messages.last();
    // The conversation's entry is made from the newest message only.
    DeviceDBHelper::sharedInstance().messageConvertToSession(newest);
}

QStringList textsOf(const ChatViewController* chat) {
    QStringList texts;
    // With a head row the messages sit one row lower, so the loop runs from row 1 to messageCount.
    // For example, 15 messages with a head row are rows 1 to 15.
    for (int row = chat->hasHeadRow() ? 1 : 0; row < chat->messageCount() + (chat->hasHeadRow() ? 1 : 0); ++row) {
        const ECMessage message = chat->messageAt(row);
        const auto* body = message.bodyAs<ECTextMessageBody>();
        // A message without a text body is listed as its body type number in angle brackets, so a
        // stray picture still shows up in a comparison.
        texts << (body ? body->text : QStringLiteral("<%1>").arg(int(message.bodyType())));
    }
    return texts;
}

// A one-pixel GIF, with bytes after its end that a re-encoding would drop.
QByteArray gifBytes() {
    return QByteArray::fromHex("4749463839610100010080000000000000ffffff21f90401000000002c00000000010001"
                               "0002024401003b") +
           QByteArray("trailing bytes kept as they are");
}

// A received attachment on the service: the message in the store, its file downloadable unless gone.
ECMessage receivedAttachment(MessageService& service, std::shared_ptr<ECFileMessageBody> body, const QString& id,
                             bool available) {
    // The bytes go on the service under the display name. For a gone attachment they are removed
    // at once, leaving the message with an address that no longer serves them. The message is a
    // received one from the doctor, a minute old.
    const QString url = service.storeFile(body->displayName, QByteArray("attachment bytes"));
    if (!available)
        service.removeStoredFile(url);
    body->remotePath = url;
    ECMessage message(kDoctor, body);
    message.messageId = id;
    message.timestamp = QString::number(nowMs() - 60000);
    message.messageState = ECMessageState::Receive;
    return message;
}

QImage picture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(80, 140, 200));
    return image;
}

} // namespace

class ChatScreenTest : public QObject {
    Q_OBJECT

private:
    // Signs in as the patient with the password that init registered on this test's service.
    bool signIn() { return chattest::signIn(kPatient, kPassword); }

    // The conversation with the doctor, opened from a list screen as the session list does, for a patient.
    ChatViewController* openChat(const Patient& patient = Patient{QStringLiteral("20001"), {}, {}}) {
        // A fresh 320×568 window on each call, and assigning it destroys any earlier one. The
        // navigation starts on a plain view controller, so the chat is pushed over another screen.
        m_window = std::make_unique<Window>(QRect(0, 0, 320, 568));
        m_nav = new NavigationController(new ViewController);
        m_window->setRootViewController(m_nav);
        m_window->makeKeyAndVisible();
        Ui::processEvents();
        Contacts doctor;
        doctor.voipAccount = kDoctor;
        doctor.userName = QStringLiteral("李医生");
        // startChat gives back the screen it pushed. If that is not a ChatViewController the cast
        // gives null, which the tests check.
        auto* chat = qobject_cast<ChatViewController*>(startChat(m_nav, patient, kDoctor, doctor));
        Ui::processEvents();
        return chat;
    }

    ChatViewCell* cellOfRow(ChatViewController* chat, int row) {
        // The row is scrolled to the middle and events run first, so it is on screen when its cell
        // is asked for.
        chat->tableView()->scrollToRowAtIndexPath(IndexPath{0, row}, TableView::ScrollPosition::Middle);
        Ui::processEvents();
        return qobject_cast<ChatViewCell*>(chat->tableView()->cellForRowAtIndexPath(IndexPath{0, row}));
    }
    ChatViewCell* lastCell(ChatViewController* chat) {
        // The table's row count includes any head row, so this is the newest message's row either
        // way.
        return cellOfRow(chat, chat->tableView()->numberOfRowsInSection(0) - 1);
    }

    bool lastRowInSight(ChatViewController* chat) {
        const int last = chat->tableView()->numberOfRowsInSection(0) - 1;
        return chat->tableView()->indexPathsForVisibleRows().contains(IndexPath{0, last});
    }

    // A press held on the bubble until the edit menu shows.
    bool longPress(QWidget* bubble) {
        // The press is at the bubble's centre and is released whether or not the menu showed, so
        // no press is left down for the next step. The top screen is looked up again on each poll.
        const QPoint middle = bubble->rect().center();
        QTest::mousePress(bubble, Qt::LeftButton, {}, middle);
        const bool shown = Ui::waitFor([&] {
            auto* chat = qobject_cast<ChatViewController*>(m_nav->topViewController());
            return chat && chat->editMenu() && chat->editMenu()->isVisible();
        });
        QTest::mouseRelease(bubble, Qt::LeftButton, {}, middle);
        return shown;
    }

    bool typeAndSend(ChatViewController* chat, const QString& text) {
        // Return sends. The helper returns false only when typing failed. Events run once after
        // the key so the new row can show.
        GrowingTextView* input = chat->inputBar()->textView();
        if (!Ui::type(input, text))
            return false;
        QTest::keyClick(input, Qt::Key_Return);
        Ui::processEvents();
        return true;
    }

    // Made for each test in init and dropped last in cleanup, after the client has been reset.
    std::unique_ptr<MessageService> m_service;
    std::unique_ptr<Window> m_window;
    NavigationController* m_nav = nullptr;

private slots:
    void initTestCase() {
        testsupport::TestEnvironment::initSuite();
        // The chat screens are registered once for the whole run, before any test opens one.
        registerChatScreens();
    }

    void init() {
        // Each test gets a reset environment and client, an empty list of opened links, and a new
        // loopback service that knows the app's credentials and the patient's account. The client
        // is pointed at that service, the store for user 10001 is opened and the patient signs in.
        // Any failure stops the test before its body runs.
        testsupport::TestEnvironment::resetCase();
        client().reset();
        Application::shared().clearOpenedURLs();
        m_service = std::make_unique<MessageService>();
        m_service->setAppCredentials(AppSettings::instance().imAppKey(), AppSettings::instance().imAppToken());
        m_service->addAccount(kPatient, kPassword);
        QVERIFY(m_service->listen());
        client().setServiceUrl(QUrl(m_service->url()));
        DeviceDBHelper::sharedInstance().openDataBasePath(QStringLiteral("10001"));
        QVERIFY(signIn());
    }

    void cleanup() {
        // The window goes first, and processEvents lets pending events of its screens run while
        // the client and service still exist. The request limit goes back to 0, the usual limit in
        // aSendWithoutAnswerFailsAndCanBeResent. Then the client is reset, the store is closed
        // with an empty path and the service is dropped.
        m_window.reset();
        m_nav = nullptr;
        Ui::processEvents();
        AppSettings::instance().setRequestTimeoutMs(0);
        client().reset();
        DeviceDBHelper::sharedInstance().openDataBasePath(QString());
        m_service.reset();
    }

    void opensOnTheNewestPageAndPagesOlderIn_data() {
        // Pages hold 15 messages. 7 fit one page with no head row, and exactly 15 still shows the
        // head row. 33 is 15 + 15 + 3, so two more pages load.
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("headRow");
        QTest::newRow("fewer than a page") << 7 << false;
        QTest::newRow("exactly a page") << 15 << true;
        QTest::newRow("two pages and a bit") << 33 << true;
    }

    void opensOnTheNewestPageAndPagesOlderIn() {
        QFETCH(int, stored);
        QFETCH(bool, headRow);
        seedConversation(stored);
        ChatViewController* chat = openChat();
        QVERIFY(chat);
        QCOMPARE(chat->title().isEmpty() ? chat->navTitle() : chat->navTitle(), QStringLiteral("李医生"));
        QCOMPARE(chat->hasHeadRow(), headRow);
        // With 33 stored the chat opens with 15, and the newest of them reads 消息 32.
        const int firstPage = std::min(stored, 15);
        QCOMPARE(chat->messageCount(), firstPage);
        QCOMPARE(textsOf(chat).last(), QStringLiteral("消息 %1").arg(stored - 1));
        // It opens at the bottom, the newest message in sight; the head row has not shown, so no older
        // page comes in however long the person waits.
        QVERIFY(lastRowInSight(chat));
        // When there is a head row it is out of sight at first, and no older page has been
        // scheduled.
        QVERIFY(!headRow || !chat->tableView()->indexPathsForVisibleRows().contains(IndexPath{0, 0}));
        QVERIFY(!chat->isOlderPageScheduled());

        // The head row brings older pages in, in order, each time the person scrolls up to it.
        QVERIFY(Ui::waitFor(
            [&] {
                // Each poll scrolls to the top and shows the head row again. The 10 s limit allows
                // for each page coming a while after the head row shows. With 33 the count goes
                // 15, 30, 33, and then the head row is gone.
                chat->tableView()->setContentOffset(QPoint(0, 0));
                return chat->messageCount() == stored && !chat->hasHeadRow();
            },
            10000));
        // The full history reads oldest first, with nothing lost or repeated between pages.
        QStringList expected;
        for (int i = 0; i < stored; ++i)
            expected << QStringLiteral("消息 %1").arg(i);
        QCOMPARE(textsOf(chat), expected);
        // The first row always has its time line; a minute apart the others do not.
        QCOMPARE(chat->showTimeAt(0), std::optional<bool>(true));
        chat->tableView()->reloadData();
        QCOMPARE(chat->showTimeAt(1), std::optional<bool>(false));
    }

    void timeLineAfterThreeMinutes_data() {
        QTest::addColumn<qint64>("gap");
        QTest::addColumn<bool>("timeLine");
        // Exactly three minutes is not enough. A time line needs a gap of more than 180000 ms.
        QTest::newRow("exactly three minutes") << qint64(180000) << false;
        QTest::newRow("a millisecond more") << qint64(180001) << true;
    }

    void timeLineAfterThreeMinutes() {
        QFETCH(qint64, gap);
        QFETCH(bool, timeLine);
        const qint64 first = nowMs() - 3600000;
        QVERIFY(store().addMessage(storedText("a", first, "早上好")));
        QVERIFY(store().addMessage(storedText("b", first + gap, "吃药了吗")));
        ChatViewController* chat = openChat();
        // Row 1's decision and its cell's time label must agree.
        QCOMPARE(chat->showTimeAt(1), std::optional<bool>(timeLine));
        ChatViewCell* cell = cellOfRow(chat, 1);
        QVERIFY(cell);
        QCOMPARE(cell->timeLabel()->isVisible(), timeLine);
    }

    void timeLineTexts_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("sent");
        QTest::addColumn<QString>("text");
        // The clock is fixed for each row. The same day shows today with the time, and the day
        // before in the same month shows yesterday. An earlier day shows month and day, even 31
        // May seen on 1 June. A different year adds the year.
        const QDateTime noon(QDate(2026, 6, 15), QTime(12, 0));
        QTest::newRow("today") << noon << QDateTime(QDate(2026, 6, 15), QTime(8, 5, 9)) << "今天 08:05:09";
        QTest::newRow("yesterday") << noon << QDateTime(QDate(2026, 6, 14), QTime(23, 0)) << "昨天 23:00:00";
        QTest::newRow("same day last month") << noon << QDateTime(QDate(2026, 5, 15), QTime(9, 0))
                                             << "05-15 09:00:00";
        QTest::newRow("first of the month") << QDateTime(QDate(2026, 6, 1), QTime(9, 0))
                                            << QDateTime(QDate(2026, 5, 31), QTime(22, 0)) << "05-31 22:00:00";
        QTest::newRow("new year") << QDateTime(QDate(2026, 1, 1), QTime(9, 0))
                                  << QDateTime(QDate(2025, 12, 31), QTime(22, 0)) << "2025-12-31 22:00:00";
    }

    void timeLineTexts() {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, sent);
        QFETCH(QString, text);
        // setTimeZone keeps the wall times written above and reads them in Clock's zone, so the
        // expected texts hold in whatever zone Clock uses.
        now.setTimeZone(Clock::timeZone());
        sent.setTimeZone(Clock::timeZone());
        Clock::setFixed(now);
        QCOMPARE(ChatViewCell::getDateDisplayString(sent.toMSecsSinceEpoch()), text);
    }

    void sendingTextShowsProgressThenSent() {
        ChatViewController* chat = openChat();
        // The leading spaces and the trailing tab are cut before sending, and the input is
        // emptied.
        QVERIFY(typeAndSend(chat, QStringLiteral("  今天血压 130/80\t")));
        QCOMPARE(chat->inputBar()->textView()->text(), QString());
        QCOMPARE(textsOf(chat), QStringList{"今天血压 130/80"});
        ChatViewCell* cell = lastCell(chat);
        QVERIFY(cell && cell->isSender());
        // The loopback service may already have answered, so either the spinner or the sent state
        // is accepted here.
        QVERIFY(cell->isSpinning() || chat->messageAt(0).messageState == ECMessageState::SendSuccess);

        QVERIFY(m_service->waitForMessagesTo(kDoctor, 1));
        // The service records each message as JSON, and the text arrives trimmed.
        QCOMPARE(m_service->messagesTo(kDoctor).first().value("body").toObject().value("text").toString(),
                 QStringLiteral("今天血压 130/80"));
        // Once the message is sent, neither the spinner nor the retry button shows.
        QVERIFY(Ui::waitFor([&] { return chat->messageAt(0).messageState == ECMessageState::SendSuccess; }));
        cell = lastCell(chat);
        QVERIFY(!cell->isSpinning());
        QVERIFY(!cell->retryButton()->isVisible());
    }

    // The account's own bubbles show the picture of the patient the conversation was opened for, whoever
    // the session shows meanwhile.
    void sentBubblesShowThePatientsPicture() {
        testserver::TestServer server;
        QVERIFY(server.listen());
        const QString shown = server.baseUrl() + QStringLiteral("/avatars/20001-chat.png");
        const QString picture = server.baseUrl() + QStringLiteral("/avatars/30003-chat.png");
        // The session's own patient is 20001 with its own picture, but the chat is opened for
        // 30003. The sent bubble must load 30003's picture and never request 20001's.
        Session::current().signIn({{"userId", "10001"}, {"patientId1", "20001"}, {"headImgUrl", shown}});
        ChatViewController* chat = openChat(Patient{QStringLiteral("30003"), QStringLiteral("妈妈"), picture});
        QCOMPARE(chat->senderPicture(), picture);
        QVERIFY(typeAndSend(chat, QStringLiteral("早上好")));
        ChatViewCell* cell = lastCell(chat);
        QVERIFY(cell && cell->isSender());
        QVERIFY(server.waitForRequest("GET", "/avatars/30003-chat.png"));
        QCOMPARE(server.requestCount("GET", "/avatars/20001-chat.png"), 0);
    }

    void doctorButtonOpensTheDoctorsDetails() {
        testserver::TestServer server; // the details ask the server for the doctor's page
        QVERIFY(server.listen());
        // pointAt sends the app's server requests to this test server.
        testsupport::TestEnvironment::pointAt(server);
        ChatViewController* chat = openChat();
        QVERIFY(Ui::tap(Ui::byName(m_window.get(), "doctorButton")));
        auto* detail = qobject_cast<ContactDetailViewController*>(m_nav->topViewController());
        QVERIFY(detail);
        QCOMPARE(detail->contact().voipAccount, chat->contact().voipAccount);
        QCOMPARE(detail->contact().userName, QStringLiteral("李医生"));
        QVERIFY(server.waitForRequest("GET", ContactDetailViewController::detailsPath()));
    }

    // The list and the input bar fit the view the screen is given, also when that size changes.
    void laysOutAtTheSizeItIsGiven() {
        ChatViewController* chat = openChat();
        // Checked at the starting size and again after a resize to 320×400. The input bar sits its
        // visible height above the bottom, and the table fills the full 320 width down to it.
        for (const QSize size : {chat->view()->size(), QSize(320, 400)}) {
            chat->view()->resize(size);
            const int inputTop = size.height() - chat->inputBar()->visibleHeight();
            QCOMPARE(chat->inputBar()->y(), inputTop);
            QCOMPARE(chat->tableView()->geometry(), QRect(0, 0, 320, inputTop));
            // The emoji keyboard waits just below the bottom edge, wherever that now is.
            QVERIFY(chat->emojiView());
            QCOMPARE(chat->emojiView()->y(), size.height());
        }
    }

    void blankTextIsRefused() {
        ChatViewController* chat = openChat();
        QVERIFY(typeAndSend(chat, QStringLiteral(" \t  ")));
        // Text of whitespace only is refused with one alert. After it is answered, no message was
        // added and the input is empty.
        QCOMPARE(Ui::alerts().size(), 1);
        QCOMPARE(Ui::alerts().first()->message(), QStringLiteral("不能发送空白消息"));
        QVERIFY(Ui::answerAlert(QStringLiteral("确定")));
        QCOMPARE(chat->messageCount(), 0);
        QCOMPARE(chat->inputBar()->textView()->text(), QString());
    }

    void failedMessageIsResentFromItsBubble() {
        ChatViewController* chat = openChat();
        // The next send is answered with this code, and the screen turns it into the alert checked
        // below.
        m_service->injectError(MessageService::Operation::Send, 580010);
        QVERIFY(typeAndSend(chat, QStringLiteral("在吗")));
        // A muted sender is told so; the bubble offers the retry.
        QVERIFY(Ui::waitFor([&] { return !Ui::alerts().isEmpty(); }));
        QCOMPARE(Ui::alerts().first()->message(), QStringLiteral("您已被禁言"));
        QVERIFY(Ui::answerAlert(QStringLiteral("确定")));
        QVERIFY(Ui::waitFor([&] { return chat->messageAt(0).messageState == ECMessageState::SendFail; }));
        ChatViewCell* cell = lastCell(chat);
        QVERIFY(cell->retryButton()->isVisible());
        // The failed row's id is kept to show that the resend goes out as a new message.
        const QString oldId = chat->messageAt(0).messageId;

        QVERIFY(Ui::tap(cell->retryButton()));
        QCOMPARE(Ui::alerts().size(), 1);
        QCOMPARE(Ui::alerts().first()->message(), QStringLiteral("重发该消息？"));
        // Resending needs this confirmation. Afterwards the row is replaced rather than added to,
        // so there is still one message, with a new id, and the store holds that one row as sent.
        QVERIFY(Ui::answerAlert(QStringLiteral("重发")));
        QVERIFY(m_service->waitForMessagesTo(kDoctor, 1));
        QVERIFY(Ui::waitFor([&] { return chat->messageAt(0).messageState == ECMessageState::SendSuccess; }));
        QCOMPARE(chat->messageCount(), 1);
        QVERIFY(chat->messageAt(0).messageId != oldId);
        QVERIFY(!lastCell(chat)->retryButton()->isVisible());
        const QList<ECMessage> rows = store().getAllMessageOfSessionId(kDoctor);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].messageState, ECMessageState::SendSuccess);
    }

    // A service that stops answering: the message fails at the time limit instead of spinning for good, and
    // once the service answers again it can be resent. (The limit is shortened after the login, so only the
    // send's own limit is at work.)
    void aSendWithoutAnswerFailsAndCanBeResent() {
        ChatViewController* chat = openChat();
        // The 400 ms limit is set after openChat, so the login already done is not affected. With
        // the service frozen, the send never gets an answer.
        AppSettings::instance().setRequestTimeoutMs(400);
        m_service->setFrozen(true);
        QVERIFY(typeAndSend(chat, QStringLiteral("在吗")));
        QVERIFY(Ui::waitFor([&] { return chat->messageAt(0).messageState == ECMessageState::SendFail; }));
        ChatViewCell* cell = lastCell(chat);
        QVERIFY(!cell->isSpinning());
        QVERIFY(cell->retryButton()->isVisible());
        // The failure is kept in the store as well as on screen.
        QCOMPARE(store().getAllMessageOfSessionId(kDoctor).first().messageState, ECMessageState::SendFail);

        // The resend has the usual limit: a busy machine may answer it late.
        AppSettings::instance().setRequestTimeoutMs(0);
        m_service->setFrozen(false);
        QVERIFY(Ui::tap(cell->retryButton()));
        QVERIFY(Ui::answerAlert(QStringLiteral("重发")));
        QVERIFY(m_service->waitForMessagesTo(kDoctor, 1));
        QVERIFY(Ui::waitFor([&] { return chat->messageAt(0).messageState == ECMessageState::SendSuccess; }));
        QCOMPARE(store().getAllMessageOfSessionId(kDoctor).first().messageState, ECMessageState::SendSuccess);
    }

    // With a store that cannot open, the person hears once that the history cannot be kept, and a message
    // is neither sent nor shown as sent: it could never be found again.
    void aMessageTheStoreCannotKeepIsNotShownAsSent() {
        ChatViewController* chat = openChat();
        // The store file and its -wal and -shm companions are deleted, and a folder is made at the
        // file's path, so opening the store fails.
        const QString file = IMMsgDBAccess::userFolderPath(QStringLiteral("10001")) + "/im_demo.db";
        DeviceDBHelper::sharedInstance().openDataBasePath(QString());
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(file + QLatin1String(suffix));
        QVERIFY(QDir().mkpath(file));
        // ignoreMessage also fails the test if these warnings are never printed, so the store's
        // failure must be reported.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Chat store: "));
        QTest::ignoreMessage(QtWarningMsg, "Chat: the chat history cannot be kept");
        QVERIFY(!DeviceDBHelper::sharedInstance().openDataBasePath(QStringLiteral("10001")));
        QCOMPARE(Ui::toastText(), QStringLiteral("聊天记录无法保存"));
        // The toast is closed so that the empty toast text after the send shows no second notice
        // came.
        Toast::shared().close();

        QVERIFY(typeAndSend(chat, QStringLiteral("在吗")));
        // With no store the message still shows, as failed with a retry button, but it is not
        // sent.
        QCOMPARE(chat->messageCount(), 1);
        QCOMPARE(chat->messageAt(0).messageState, ECMessageState::SendFail);
        QVERIFY(lastCell(chat)->retryButton()->isVisible());
        QCOMPARE(Ui::toastText(), QString()); // told once already
        // A request answered shows that everything sent before it has reached the service.
        std::optional<ECError> answered;
        client().getPersonInfo([&](const ECError& error, const ECPersonInfo&) { answered = error; });
        QVERIFY(Ui::waitFor([&] { return answered.has_value(); }));
        QVERIFY(m_service->messagesTo(kDoctor).isEmpty());

        // Once the file is put right and the store opens, messages go and are kept again.
        QVERIFY(QDir(file).removeRecursively());
        QVERIFY(DeviceDBHelper::sharedInstance().openDataBasePath(QStringLiteral("10001")));
        QVERIFY(typeAndSend(chat, QStringLiteral("好了")));
        QVERIFY(m_service->waitForMessagesTo(kDoctor, 1));
        // The new message is row 1. The failed one stays at row 0 on screen, but it was never
        // stored, so the store count is 1.
        QVERIFY(Ui::waitFor([&] { return chat->messageAt(1).messageState == ECMessageState::SendSuccess; }));
        QCOMPARE(store().getAllMessageOfSessionId(kDoctor).size(), 1);
    }

    void messagesOfThisConversationArrive() {
        ChatViewController* chat = openChat();
        // A message from the other doctor is sent first. Only the one from this conversation's
        // doctor becomes a row.
        m_service->sendText(kOtherDoctor, kPatient, QStringLiteral("别的医生"));
        m_service->sendText(kDoctor, kPatient, QStringLiteral("记得复查"));
        QVERIFY(Ui::waitFor([&] { return chat->messageCount() == 1; }));
        QCOMPARE(textsOf(chat), QStringList{"记得复查"});
        QVERIFY(Ui::waitFor([&] { return lastRowInSight(chat); }));
        // Read while on show.
        QCOMPARE(store().loadAllSessions().value(kDoctor).unreadCount, qint64(0));
        QVERIFY(!lastCell(chat)->isSender());
    }

    void copyAndDeleteFromTheMenu() {
        // Two texts a second apart and then a picture with no local file, all received about an
        // hour ago.
        const qint64 start = nowMs() - 3600000;
        QVERIFY(store().addMessage(storedText("t1", start, "第一条")));
        QVERIFY(store().addMessage(storedText("t2", start + 1000, "第二条")));
        ECMessage picture(kDoctor, std::make_shared<ECImageMessageBody>(QString(), QStringLiteral("p.jpg")));
        picture.messageId = QStringLiteral("p1");
        picture.timestamp = QString::number(start + 2000);
        picture.messageState = ECMessageState::Receive;
        QVERIFY(store().addMessage(picture));
        ChatViewController* chat = openChat();
        QCOMPARE(chat->messageCount(), 3);

        // A text offers copy and delete; a picture only delete.
        QVERIFY(longPress(cellOfRow(chat, 0)->bubbleView()));
        QVERIFY(Ui::byText(chat->editMenu(), QStringLiteral("复制")));
        QVERIFY(Ui::tapText(chat->editMenu(), QStringLiteral("复制")));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("第一条"));
        // The picture's menu has no copy entry. The delete tapped next removes the picture.
        QVERIFY(longPress(cellOfRow(chat, 2)->bubbleView()));
        QVERIFY(!Ui::byText(chat->editMenu(), QStringLiteral("复制")));

        // Deleting the last message moves the conversation back to the one above, whose time stays.
        QVERIFY(Ui::tapText(chat->editMenu(), QStringLiteral("删除")));
        QCOMPARE(textsOf(chat), (QStringList{"第一条", "第二条"}));
        // The conversation's entry takes the time of the message that is now last, and that
        // message keeps its own timestamp.
        QCOMPARE(DeviceDBHelper::sharedInstance().sessionOfId(kDoctor)->dateTime, start + 1000);
        QCOMPARE(chat->messageAt(1).timestamp, QString::number(start + 1000));
        QCOMPARE(store().getAllMessageOfSessionId(kDoctor).size(), 2);

        // Deleting a message in the middle leaves the conversation's entry alone.
        QVERIFY(longPress(cellOfRow(chat, 0)->bubbleView()));
        QVERIFY(Ui::tapText(chat->editMenu(), QStringLiteral("删除")));
        QCOMPARE(textsOf(chat), QStringList{"第二条"});
        QCOMPARE(DeviceDBHelper::sharedInstance().sessionOfId(kDoctor)->dateTime, start + 1000);

        // The only message: the conversation leaves the list.
        QVERIFY(longPress(cellOfRow(chat, 0)->bubbleView()));
        QVERIFY(Ui::tapText(chat->editMenu(), QStringLiteral("删除")));
        QCOMPARE(chat->messageCount(), 0);
        QVERIFY(!DeviceDBHelper::sharedInstance().sessionOfId(kDoctor));
    }

    void pagingGoesOnAfterEveryShownMessageIsDeleted() {
        // With 18 stored, the first page shows 消息 3 to 消息 17, and 0 to 2 make the older page.
        seedConversation(18);
        ChatViewController* chat = openChat();
        QCOMPARE(chat->messageCount(), 15);
        QVERIFY(!chat->isOlderPageScheduled());
        // Every message of the first page deleted, whenever the older page comes in meanwhile.
        for (int i = 3; i < 18; ++i) {
            // The row is looked up by text each time. Each deletion shifts the rows, and the older
            // page may arrive between deletions and push rows down. A head row adds one.
            const int row = int(textsOf(chat).indexOf(QStringLiteral("消息 %1").arg(i))) + (chat->hasHeadRow() ? 1 : 0);
            chat->showMenuForRow(row);
            QVERIFY(chat->editMenu());
            QVERIFY(Ui::tapText(chat->editMenu(), QStringLiteral("删除")));
        }
        // The three older messages come, none of the deleted ones again.
        QVERIFY(Ui::waitFor([&] { return !chat->hasHeadRow(); }));
        // Only the three messages never shown page in. No deleted one comes back, and the store
        // holds just those three.
        QCOMPARE(textsOf(chat), (QStringList{"消息 0", "消息 1", "消息 2"}));
        QCOMPARE(store().getAllMessageOfSessionId(kDoctor).size(), 3);
    }

    void pictureFromTheLibraryIsSent() {
        ChatViewController* chat = openChat();
        // The next pick is a 400×300 picture. The more button opens the panel, and its picture
        // icon sends the pick.
        ImagePicker::setNextPick(picture(400, 300));
        QVERIFY(Ui::tap(chat->inputBar()->moreButton()));
        QVERIFY(chat->inputBar()->isPanelShown());
        QVERIFY(Ui::tap(Ui::byName(chat->inputBar()->panel(), QStringLiteral("dialogue_image_icon"))));
        QVERIFY(Ui::waitFor([&] { return chat->messageCount() == 1; }));
        QVERIFY(!chat->inputBar()->isPanelShown());

        const ECMessage sent = chat->messageAt(0);
        const auto* body = sent.bodyAs<ECImageMessageBody>();
        QVERIFY(body);
        // A 960-high JPEG in the private attachments folder, its thumbnail beside it.
        QCOMPARE(QFileInfo(body->localPath).absolutePath(), DeviceChatHelper::attachmentsFolder());
        QImageReader reader(body->localPath);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        // The 400×300 pick comes out as 1280×960, which keeps 4:3, with a 120×90 thumbnail.
        QCOMPARE(reader.size(), QSize(1280, 960));
        QCOMPARE(QImageReader(body->localPath + ".jpg_thum").size(), QSize(120, 90));

        QVERIFY(m_service->waitForMessagesTo(kDoctor, 1));
        const QJsonObject received = m_service->messagesTo(kDoctor).first();
        // The recorded body type is 4, the same value gifFromTheLibraryGoesAsItsOwnFile expects.
        // The clip test expects 3.
        QCOMPARE(received.value("body").toObject().value("type").toInt(), 4);
        QVERIFY(Ui::waitFor([&] { return chat->messageAt(0).messageState == ECMessageState::SendSuccess; }));

        // Tapping the picture opens it in the photo browser.
        auto* cell = qobject_cast<ChatViewImageCell*>(lastCell(chat));
        QVERIFY(cell);
        // A 4:3 picture shows 160 wide, between the 120 of a square and the 200 of the wide row in
        // pictureBubbleWidths.
        QVERIFY(Ui::waitFor([&] { return cell->displayImage()->width() == 160; }));
        QVERIFY(Ui::tap(cell->bubbleView()));
        auto* browser = qobject_cast<PhotoBrowser*>(m_nav->topViewController());
        QVERIFY(browser);
        QCOMPARE(browser->currentPath(), body->localPath);
        QVERIFY(browser->isShowingPicture());
    }

    void cameraClipIsExportedThenSent_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("sent");
        // A small file header followed by 300000 filler bytes. The second row is plain text, and
        // the export is expected to fail on it.
        QByteArray movie = QByteArray::fromHex("00000018") + "ftypmp42" + QByteArray(12, '\0');
        movie += QByteArray(300000, 'v');
        QTest::newRow("a clip") << movie << true;
        QTest::newRow("export fails") << QByteArray("not a movie at all") << false;
    }

    void cameraClipIsExportedThenSent() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, sent);
        QTemporaryDir dir;
        const QString clip = dir.filePath(QStringLiteral("clip.mov"));
        QFile file(clip);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        ChatViewController* chat = openChat();
        MediaPicker::setNextPick(clip);
        QVERIFY(Ui::tap(chat->inputBar()->moreButton()));
        QVERIFY(Ui::tap(Ui::byName(chat->inputBar()->panel(), QStringLiteral("dialogue_camera_icon"))));
        // The export runs while the screen stays in use, with its progress on show.
        QVERIFY(Ui::waitFor([&] { return chat->videoExport() || chat->messageCount() > 0 || !Ui::toastText().isEmpty(); }));
        if (sent) {
            QVERIFY(Ui::waitFor([&] { return chat->messageCount() == 1; }));
            const ECMessage message = chat->messageAt(0);
            const auto* body = message.bodyAs<ECVideoMessageBody>();
            QVERIFY(body);
            QFile exported(body->localPath);
            QVERIFY(exported.open(QIODevice::ReadOnly));
            // The sent file holds the picked bytes unchanged.
            QCOMPARE(exported.readAll(), bytes);
            QVERIFY(m_service->waitForMessagesTo(kDoctor, 1));
            QCOMPARE(m_service->messagesTo(kDoctor).first().value("body").toObject().value("type").toInt(), 3);
        } else {
            // A failed export shows a toast and leaves nothing on screen, in the store or on the
            // service.
            QVERIFY(Ui::waitFor([] { return Ui::toastText() == QStringLiteral("视频处理失败"); }));
            QCOMPARE(chat->messageCount(), 0);
            QVERIFY(store().getAllMessageOfSessionId(kDoctor).isEmpty());
            QCOMPARE(m_service->messagesTo(kDoctor).size(), 0);
        }
        QVERIFY(!Ui::progressShown());
        QVERIFY(QFile::exists(clip)); // the person's own file stays
    }

    void receivedPictureDownloadsOnTap_data() {
        QTest::addColumn<bool>("available");
        QTest::newRow("on the service") << true;
        QTest::newRow("gone") << false;
    }

    void receivedPictureDownloadsOnTap() {
        QFETCH(bool, available);
        // A 300×300 JPEG encoded in memory and stored on the service as scan.jpg.
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        picture(300, 300).save(&buffer, "JPEG");
        const QString url = m_service->storeFile(QStringLiteral("scan.jpg"), jpeg);
        ECMessage message(kDoctor, std::make_shared<ECImageMessageBody>(QString(), QStringLiteral("scan.jpg")));
        message.messageId = QStringLiteral("r1");
        message.timestamp = QString::number(nowMs() - 60000);
        message.messageState = ECMessageState::Receive;
        message.bodyAs<ECImageMessageBody>()->remotePath = url;
        QVERIFY(store().addMessage(message));
        if (!available)
            m_service->removeStoredFile(url);

        ChatViewController* chat = openChat();
        // The tap fetches the picture. When it is there it opens in the photo browser from the
        // attachments folder, under a name other than scan.jpg. When it is gone a toast shows and
        // the chat stays on top.
        QVERIFY(Ui::tap(lastCell(chat)->bubbleView()));
        if (available) {
            QVERIFY(Ui::waitFor([&] { return qobject_cast<PhotoBrowser*>(m_nav->topViewController()); }));
            auto* browser = qobject_cast<PhotoBrowser*>(m_nav->topViewController());
            QVERIFY(browser->isShowingPicture());
            QCOMPARE(QFileInfo(browser->currentPath()).absolutePath(), DeviceChatHelper::attachmentsFolder());
            QVERIFY(QFileInfo(browser->currentPath()).fileName() != QStringLiteral("scan.jpg"));
        } else {
            QVERIFY(Ui::waitFor([] { return Ui::toastText() == QStringLiteral("获取文件失败"); }));
            QCOMPARE(m_nav->topViewController(), chat);
        }
        QVERIFY(!Ui::progressShown());
    }

    void gifFromTheLibraryGoesAsItsOwnFile_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("readable");
        // The upper-case name must be taken like the lower-case one. The missing file gives a null
        // picture that still comes with its path.
        QTest::newRow("gif") << "wave.gif" << true;
        QTest::newRow("upper-case extension") << "WAVE.GIF" << true;
        QTest::newRow("cannot be read") << "gone.gif" << false;
    }

    void gifFromTheLibraryGoesAsItsOwnFile() {
        QFETCH(QString, fileName);
        QFETCH(bool, readable);
        QTemporaryDir dir;
        const QString path = dir.filePath(fileName);
        if (readable) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(gifBytes());
        }
        ChatViewController* chat = openChat();
        // QImageReader on a missing file reads a null image, and the pick carries the path all the
        // same.
        ImagePicker::setNextPick(QImageReader(path).read(), path);
        QVERIFY(Ui::tap(chat->inputBar()->moreButton()));
        QVERIFY(Ui::tap(Ui::byName(chat->inputBar()->panel(), QStringLiteral("dialogue_image_icon"))));
        if (!readable) {
            // Nothing is sent and nothing is shown.
            Ui::processEvents();
            QCOMPARE(chat->messageCount(), 0);
            QVERIFY(store().getAllMessageOfSessionId(kDoctor).isEmpty());
            QVERIFY(Ui::alerts().isEmpty());
            return;
        }
        QVERIFY(Ui::waitFor([&] { return chat->messageCount() == 1; }));
        const ECMessage message = chat->messageAt(0);
        const auto* body = message.bodyAs<ECImageMessageBody>();
        QVERIFY(body);
        QCOMPARE(QFileInfo(body->localPath).absolutePath(), DeviceChatHelper::attachmentsFolder());
        // In both readable rows the kept copy ends in lower-case gif, its display name is its own
        // file name, its bytes are untouched and it has no thumbnail.
        QCOMPARE(QFileInfo(body->localPath).suffix(), QStringLiteral("gif"));
        QCOMPARE(body->displayName, QFileInfo(body->localPath).fileName());
        QFile stored(body->localPath);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QCOMPARE(stored.readAll(), gifBytes());
        QVERIFY(!QFile::exists(body->localPath + ".jpg_thum"));

        // The doctor gets the very same bytes.
        QVERIFY(m_service->waitForMessagesTo(kDoctor, 1));
        const QJsonObject sent = m_service->messagesTo(kDoctor).first().value("body").toObject();
        QCOMPARE(sent.value("type").toInt(), 4);
        QCOMPARE(m_service->storedFile(sent.value("remoteUrl").toString()), gifBytes());
    }

    void recordingLevelFollowsTheAmplitude_data() {
        QTest::addColumn<double>("amplitude");
        QTest::addColumn<QString>("image");
        // The rows mark the steps: below 0.14 is 07, 0.14 is 06 and so on down to 0.85 and above,
        // which is 01. Values above 1 stay at 01.
        QTest::newRow("silence") << 0.0 << "press_speak_icon_07";
        QTest::newRow("just under the first step") << 0.139 << "press_speak_icon_07";
        QTest::newRow("first step") << 0.14 << "press_speak_icon_06";
        QTest::newRow("0.28") << 0.28 << "press_speak_icon_05";
        QTest::newRow("0.42") << 0.42 << "press_speak_icon_04";
        QTest::newRow("0.57") << 0.57 << "press_speak_icon_03";
        QTest::newRow("0.71") << 0.71 << "press_speak_icon_02";
        QTest::newRow("just under the loudest") << 0.849 << "press_speak_icon_02";
        QTest::newRow("0.85") << 0.85 << "press_speak_icon_01";
        QTest::newRow("above one") << 1.5 << "press_speak_icon_01";
    }

    void recordingLevelFollowsTheAmplitude() {
        QFETCH(double, amplitude);
        QFETCH(QString, image);
        ChatViewController* chat = openChat();
        RecordingLevelView* level = chat->recordingLevelView();
        QVERIFY(level);
        QCOMPARE(level->imageName(), QStringLiteral("press_speak_icon_07"));
        const QImage quiet = level->grab().toImage();
        NotificationCenter::defaultCenter().post(events::chatRecordingAmplitude(),
                                                 QVariant(amplitude));
        QCOMPARE(level->imageName(), image);
        // bars is 8 minus the image's last digit, so 07 gives 1 bar and 01 gives 7.
        QCOMPARE(level->bars(), 8 - image.right(1).toInt());
        // Each level is a picture of its own.
        QCOMPARE(level->grab().toImage() == quiet, image == QStringLiteral("press_speak_icon_07"));
        // It lies behind the list, centred in the view.
        QCOMPARE(level->geometry().center().x(), chat->view()->rect().center().x());
        // Earlier in the view's children means drawn below, so the table covers the level view.
        QVERIFY(chat->view()->children().indexOf(level) < chat->view()->children().indexOf(chat->tableView()));
    }

    void recordingLevelIsLeftAloneWhileAnotherScreenIsOnTop() {
        testserver::TestServer server; // the doctor's page asks the server
        QVERIFY(server.listen());
        testsupport::TestEnvironment::pointAt(server);
        ChatViewController* chat = openChat();
        QVERIFY(Ui::tap(Ui::byName(m_window.get(), "doctorButton")));
        QVERIFY(qobject_cast<ContactDetailViewController*>(m_nav->topViewController()));
        // While the details screen is on top, the amplitude is ignored and the level keeps its
        // quiet picture.
        NotificationCenter::defaultCenter().post(events::chatRecordingAmplitude(), QVariant(0.9));
        QCOMPARE(chat->recordingLevelView()->imageName(), QStringLiteral("press_speak_icon_07"));
    }

    void recordingHints() {
        ChatViewController* chat = openChat();
        QLabel* hint = chat->recordingLevelView()->hintLabel();
        // Dragging out and back in switches the hint between its two texts.
        chat->recordDragOutside();
        QCOMPARE(hint->text(), QStringLiteral("松开手指,取消发送"));
        chat->recordDragInside();
        QCOMPARE(hint->text(), QStringLiteral("手指上划,取消发送"));
    }

    void voiceIsFetchedOnTap_data() {
        QTest::addColumn<bool>("available");
        QTest::newRow("on the service") << true;
        QTest::newRow("gone") << false;
    }

    void voiceIsFetchedOnTap() {
        QFETCH(bool, available);
        const ECMessage voice = receivedAttachment(
            *m_service, std::make_shared<ECVoiceMessageBody>(QString(), QStringLiteral("note.amr")), "v1", available);
        QVERIFY(store().addMessage(voice));
        ChatViewController* chat = openChat();
        // The tap is called directly on the screen with the row's message, and the progress shows
        // while the fetch runs.
        chat->voiceCellBubbleViewTap(chat->messageAt(0));
        QVERIFY(Ui::progressShown());
        QCOMPARE(Ui::progressTitle(), QStringLiteral("正在获取文件"));
        QVERIFY(Ui::waitFor([] { return !Ui::progressShown(); }));
        if (available) {
            QVERIFY(Ui::toastText().isEmpty());
            // The row now holds the fetched file, kept under a name of its own in the private folder.
            QVERIFY(Ui::waitFor([&] { return !chat->messageAt(0).bodyAs<ECVoiceMessageBody>()->localPath.isEmpty(); }));
            const QString local = chat->messageAt(0).bodyAs<ECVoiceMessageBody>()->localPath;
            QCOMPARE(QFileInfo(local).absolutePath(), DeviceChatHelper::attachmentsFolder());
            QFile file(local);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("attachment bytes"));
        } else {
            QVERIFY(Ui::waitFor([] { return Ui::toastText() == QStringLiteral("获取文件失败"); }));
            // A failed fetch shows the toast and leaves the local path empty.
            QVERIFY(chat->messageAt(0).bodyAs<ECVoiceMessageBody>()->localPath.isEmpty());
        }
    }

    void voiceTapFetchesOnlyWhatWasReceived_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("withAddress");
        // No fetch happens for a message the patient sent, or for a received one without a remote
        // address. No progress shows and the local path stays empty.
        QTest::newRow("sent by the patient") << int(ECMessageState::SendSuccess) << true;
        QTest::newRow("received without an address") << int(ECMessageState::Receive) << false;
    }

    void voiceTapFetchesOnlyWhatWasReceived() {
        QFETCH(int, state);
        QFETCH(bool, withAddress);
        ECMessage voice = receivedAttachment(
            *m_service, std::make_shared<ECVoiceMessageBody>(QString(), QStringLiteral("note.amr")), "v2", true);
        voice.messageState = ECMessageState(state);
        if (!withAddress)
            voice.bodyAs<ECVoiceMessageBody>()->remotePath.clear();
        QVERIFY(store().addMessage(voice));
        ChatViewController* chat = openChat();
        chat->voiceCellBubbleViewTap(chat->messageAt(0));
        QVERIFY(!Ui::progressShown());
        Ui::processEvents();
        QVERIFY(chat->messageAt(0).bodyAs<ECVoiceMessageBody>()->localPath.isEmpty());
    }

    void videoPlaysInTheMoviePlayer() {
        QTemporaryDir dir;
        const QString clip = dir.filePath(QStringLiteral("clip.mp4"));
        QFile file(clip);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A tiny file header is enough, because only the player's sources are checked, not
        // playback.
        file.write(QByteArray::fromHex("00000018") + "ftypmp42" + QByteArray(12, '\0'));
        file.close();
        ECMessage video(kDoctor, std::make_shared<ECVideoMessageBody>(clip, QStringLiteral("clip.mp4")));
        video.messageId = QStringLiteral("mv1");
        video.timestamp = QString::number(nowMs() - 60000);
        video.messageState = ECMessageState::Receive;
        QVERIFY(store().addMessage(video));
        ChatViewController* chat = openChat();
        chat->videoCellPlayVideoTap(chat->messageAt(0));
        // The player is presented from the chat rather than pushed. Both its source and its
        // player's source are the local file URL, and closing it leaves the chat on top.
        auto* player = qobject_cast<MoviePlayer*>(chat->presentedViewController());
        QVERIFY(player);
        QCOMPARE(player->source(), QUrl::fromLocalFile(clip));
        QCOMPARE(player->playerSource(), QUrl::fromLocalFile(clip));
        QVERIFY(player->view()->isVisible());
        QVERIFY(Ui::tap(player->closeButton()));
        QVERIFY(Ui::waitFor([&] { return !chat->presentedViewController(); }));
        QCOMPARE(m_nav->topViewController(), chat);
    }

    void clearingEmptiesTheConversation() {
        seedConversation(20);
        const qint64 otherTime = nowMs() - 30000;
        // A message in another conversation, which must survive the clearing.
        ECMessage other = storedText("o1", otherTime, "别的会话");
        other.sessionId = kOtherDoctor;
        other.from = kOtherDoctor;
        QVERIFY(store().addMessage(other));
        ChatViewController* chat = openChat();
        // The first page, and maybe the older one already (it comes a second after the head row shows).
        QVERIFY(chat->messageCount() >= 15);
        QVERIFY(Ui::tap(chat->inputBar()->moreButton()));
        QVERIFY(chat->inputBar()->isPanelShown());

        // Clearing closes the panel and empties the rows and the head row at once, and its
        // progress shows until the store work ends.
        chat->clearBtnClicked();
        QVERIFY(!chat->inputBar()->isPanelShown());
        QVERIFY(Ui::progressShown());
        QCOMPARE(Ui::progressTitle(), QStringLiteral("正在清除聊天内容"));
        QCOMPARE(chat->messageCount(), 0);
        QVERIFY(!chat->hasHeadRow());
        QVERIFY(Ui::waitFor([] { return !Ui::progressShown(); }));
        QVERIFY(store().getAllMessageOfSessionId(kDoctor).isEmpty());
        QVERIFY(!DeviceDBHelper::sharedInstance().sessionOfId(kDoctor));
        // Another conversation keeps its messages.
        QCOMPARE(store().getAllMessageOfSessionId(kOtherDoctor).size(), 1);
        // Nothing older pages in afterwards; new messages still arrive.
        chat->loadMoreMessage();
        QCOMPARE(chat->messageCount(), 0);
        m_service->sendText(kDoctor, kPatient, QStringLiteral("重新开始"));
        QVERIFY(Ui::waitFor([&] { return chat->messageCount() == 1; }));
        QCOMPARE(textsOf(chat), QStringList{"重新开始"});
    }

    void deletedConversationEmptiesOnlyItsOwnScreen_data() {
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<int>("left");
        // The notification carries a conversation id. Only a screen with that id empties, and the
        // other case keeps its 3 rows.
        QTest::newRow("this conversation") << kDoctor << 0;
        QTest::newRow("another conversation") << kOtherDoctor << 3;
    }

    void deletedConversationEmptiesOnlyItsOwnScreen() {
        QFETCH(QString, deleted);
        QFETCH(int, left);
        seedConversation(3);
        ChatViewController* chat = openChat();
        QCOMPARE(chat->messageCount(), 3);
        NotificationCenter::defaultCenter().post(events::chatDeleteLocalSessionMessage(),
                                                 QVariant(deleted));
        QCOMPARE(chat->messageCount(), left);
    }

    void linksOpenOnlyAfterConfirming_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("opened");
        QTest::newRow("open") << "打开" << true;
        QTest::newRow("cancel") << "取消" << false;
    }

    void linksOpenOnlyAfterConfirming() {
        QFETCH(QString, answer);
        QFETCH(bool, opened);
        const QString link = QStringLiteral("https://example.org/health/advice-page");
        QVERIFY(store().addMessage(storedText("l1", nowMs() - 60000, link)));
        ChatViewController* chat = openChat();
        auto* cell = qobject_cast<ChatViewTextCell*>(lastCell(chat));
        QVERIFY(cell);
        QCOMPARE(ChatViewTextCell::links(link).size(), 1);
        QVERIFY(Ui::tap(cell->bubbleView()));
        QCOMPARE(Ui::alerts().size(), 1);
        QVERIFY(Ui::answerAlert(answer));
        // A link opens only after the confirming answer, and cancelling opens nothing.
        QCOMPARE(Application::shared().openedURLs(), opened ? QList<QUrl>{QUrl(link)} : QList<QUrl>());
    }

    void onlyWebAddressesAreLinks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("links");
        // Only http and https count, and other schemes give no link. A link inside right-to-left
        // text is still found, with start and length counted over the whole string.
        QTest::newRow("http in a sentence") << "看 http://a.example/x 这里" << QStringList{"http://a.example/x"};
        QTest::newRow("javascript") << "javascript:alert(1)" << QStringList();
        QTest::newRow("file") << "file:///etc/passwd" << QStringList();
        QTest::newRow("tel") << "tel:10086" << QStringList();
        QTest::newRow("right to left") << "مرحبا https://b.example/ي" << QStringList{"https://b.example/ي"};
    }

    void onlyWebAddressesAreLinks() {
        QFETCH(QString, text);
        QFETCH(QStringList, links);
        QStringList found;
        for (const auto& link : ChatViewTextCell::links(text))
            found << text.mid(link.start, link.length);
        QCOMPARE(found, links);
    }

    void textBubbleHeights_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("grows");
        // 65 is the height for a single word. Long text grows, and 100 KB of text must also be
        // measured.
        QTest::newRow("one word") << "好" << false;
        QTest::newRow("long text") << QString(400, QChar(0x836F)) << true;
        QTest::newRow("100 KB") << QString(100 * 1024, QLatin1Char('a')) << true;
    }

    void textBubbleHeights() {
        QFETCH(QString, text);
        QFETCH(bool, grows);
        const ECTextMessageBody body(text);
        const int height = ChatViewTextCell::getHightOfCellViewWith(&body);
        if (grows)
            QVERIFY(height > 65);
        else
            QCOMPARE(height, 65);
    }

    void pictureBubbleWidths_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("width");
        // A 2:1 wide picture gives 200 and a 1:10 tall one gives 70. A square gives 120, and a
        // picture with no size gets the same 120.
        QTest::newRow("wide") << QSize(1000, 500) << 200;
        QTest::newRow("tall") << QSize(100, 1000) << 70;
        QTest::newRow("square") << QSize(300, 300) << 120;
        QTest::newRow("no size") << QSize(0, 0) << 120;
    }

    void pictureBubbleWidths() {
        QFETCH(QSize, size);
        QFETCH(int, width);
        QCOMPARE(ChatViewImageCell::displayWidth(size.width(), size.height()), width);
    }
};

QTEST_MAIN(ChatScreenTest)
#include "tst_chatscreen.moc"
