// The shared local file and its store of users: first and later starts, the table made once, the rows a
// search returns, and that a uid or a file name is never read as SQL or as a path.
#include "core/localdb/MyDB.h"
#include "core/localdb/MySqliteManager.h"
#include "platform/Folders.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/FileModes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QtTest>

namespace {

// The path in the documents folder that the default manager's `name()` is expected to equal.
QString sharedFile() {
    return platform::Folders::documents() + QStringLiteral("/Medrova.sqlite");
}

// Inserts through the store's own connection with bound values. No uid is given, so the table
// assigns uids in insert order. A failed exec fails the test.
void addUser(MyDB& store, const QString& name, const QString& description) {
    QSqlQuery query(store.db());
    query.prepare(QStringLiteral("insert into SUser (name, description) values (?, ?)"));
    query.addBindValue(name);
    query.addBindValue(description);
    QVERIFY(query.exec());
}

// Counts `sqlite_master` entries with that name, so 1 means exactly one table of that name exists;
// -1 means the query could not run or gave no row.
int tableCount(MyDB& store, const QString& name) {
    QSqlQuery query(store.db());
    query.prepare(QStringLiteral("select count(*) from sqlite_master where name = ?"));
    query.addBindValue(name);
    return query.exec() && query.next() ? query.value(0).toInt() : -1;
}

} // namespace

