// The consultant list: the stored consultants at once, a pull that asks the server and replaces them
// (with every field, the mail address included), rows guarded against missing values, a tap opening the
// conversation.
#include "ConsultFixture.h"

#include "chat/consult/ConsultantDirectory.h"
#include "chat/consult/ContactListViewCell.h"
#include "chat/consult/ContactListViewController.h"
#include "platform/widgets/RefreshControl.h"
#include "platform/widgets/TableView.h"
#include "tests/support/platform/Finger.h"

#include <QLabel>

using consulttest::consultant;
using consulttest::consultants;
using testsupport::Ui;

// Registers CannedReply as a metatype so it can be a QTest data column, as the reply column of
// failedPullKeepsTheList_data needs.
Q_DECLARE_METATYPE(testserver::CannedReply)

class ConsultantListTest : public QObject {
    Q_OBJECT

    consulttest::ConsultFixture f;
    // Set by open() and only reset to null in cleanup(), which does not delete the screen itself.
    ContactListViewController* screen = nullptr;

    // Writes a contact straight into the store that startCase opened for user 10001. Only the
    // account, name and mail address are set, so a screen reading the store finds it without any
    // server reply.
    void storeConsultant(const QString& account, const QString& name, const QString& email) {
        Contacts contact;
        contact.voipAccount = account;
        contact.userName = name;
        contact.email = email;
        IMMsgDBAccess::sharedInstance().addContact(contact);
    }

    void open() {
        screen = new ContactListViewController(consulttest::kActsFor);
        f.show(screen);
    }

    // Null when the table has no cell at that row of section 0, or when the cell is not a
    // ContactListViewCell.
    ContactListViewCell* row(int index) {
        return qobject_cast<ContactListViewCell*>(screen->tableView()->cellForRowAtIndexPath({0, index}));
    }

    // Reads the name label of each row of section 0 in order. A row without a cell gives "?", so a
    // missing cell fails the comparison instead of dereferencing null.
    QStringList names() {
        QStringList list;
        for (int i = 0; i < screen->tableView()->numberOfRowsInSection(0); ++i)
            list << (row(i) ? row(i)->nameLabel()->text() : QStringLiteral("?"));
        return list;
    }

    // Pulls the list down as a person does.
    bool pull() {
        platform::TableView* table = screen->tableView();
        // The press starts 40 points into the table, mapped into window coordinates, so the drag
        // begins inside the list and not in the navigation bar.
        testsupport::Finger finger(f.window.get(), table->mapTo(f.window.get(), QPoint(160, 40)));
        // A 200-point downward drag followed by a lift sets off the refresh control.
        finger.moveBy(QPoint(0, 200));
        finger.lift();
        Ui::processEvents();
        // True only once the consultant GET reached the loopback server; the reply it gets is
        // whatever the case queued before the pull.
        return f.server.waitForRequest("GET", ConsultantDirectory::path());
    }

private slots:
    void initTestCase() { f.startSuite(); }
    void init() { f.startCase(); }
    void cleanup() {
        f.endCase();
        screen = nullptr;
    }

    void showsTheStoredConsultantsWithoutAsking() {
        storeConsultant("8001000100020002", "李医生", "li@example.cn");
        storeConsultant("8001000100020003", "王药师", "");
        open();
        QCOMPARE(screen->title(), "医师列表");
        QCOMPARE(names().size(), 2);
        QVERIFY(names().contains("李医生"));
        // Rows built before the table had its size still show their labels across the row.
        QCOMPARE(row(0)->nameLabel()->width(), screen->tableView()->width() - 150);
        QCOMPARE(screen->tableView()->numberOfSections(), 1);
        Ui::processEvents();
        // The loopback server saw no request at all, so both rows came from the store alone.
        QCOMPARE(f.server.requests().size(), 0);
    }

