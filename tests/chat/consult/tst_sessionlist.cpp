// The consultation session list: rows from the chat store with names from the consultant reply, unread
// badges, the connection band, deleting a conversation by long press, opening conversations (the desk's
// after the messaging service accepts a consultation).
#include "ConsultFixture.h"

#include "chat/ChatEvents.h"
#include "chat/consult/ConsultantDirectory.h"

#include "chat/consult/ContactListViewController.h"
#include "chat/consult/SessionViewCell.h"
#include "chat/consult/SessionViewController.h"
#include "chat/settings/DemoGlobalClass.h"
#include "core/AppSettings.h"
#include "platform/ImageView.h"
#include "platform/NotificationCenter.h"
#include "platform/messaging/ECDevice.h"
#include "platform/messaging/records/ECTextMessageBody.h"
#include "platform/widgets/TableView.h"
#include "tests/chat/ChatSignIn.h"
#include "tests/support/platform/Finger.h"
#include "testserver/messaging/MessageService.h"

#include <QLabel>
#include <QWebSocket>
#include <QWebSocketServer>

using consulttest::consultant;
using consulttest::consultants;
using platform::ECSession;
using testsupport::Ui;

namespace {

// The doctor, the pharmacist and the group id stand for three kinds of session rows. The group id
// matches no consultant account, so its row shows an empty name.
const QString kDoctor = QStringLiteral("8001000100020002");
const QString kPharmacist = QStringLiteral("8001000100020003");
const QString kGroup = QStringLiteral("g80001");
const QString kPatient = QStringLiteral("8001000100010001");
// The password the service's account is given. signIn with any other password makes the login
// fail.
const QString kPatientPassword = QStringLiteral("demo-voip-pass");

// Milliseconds since the epoch for a whole hour on a given day of one fixed month, in a fixed time
// zone. The rows' day texts compare these times with the current day as the screen sees it.
qint64 at(int day, int hour) {
    return QDateTime(QDate(2026, 12, day), QTime(hour, 0), QTimeZone("Asia/Shanghai")).toMSecsSinceEpoch();
}

// Writes one session row through updateSession; type defaults to 0. The screen sees seeded rows
// only after reloadCache.
void seedSession(const QString& id, qint64 time, qint64 unread, const QString& text, int type = 0) {
    ECSession session;
    session.sessionId = id;
    session.dateTime = time;
    session.unreadCount = unread;
    session.text = text;
    session.type = type;
    IMMsgDBAccess::sharedInstance().updateSession(session);
}

// The cache reads the seeded rows again.
void reloadCache() {
    DeviceDBHelper::sharedInstance().openDataBasePath(QStringLiteral("10001"));
}

} // namespace

Q_DECLARE_METATYPE(testserver::CannedReply)

class SessionListTest : public QObject {
    Q_OBJECT

    consulttest::ConsultFixture f;
    SessionViewController* screen = nullptr;

    void open(const testserver::CannedReply& reply) {
        f.server.queueReply("GET", ConsultantDirectory::path(), reply);
        // Built through the registry with kActsFor, as the app builds it, rather than by
        // constructing the class directly.
        screen = qobject_cast<SessionViewController*>(ScreenRegistry::create("SessionViewController", consulttest::kActsFor));
        QVERIFY(screen);
        f.show(screen);
        QVERIFY(f.server.waitForRequest("GET", ConsultantDirectory::path()));
        QVERIFY(f.settle());
        // The list shows at least one row even with no sessions (the placeholder row), so this
        // wait ends in every case.
        QVERIFY(Ui::waitFor([&] { return screen->tableView()->numberOfRowsInSection(0) > 0; }));
        Ui::processEvents();
    }

    // Signs the messaging client in to a fresh service with the desk; the login's code.
    int signIn(testserver::MessageService& service, const QString& password = kPatientPassword) {
        // The service accepts the same app key and token that signInCode sends from AppSettings.
        service.setAppCredentials(AppSettings::instance().imAppKey(), AppSettings::instance().imAppToken());
        service.addAccount(kPatient, kPatientPassword);
        service.setDeskAccount(DemoGlobalClass::deskAccount());
        // A service that cannot listen gives -1, the same code as a login that got no answer.
        if (!service.listen())
            return -1;
        platform::ECDevice& client = platform::ECDevice::sharedInstance();
        // The shared client is reset before it is pointed at this service's url, and only then
        // does the login start.
        client.reset();
        client.setServiceUrl(QUrl(service.url()));
        return chattest::signInCode(kPatient, password);
    }