// Every case opens the shared file through the default manager or a `MyDB`, and `cleanup()` closes
// the manager so the next case starts with the file closed.
class LocalSqliteTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::TestEnvironment::initSuite(); }
    void init() { testsupport::TestEnvironment::resetCase(); }
    // Closing here lets the next case's `defaultDBManager()` call go through its start-up again.
    void cleanup() { MySqliteManager::defaultDBManager().close(); }

    void aFirstStartCreatesTheFileAndALaterStartFindsIt() {
        // Expected messages must be registered before the call that logs them. A first start
        // expects the creation message, then the initialisation one.
        QTest::ignoreMessage(QtInfoMsg, "数据库创建成功");
        QTest::ignoreMessage(QtInfoMsg, "数据库初始化成功");
        MySqliteManager& first = MySqliteManager::defaultDBManager();
        QCOMPARE(first.name(), sharedFile());
        QVERIFY(QFile::exists(sharedFile()));
        QVERIFY(first.dataBase().isOpen());

        first.close();
        // After closing, a later start expects the "already there" message in place of the
        // creation message, still followed by initialisation.
        QTest::ignoreMessage(QtInfoMsg, "数据库已经存在");
        QTest::ignoreMessage(QtInfoMsg, "数据库初始化成功");
        MySqliteManager& later = MySqliteManager::defaultDBManager();
        QVERIFY(later.dataBase().isOpen());
        // Initialising again with the same plain file name returns 1.
        QCOMPARE(later.initializeDBWithName(QStringLiteral("Medrova.sqlite")), 1);
    }

    // Null, parent-folder, inner-folder, absolute and blank-containing names all expect -1.
    void aNameThatIsNotAPlainFileNameIsRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("none") << QString();
        QTest::newRow("a parent folder") << QStringLiteral("../outside.sqlite");
        QTest::newRow("a folder") << QStringLiteral("sub/inner.sqlite");
        QTest::newRow("an absolute path") << QStringLiteral("/tmp/x.sqlite");
        QTest::newRow("a blank") << QStringLiteral("my file.sqlite");
    }
    void aNameThatIsNotAPlainFileNameIsRefused() {
        QFETCH(QString, name);
        MySqliteManager& manager = MySqliteManager::defaultDBManager();
        const QString before = manager.name();
        QTest::ignoreMessage(QtInfoMsg, "数据库创建失败");
        QCOMPARE(manager.initializeDBWithName(name), -1);
        // A refused name leaves the manager on the file it already had.
        QCOMPARE(manager.name(), before);
        QVERIFY(!QFile::exists(platform::Folders::documents() + "/../outside.sqlite"));
    }

    void theUserTableIsCreatedOnce() {
        MyDB store;
        store.createDataBase();
        addUser(store, "甲", "first");
        // The second `createDataBase` call must neither add a table nor drop the row added between
        // the two calls.
        store.createDataBase();
        QCOMPARE(tableCount(store, "SUser"), 1);
        // A null uid with limit 20 returns every row; here that is the one user.
        QCOMPARE(store.findWithUid(QString(), 20).size(), 1);
    }

    // Users get uids 1 to 5 and results come newest first. A null uid sets no lower bound, and "2"
    // keeps only uids above 2. The limit cuts after ordering, so uid "2" with limit 1 gives [5],
    // not [3]. A uid written as SQL matches nothing rather than every row.
    void aSearchReturnsTheNewestRowsUpToTheLimit_data() {
        QTest::addColumn<QString>("uid");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QList<qint64>>("uids");
        QTest::newRow("no uid") << QString() << 20 << QList<qint64>{5, 4, 3, 2, 1};
        QTest::newRow("no uid, limited") << QString() << 2 << QList<qint64>{5, 4};
        QTest::newRow("above a uid") << QStringLiteral("2") << 20 << QList<qint64>{5, 4, 3};
        QTest::newRow("above a uid, limited") << QStringLiteral("2") << 1 << QList<qint64>{5};
        QTest::newRow("above the newest") << QStringLiteral("5") << 20 << QList<qint64>{};
        QTest::newRow("a uid that is SQL") << QStringLiteral("0 or 1=1") << 20 << QList<qint64>{};
    }
    void aSearchReturnsTheNewestRowsUpToTheLimit() {
        QFETCH(QString, uid);
        QFETCH(int, limit);
        QFETCH(QList<qint64>, uids);
        MyDB store;
        store.createDataBase();
        // The expected uids 1 to 5 assume the table starts empty in each case.
        for (int i = 1; i <= 5; ++i) {
            addUser(store, QStringLiteral("用户%1").arg(i), QStringLiteral("描述 %1").arg(i));
        }
        const QList<MyDB::User> users = store.findWithUid(uid, limit);
        QList<qint64> found;
        for (const MyDB::User& user : users) {
            found.append(user.uid);
            // Each name and description carries its uid's number, so every returned row is checked
            // against its own uid.
            QCOMPARE(user.name, QStringLiteral("用户%1").arg(user.uid));
            QCOMPARE(user.description, QStringLiteral("描述 %1").arg(user.uid));
        }
        QCOMPARE(found, uids);
    }

    // A uid carrying quoted SQL deletes nothing, leaving all 3 rows; the plain uid "2" removes
    // one, leaving 2.
    void aDeletionRemovesOnlyThatUid_data() {
        QTest::addColumn<QString>("uid");
        QTest::addColumn<int>("left");
        QTest::newRow("a uid") << QStringLiteral("2") << 2;
        QTest::newRow("a uid that is SQL") << QStringLiteral("2' or '1'='1") << 3;
    }
    void aDeletionRemovesOnlyThatUid() {
        QFETCH(QString, uid);
        QFETCH(int, left);
        MyDB store;
        store.createDataBase();
        addUser(store, "甲", "");
        addUser(store, "乙", "");
        addUser(store, "丙", "");
        store.deleteUserWithId(uid);
        QCOMPARE(store.findWithUid(QString(), 20).size(), left);
    }

    // Only its owner reads the file, also when an earlier version left it or its folder open to others.
    void theFileIsOwnerOnly_data() {
        QTest::addColumn<bool>("earlier");
        QTest::newRow("first start") << false;
        QTest::newRow("file and folder left open to others earlier") << true;
    }
    void theFileIsOwnerOnly() {
        QFETCH(bool, earlier);
        // The earlier store lives in an inner scope so it is gone before the manager closes. The
        // modes are then widened on the closed file, so the reopen below must narrow them again.
        if (earlier) {
            {
                MyDB store;
                store.createDataBase();
                addUser(store, "甲", "first");
            }
            // Closing before changing modes means the file is not open while its permissions are
            // altered.
            MySqliteManager::defaultDBManager().close();
            QVERIFY(testsupport::setMode(platform::Folders::documents(), 0755));
            QVERIFY(testsupport::setMode(sharedFile(), 0644));
        }
        MyDB store;
        store.createDataBase();
        QCOMPARE(testsupport::modeOf(QFileInfo(sharedFile()).path()), QStringLiteral("700"));
        QCOMPARE(testsupport::modeOf(sharedFile()), QStringLiteral("600"));
        // The row added in the earlier case survives the reopen; a first start has no rows.
        QCOMPARE(store.findWithUid(QString(), 20).size(), earlier ? 1 : 0);
    }
};

QTEST_MAIN(LocalSqliteTest)
#include "tst_local_sqlite.moc"