    // One reading of the reply fills the list and the store alike: the pull keeps the mail addresses that
    // the session list relies on.
    void pullReplacesTheStoredConsultants() {
        // A consultant missing from the reply; the last check of this case proves the pull removed
        // it from the store.
        storeConsultant("8001000100029999", "旧医生", "old@example.cn");
        open();
        f.server.queueReply("GET", ConsultantDirectory::path(),
                            consultants({consultant("8001000100020002", "李医生", "021-64370045", "li@example.cn", "50001"),
                                         consultant("", "无账号", "", "", "50009"),
                                         consultant("8001000100020003", "王药师", "", "wang@example.cn", "50002")}));
        QVERIFY(pull());
        const testserver::RecordedRequest request = f.server.lastRequest("GET", ConsultantDirectory::path());
        // The pull sends the fixed branch store id and a size of 2, the same values the session
        // list sends.
        QCOMPARE(request.queryValue("branchStoreId"), "0000001");
        QCOMPARE(request.queryValue("size"), "2");
        QVERIFY(f.settle());
        // The refresh control has to stop spinning once the reply is handled, not only when it
        // arrives.
        QVERIFY(Ui::waitFor([&] { return !screen->refreshView()->isRefreshing(); }));

        // Every consultant of the reply is shown; the one without an account is not stored.
        QCOMPARE(names(), (QStringList{"李医生", "无账号", "王药师"}));
        QCOMPARE(row(0)->numberLabel()->text(), "021-64370045");
        // A consultant with an empty telephone gets the placeholder text rather than an empty
        // label.
        QCOMPARE(row(2)->numberLabel()->text(), "无号码");
        const QList<Contacts> stored = IMMsgDBAccess::sharedInstance().loadAllContacts();
        // Two of the three reply entries, because the entry with an empty account is shown but
        // never stored.
        QCOMPARE(stored.size(), 2);
        const Contacts doctor = IMMsgDBAccess::sharedInstance().getContact("8001000100020002");
        QCOMPARE(doctor.email, "li@example.cn");
        QCOMPARE(doctor.userId, "50001");
        QCOMPARE(IMMsgDBAccess::sharedInstance().getContact("8001000100020003").email, "wang@example.cn");
        // getContact of an account that is not stored returns a contact whose account is empty,
        // which is how the removal is detected.
        QVERIFY(IMMsgDBAccess::sharedInstance().getContact("8001000100029999").voipAccount.isEmpty());
    }

    void failedPullKeepsTheList_data() {
        QTest::addColumn<testserver::CannedReply>("reply");
        QTest::addColumn<QString>("toast");
        // One refused reply (success 0) and one HTTP 503; each failure has its own toast text.
        QTest::newRow("refused") << consulttest::json({{"success", 0}}) << "提醒信息拉取失败";
        QTest::newRow("server error") << testserver::CannedReply::json("{}", 503) << "网络连接失败，请稍后再试";
    }
    void failedPullKeepsTheList() {
        QFETCH(testserver::CannedReply, reply);
        QFETCH(QString, toast);
        storeConsultant("8001000100020002", "李医生", "li@example.cn");
        open();
        f.server.queueReply("GET", ConsultantDirectory::path(), reply);
        QVERIFY(pull());
        QVERIFY(f.settle());
        // The toast comes after the reply has been handled, so the test waits for it instead of
        // reading it at once.
        QVERIFY(Ui::waitFor([] { return !Ui::toastText().isEmpty(); }));
        QCOMPARE(Ui::toastText(), toast);
        QVERIFY(!screen->refreshView()->isRefreshing());
        QCOMPARE(names(), QStringList{"李医生"});
        // The stored mail address survives the failed pull, so the store was left untouched.
        QCOMPARE(IMMsgDBAccess::sharedInstance().getContact("8001000100020002").email, "li@example.cn");
    }

    void emptyListEmptiesTheScreenButKeepsTheStore() {
        storeConsultant("8001000100020002", "李医生", "li@example.cn");
        open();
        f.server.queueReply("GET", ConsultantDirectory::path(), consultants({}));
        QVERIFY(pull());
        QVERIFY(f.settle());
        // An empty reply clears the rows but keeps the single section, and the store still holds
        // its one contact.
        QVERIFY(Ui::waitFor([&] { return screen->tableView()->numberOfRowsInSection(0) == 0; }));
        QCOMPARE(screen->tableView()->numberOfSections(), 1);
        QCOMPARE(IMMsgDBAccess::sharedInstance().loadAllContacts().size(), 1);
    }

    void tapOpensTheConversation() {
        storeConsultant("8001000100020002", "李医生", "li@example.cn");
        open();
        // The registered factory builds a ChatStandIn from the screen context. The checks show the
        // session id is the row's account, and the patient is kActsFor rather than the session's
        // own patient.
        QVERIFY(Ui::tap(row(0)));
        QVERIFY(Ui::waitFor([&] { return f.chat() != nullptr; }));
        QCOMPARE(f.chat()->sessionId, "8001000100020002");
        QCOMPARE(f.chat()->patient, consulttest::kActsFor);
        QCOMPARE(f.chat()->contact.userName, "李医生");
    }
};

// QTEST_MAIN runs each private slot: initTestCase once, and init and cleanup around every case.
QTEST_MAIN(ConsultantListTest)
#include "tst_consultantlist.moc"