    SessionViewCell* row(int index) {
        return qobject_cast<SessionViewCell*>(screen->tableView()->cellForRowAtIndexPath({0, index}));
    }

    QStringList shownNames() {
        QStringList names;
        for (int i = 0; i < screen->tableView()->numberOfRowsInSection(0); ++i)
            names << (row(i) ? row(i)->nameLabel()->text() : QStringLiteral("?"));
        return names;
    }

    // The ids in the controller's session array, in order, read without going through the table
    // cells.
    QStringList sessionIds() {
        QStringList ids;
        for (const platform::ECSessionPtr& session : screen->sessionArray())
            ids << session->sessionId;
        return ids;
    }

private slots:
    void initTestCase() { f.startSuite(); }
    void init() { f.startCase(); }
    void cleanup() {
        f.endCase();
        screen = nullptr;
        // Undoes the shortened request time limit that deskConsultationWaitEnds sets.
        AppSettings::instance().setRequestTimeoutMs(0);
        // Resets the shared client, so a login from one case does not carry into the next.
        platform::ECDevice::sharedInstance().reset();
    }

    void rowsFromTheStoreWithConsultantsFromTheServer() {
        // Text with surrounding spaces and a newline; the row shows it trimmed.
        seedSession(kDoctor, at(12, 8), 5, QStringLiteral("  记得饭后服药 \n"));
        seedSession(kPharmacist, at(11, 20), 0, QStringLiteral("好的"));
        seedSession(kGroup, at(3, 10), 3, QStringLiteral("群消息"));
        // The group is stored with its flag false. Its row then shows the no-push image and hides
        // its unread count of 3.
        IMMsgDBAccess::sharedInstance().addGroupID(platform::ECGroup{kGroup, QStringLiteral("随访群"), false});
        reloadCache();

        open(consultants({consultant(kDoctor, "李医生", "021-64370045", "li@example.cn", "50001"),
                          consultant(kPharmacist, "王药师", "13900139002", "wang@example.cn", "50002")}));

        const testserver::RecordedRequest request = f.server.lastRequest("GET", ConsultantDirectory::path());
        QCOMPARE(request.queryValue("branchStoreId"), "0000001");
        // The session list asks for page 1 as well as the branch store and size.
        QCOMPARE(request.queryValue("currentPage"), "1");
        QCOMPARE(request.queryValue("size"), "2");

        // Rows come newest first. The group's row comes last with an empty name, since no
        // consultant has its id.
        QCOMPARE(shownNames(), (QStringList{"李医生", "王药师", ""}));
        QCOMPARE(row(0)->contentLabel()->text(), "记得饭后服药");
        // The content label spans the table's width minus 140 points.
        QCOMPARE(row(0)->contentLabel()->width(), screen->tableView()->width() - 140);
        QCOMPARE(row(0)->dateLabel()->text(), "今天 08:00:00");
        QCOMPARE(row(1)->dateLabel()->text(), "昨天 20:00:00");
        QCOMPARE(row(2)->dateLabel()->text(), "12-03 10:00:00");
        // Unread badges; a group whose notices are off shows its mark and no count.
        QVERIFY(row(0)->unReadLabel()->isVisible());
        QCOMPARE(row(0)->unReadLabel()->text(), "5");
        QVERIFY(!row(1)->unReadLabel()->isVisible());
        QVERIFY(!row(0)->noPushImg()->isVisible());
        QVERIFY(row(2)->noPushImg()->isVisible());
        QVERIFY(!row(2)->unReadLabel()->isVisible());

        // The stored consultants carry every field of the reply, the mail address included.
        const Contacts stored = IMMsgDBAccess::sharedInstance().getContact(kDoctor);
        QCOMPARE(stored.userName, "李医生");
        QCOMPARE(stored.email, "li@example.cn");
        QCOMPARE(stored.userId, "50001");
        QCOMPARE(stored.telephone, "021-64370045");
    }

    // With no sessions the table shows one placeholder row and no separators. Tapping that row
    // leaves the list on top.
    void noConversationShowsOneQuietRow() {
        open(consultants({}));
        QCOMPARE(screen->tableView()->numberOfRowsInSection(0), 1);
        QVERIFY(Ui::byText(screen->view(), "暂无聊天消息"));
        QCOMPARE(screen->tableView()->separatorStyle(), platform::TableView::SeparatorStyle::None);
        QVERIFY(screen->tableView()->tapRowAtIndexPath({0, 0}));
        Ui::processEvents();
        QCOMPARE(f.top(), screen);
    }

    void unusableConsultantReplyKeepsTheStoredOnes_data() {
        QTest::addColumn<testserver::CannedReply>("reply");
        QTest::addColumn<QString>("toast");
        // Five unusable replies all give the same toast. An empty list is a usable reply, so it
        // gives no toast.
        QTest::newRow("refused") << consulttest::json({{"success", 0}}) << "拉取好友信息失败";
        QTest::newRow("server error") << testserver::CannedReply::json("{}", 500) << "拉取好友信息失败";
        QTest::newRow("not json") << testserver::CannedReply{200, "text/html", "<html>", 0} << "拉取好友信息失败";
        QTest::newRow("a dictionary for the list")
            << consulttest::json({{"success", 1}, {"patientList", QJsonObject{{"0", QJsonObject{}}}}})
            << "拉取好友信息失败";
        QTest::newRow("a text for the list")
            << consulttest::json({{"success", 1}, {"patientList", "none"}}) << "拉取好友信息失败";
        QTest::newRow("empty list") << consultants({}) << "";
    }
    void unusableConsultantReplyKeepsTheStoredOnes() {
        QFETCH(testserver::CannedReply, reply);
        QFETCH(QString, toast);
        Contacts kept;
        kept.voipAccount = kDoctor;
        kept.userName = QStringLiteral("李医生");
        kept.email = QStringLiteral("li@example.cn");
        IMMsgDBAccess::sharedInstance().addContact(kept);
        seedSession(kDoctor, at(12, 8), 1, QStringLiteral("在吗"));
        reloadCache();

        open(reply);
        // toastText is empty when no toast was shown.
        QCOMPARE(Ui::toastText(), toast);
        // The rows are built from the store all the same.
        QCOMPARE(shownNames(), QStringList{"李医生"});
        QCOMPARE(IMMsgDBAccess::sharedInstance().getContact(kDoctor).email, "li@example.cn");
    }

    void connectionBand_data() {
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QString>("text");
        // Codes are posted in order, and the band follows the last one. Ending in 100 shows the
        // connecting text, 171133 shows the failure text, and a 200 after a loss removes the band.
        QTest::newRow("connecting") << QList<int>{100} << "连接中...";
        QTest::newRow("lost") << QList<int>{100, 171133} << "无法连接到服务器";
        QTest::newRow("connected again") << QList<int>{171133, 200} << "";
    }
    void connectionBand() {
        QFETCH(QList<int>, codes);
        QFETCH(QString, text);
        // With the client reset it is not signed in, which is why the band shows the failure text
        // as soon as the list opens.
        platform::ECDevice::sharedInstance().reset();
        open(consultants({}));
        // Not signed in to the messaging service: the band says so from the start.
        QVERIFY(Ui::byText(screen->view(), QStringLiteral("无法连接到服务器")));
        for (int code : codes)
            platform::NotificationCenter::defaultCenter().post(events::chatConnected(),
                                                               QVariant::fromValue(platform::ECError(code)));
        Ui::processEvents();
        // The band is the table's header view. It exists only while there is text, and it is 45
        // points high.
        QCOMPARE(screen->tableView()->tableHeaderView() != nullptr, !text.isEmpty());
        if (!text.isEmpty()) {
            QVERIFY(Ui::byText(screen->view(), text));
            QCOMPARE(screen->tableView()->tableHeaderView()->height(), 45);
        }
    }

    // The band shows the messaging client's state as the list appears, also when the login ended before the
    // list was there to hear of it.
    void connectionBandWhenTheListAppears_data() {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("text");
        QTest::newRow("refused") << "refused" << "无法连接到服务器";
        QTest::newRow("waiting for the service") << "waiting" << "连接中...";
        QTest::newRow("signed in") << "signed in" << "";
    }
    void connectionBandWhenTheListAppears() {
        QFETCH(QString, login);
        QFETCH(QString, text);
        testserver::MessageService service;
        // A websocket server that accepts a connection and never replies keeps the client's login
        // pending.
        QWebSocketServer silent(QStringLiteral("silent"), QWebSocketServer::NonSecureMode);
        QList<QWebSocket*> taken; // accepted and never answered
        if (login == QLatin1String("waiting")) {
            QVERIFY(silent.listen(QHostAddress::LocalHost));
            connect(&silent, &QWebSocketServer::newConnection, &silent,
                    [&] { taken.append(silent.nextPendingConnection()); });
            platform::ECDevice& client = platform::ECDevice::sharedInstance();
            client.reset();
            client.setServiceUrl(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(silent.serverPort())));
            // The login info is empty and the callback ignores the outcome; the case only needs a
            // login that is still under way.
            client.login(platform::ECLoginInfo(), [](const platform::ECError&) {});
            // Waits until the silent server has taken the connection, so the client is mid-login
            // when the list opens.
            QVERIFY(Ui::waitFor([&] { return !taken.isEmpty(); }));
        } else {
            // The password "guess" does not match the service account, so the login is refused.
            const int code = signIn(service, login == QLatin1String("refused") ? QStringLiteral("guess")
                                                                               : kPatientPassword);
            QCOMPARE(code == 200, login == QLatin1String("signed in"));
        }
        open(consultants({}));
        QCOMPARE(screen->tableView()->tableHeaderView() != nullptr, !text.isEmpty());
        if (!text.isEmpty())
            QVERIFY(Ui::byText(screen->view(), text));
        // The client is reset before the accepted sockets are deleted.
        platform::ECDevice::sharedInstance().reset();
        qDeleteAll(taken);
    }

    // A message that arrives while the store deletes rebuilds the rows; the deletion still takes the
    // conversation that was chosen, not the row that stood at its place.
    void longPressDeletesTheChosenConversation() {
        seedSession(kDoctor, at(12, 9), 0, QStringLiteral("a"));
        seedSession(kPharmacist, at(12, 8), 2, QStringLiteral("b"));
        seedSession(QStringLiteral("8001000100020004"), at(12, 7), 0, QStringLiteral("c"));
        reloadCache();
        open(consultants({consultant(kDoctor, "李医生", "", "", "1"), consultant(kPharmacist, "王药师", "", "", "2"),
                          consultant("8001000100020004", "赵医生", "", "", "3")}));
        QCOMPARE(shownNames(), (QStringList{"李医生", "王药师", "赵医生"}));

        // The middle row is chosen, so a shift of the rows after the rebuild would point the
        // deletion at a different conversation.
        SessionViewCell* chosen = row(1);
        // Pressed without moving and held until the alert appears, which makes it a long press.
        testsupport::Finger finger(f.window.get(), chosen->mapTo(f.window.get(), chosen->rect().center()));
        QVERIFY(Ui::waitFor([] { return !Ui::alerts().isEmpty(); }));
        finger.lift();
        Ui::processEvents();
        QCOMPARE(f.top(), screen); // the long press is no tap
        platform::AlertView* sheet = Ui::alerts().last();
        // The sheet is titled with the chosen row's consultant name.
        QCOMPARE(sheet->title(), "王药师");
        QCOMPARE(sheet->buttonTitles(), (QStringList{"取消", "删除"}));

        // The deletion is confirmed first. Then a message from an unknown account is stored and
        // the change is posted, before the work has settled.
        QVERIFY(sheet->tapButton("删除"));
        // Meanwhile a new doctor writes.
        platform::ECMessage arrived(QStringLiteral("8001000100020005"),
                          std::make_shared<platform::ECTextMessageBody>(QStringLiteral("您好")));
        arrived.messageId = QStringLiteral("m1");
        arrived.from = arrived.sessionId;
        // One second later than the doctor's session, so the new session sorts first.
        arrived.timestamp = QString::number(at(12, 9) + 1000);
        arrived.messageState = platform::ECMessageState::Receive;
        // Storing a message from an account with no session gives that account a session.
        QVERIFY(DeviceDBHelper::sharedInstance().addNewMessage(arrived, QString()));
        platform::NotificationCenter::defaultCenter().post(events::chatMessageChanged());

        QVERIFY(f.settle());
        QVERIFY(Ui::waitFor([&] { return sessionIds().size() == 3; }));
        // Three ids: the newcomer first, then the doctor and the third consultant. The pharmacist
        // is gone from both the array and the store.
        QCOMPARE(sessionIds(), (QStringList{"8001000100020005", kDoctor, "8001000100020004"}));
        QVERIFY(!IMMsgDBAccess::sharedInstance().loadAllSessions().contains(kPharmacist));
    }

    void cancelKeepsTheConversation() {
        seedSession(kDoctor, at(12, 9), 0, QStringLiteral("a"));
        reloadCache();
        open(consultants({consultant(kDoctor, "李医生", "", "", "1")}));
        SessionViewCell* chosen = row(0);
        testsupport::Finger finger(f.window.get(), chosen->mapTo(f.window.get(), chosen->rect().center()));
        QVERIFY(Ui::waitFor([] { return !Ui::alerts().isEmpty(); }));
        finger.lift();
        // Answering the alert with its cancel button leaves the session in both the array and the
        // store.
        QVERIFY(Ui::answerAlert("取消"));
        QCOMPARE(sessionIds(), QStringList{kDoctor});
        QVERIFY(IMMsgDBAccess::sharedInstance().loadAllSessions().contains(kDoctor));
    }

    void tapOpensTheConversationAndClearsItsBadge() {
        seedSession(kDoctor, at(12, 9), 4, QStringLiteral("a"));
        reloadCache();
        open(consultants({consultant(kDoctor, "李医生", "021-64370045", "li@example.cn", "50001")}));
        QVERIFY(Ui::tap(row(0)));
        QVERIFY(Ui::waitFor([&] { return f.chat() != nullptr; }));
        QCOMPARE(f.chat()->sessionId, kDoctor);
        QCOMPARE(f.chat()->patient, consulttest::kActsFor);
        QCOMPARE(f.chat()->contact.userName, "李医生");
        QCOMPARE(f.chat()->contact.email, "li@example.cn");
        // Opening the conversation sets the cached unread count from 4 to 0.
        QCOMPARE(DeviceDBHelper::sharedInstance().sessionOfId(kDoctor)->unreadCount, qint64(0));
    }

    void barButtonOpensTheConsultants() {
        open(consultants({}));
        // The bar button belongs to the navigation controller's view, not to the screen's view.
        QVERIFY(Ui::tap(Ui::byName(f.nav->view(), "entryMoreContacts")));
        QVERIFY(Ui::waitFor([&] { return qobject_cast<ContactListViewController*>(f.top()) != nullptr; }));
    }

    void deskConsultation_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("toast");
        // Code 0 injects no error.
        QTest::newRow("accepted") << 0 << "" << "";
        // A refused consultation toasts "errorCode:" followed by the code. The carriage return and
        // "errorDescription:" part is added only when a description is given, for example 560001
        // alone gives "errorCode:560001".
        QTest::newRow("refused with a description")
            << 171140 << "没有客服" << "errorCode:171140\rerrorDescription:没有客服";
        QTest::newRow("refused without one") << 560001 << "" << "errorCode:560001";
    }
    void deskConsultation() {
        QFETCH(int, code);
        QFETCH(QString, description);
        QFETCH(QString, toast);
        testserver::MessageService service;
        platform::ECDevice& client = platform::ECDevice::sharedInstance();
        // A consultation needs a signed-in client, so the case stops at once if the login failed.
        QCOMPARE(signIn(service), 200);
        if (code)
            service.injectError(testserver::MessageService::Operation::Consult, code, description);

        // The desk's session is the only row, so row(0) is the desk's conversation.
        seedSession(DemoGlobalClass::deskAccount(), at(12, 9), 1, QStringLiteral("您好"));
        reloadCache();
        open(consultants({}));
        QVERIFY(Ui::tap(row(0)));
        QVERIFY(f.settle());
        if (toast.isEmpty()) {
            QVERIFY(Ui::waitFor([&] { return f.chat() != nullptr; }));
            QCOMPARE(f.chat()->sessionId, DemoGlobalClass::deskAccount());
            QCOMPARE(f.chat()->patient, consulttest::kActsFor);
            // The service recorded a consultation for the patient's account before the chat screen
            // opened.
            QVERIFY(service.consultations().contains(kPatient));
        } else {
            QVERIFY(Ui::waitFor([] { return !Ui::toastText().isEmpty(); }));
            QCOMPARE(Ui::toastText(), toast);
            // On a refusal the list stays on top and no chat screen is pushed.
            QCOMPARE(f.top(), screen);
        }
        client.reset();
    }

    // The wait for the desk always ends: a service that does not answer ends it at the time limit, told, with
    // the person still on the list; a list that goes (covered or closed) takes its "请稍等..." with it.
    void deskConsultationWaitEnds_data() {
        QTest::addColumn<QString>("end");
        QTest::newRow("no answer in time") << "time limit";
        QTest::newRow("another screen on top") << "covered";
        QTest::newRow("the list closed") << "closed";
    }
    void deskConsultationWaitEnds() {
        QFETCH(QString, end);
        testserver::MessageService service;
        QCOMPARE(signIn(service), 200);
        seedSession(DemoGlobalClass::deskAccount(), at(12, 9), 1, QStringLiteral("您好"));
        reloadCache();
        open(consultants({}));
        // Shortened only once the list has its answer, which a busy machine may give late.
        AppSettings::instance().setRequestTimeoutMs(end == QLatin1String("time limit") ? 400 : 60000);
        // A frozen service leaves the consultation request unanswered, so only the time limit or
        // the list going away can end the wait.
        service.setFrozen(true);
        QVERIFY(Ui::tap(row(0)));
        QCOMPARE(Ui::progressTitle(), QStringLiteral("请稍等..."));

        if (end == QLatin1String("time limit")) {
            QVERIFY(Ui::waitFor([] { return !Ui::progressShown(); }));
            // The expected toast is built with the screen's own errorText from the timed-out code
            // and the description, rather than a literal.
            QCOMPARE(Ui::toastText(), SessionViewController::errorText(platform::ECDevice::ErrorTimedOut,
                                                                       QStringLiteral("消息服务没有应答")));
            QCOMPARE(f.top(), screen);
        } else {
            auto* other = new CDBaseVC;
            // Covered pushes another screen on top of the list. Closed replaces the whole stack,
            // which removes the list.
            if (end == QLatin1String("covered"))
                f.nav->pushViewController(other, false);
            else
                f.nav->setViewControllers({other});
            Ui::processEvents();
            // In both cases the progress display is gone once the list is no longer on top.
            QVERIFY(!Ui::progressShown());
            QCOMPARE(f.top(), other);
        }
        // The frozen service never recorded a consultation in any of the three cases.
        QVERIFY(!service.consultations().contains(kPatient));
        platform::ECDevice::sharedInstance().reset();
    }

    void dateText_data() {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("text");
        const QTimeZone zone("Asia/Shanghai");
        // The row names give each time's relation to the current day as the formatter sees it.
        // Today and yesterday show a word and the time, an earlier date in the same year shows
        // month-day, and an earlier year shows the full date.
        QTest::newRow("today") << QDateTime(QDate(2026, 12, 12), QTime(7, 5, 9), zone) << "今天 07:05:09";
        QTest::newRow("yesterday") << QDateTime(QDate(2026, 12, 11), QTime(23, 0), zone) << "昨天 23:00:00";
        QTest::newRow("same day, earlier month") << QDateTime(QDate(2026, 11, 12), QTime(8, 0), zone)
                                                 << "11-12 08:00:00";
        QTest::newRow("earlier year") << QDateTime(QDate(2025, 12, 12), QTime(8, 0), zone)
                                      << "2025-12-12 08:00:00";
    }
    void dateText() {
        QFETCH(QDateTime, when);
        QFETCH(QString, text);
        // The formatter is static and takes milliseconds since the epoch, the same form as a
        // session's dateTime.
        QCOMPARE(SessionViewController::getDateDisplayString(when.toMSecsSinceEpoch()), text);
    }
};

// Every case runs between init and cleanup, so each gets an emptied store and a reset messaging
// client.
QTEST_MAIN(SessionListTest)
#include "tst_sessionlist.moc"
