// The shared raw connection in the caches folder and its statements: which file a name opens, the
// starting copy, transactions, typed binds and reads, and column lookups.
#include "core/localdb/DBConnection.h"
#include "core/localdb/Statement.h"
#include "platform/Folders.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/FileModes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QtTest>

namespace {

// Joins the caches folder and the bare file name with one slash; tests compare `databaseName()`
// against this text exactly, so the separator and suffix must match what the connection builds.
QString cacheFile(const QString& fileName) {
    return platform::Folders::caches() + QStringLiteral("/") + fileName;
}

// Prepares and steps one statement on whatever shared connection is open and expects a single step
// to finish with Done. A failing compare returns from this helper only, so the calling test
// records the failure and keeps running.
void run(const QString& sql) {
    auto statement = DBConnection::statementWithQuery(sql);
    QCOMPARE(statement->step(), Statement::StepResult::Done);
}

// Yields -1 when the first step gives no row, as when the table is missing and stepping reports
// Error; 0 therefore means the table exists but is empty. The name is concatenated into the SQL,
// so only fixed names are passed.
int count(const QString& table) {
    auto statement = DBConnection::statementWithQuery(QStringLiteral("select count(*) from ") + table);
    return statement->step() == Statement::StepResult::Row ? statement->getInt32(0) : -1;
}

} // namespace

// `init()` gives each slot a fresh environment and `cleanup()` closes the shared connection, so
// every test opens its own database by name and starts with no connection held.
class LocalConnectionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::TestEnvironment::initSuite(); }
    void init() { testsupport::TestEnvironment::resetCase(); }
    // Closing here lets the next case's `getSharedDatabaseName` open a new file rather than reuse
    // the previous case's connection.
    void cleanup() { DBConnection::closeDatabase(); }

    // A null name and an empty name both expect the default file. Any other name keeps its digits,
    // hyphens and non-ASCII letters and only gains the `.sqlitedb` suffix.
    void aNameChoosesTheFileInTheCachesFolder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("none") << QString() << "configDB.sqlitedb";
        QTest::newRow("empty") << QString("") << "configDB.sqlitedb";
        QTest::newRow("a name") << QString("drug_notes-2") << "drug_notes-2.sqlitedb";
        QTest::newRow("Chinese letters") << QString("药品") << "药品.sqlitedb";
    }
    void aNameChoosesTheFileInTheCachesFolder() {
        QFETCH(QString, name);
        QFETCH(QString, fileName);
        // The handle is expected to be open on return, before any statement has been prepared on
        // it.
        const QSqlDatabase db = DBConnection::getSharedDatabaseName(name);
        QVERIFY(db.isOpen());
        QCOMPARE(db.databaseName(), cacheFile(fileName));
        // Existence is checked only after a write, so the test does not depend on whether opening
        // alone creates the file.
        run("create table t (a integer)");
        QVERIFY(QFile::exists(cacheFile(fileName)));
    }

    // Each row is something other than a bare name: a parent-folder step, an inner slash, a
    // leading slash, or a dot. The last row shows that a dot inside the name is refused too.
    void aNameThatIsAPathOpensNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("a parent folder") << "../escaped";
        QTest::newRow("a folder") << "sub/inner";
        QTest::newRow("an absolute path") << "/tmp/escaped";
        QTest::newRow("a dot") << "config.db";
    }
    void aNameThatIsAPathOpensNothing() {
        QFETCH(QString, name);
        // Opening "first" beforehand shows that a refused name does more than fail: it also leaves
        // no shared database behind, since `sharedDatabase()` is expected to be invalid
        // afterwards.
        QVERIFY(DBConnection::getSharedDatabaseName("first").isOpen());
        QVERIFY(!DBConnection::getSharedDatabaseName(name).isValid());
        QVERIFY(!DBConnection::sharedDatabase().isValid());
        // Checks the concrete file the parent-folder row would produce one level above the caches
        // folder.
        QVERIFY(!QFile::exists(platform::Folders::caches() + "/../escaped.sqlitedb"));
    }

    // Three phases. The first call places the file. The second unforced call keeps it, so
    // `count("kept")` is 0 (the table exists and is empty) rather than -1. The forced call, given
    // the caches folder, leaves a zero-size file.
    void aStartingCopyIsPlacedOnlyWhenMissingUnlessForced() {
        const QString target = cacheFile("configDB.sqlitedb");
        DBConnection::createEditableCopyOfDatabaseIfNeeded(false, QString());
        QVERIFY(QFile::exists(target));
        QVERIFY(DBConnection::getSharedDatabaseName(QString()).isOpen());
        run("create table kept (a integer)");
        // Closed so the next copy call works on a file that no connection holds, and so the reopen
        // below reads what is actually on disk.
        DBConnection::closeDatabase();

        DBConnection::createEditableCopyOfDatabaseIfNeeded(false, QString());
        QVERIFY(DBConnection::getSharedDatabaseName(QString()).isOpen());
        QCOMPARE(count("kept"), 0);
        DBConnection::closeDatabase();

        // Forcing with the caches folder as the second argument is expected to leave the target at
        // size 0, unlike the unforced calls above.
        DBConnection::createEditableCopyOfDatabaseIfNeeded(true, platform::Folders::caches());
        QCOMPARE(QFileInfo(target).size(), 0);
    }

    // After the rollback the table is empty, so the committed insert receives rowid 1 (the maximum
    // rowid 0 plus one) rather than 2; that is why `getLastInsertId()` is 1.
    void aRolledBackTransactionLeavesNothingAndACommittedOneStays() {
        QVERIFY(DBConnection::getSharedDatabaseName("tx").isOpen());
        run("create table t (a integer)");
        DBConnection::beginTransaction();
        run("insert into t values (1)");
        DBConnection::rollbackTransaction();
        QCOMPARE(count("t"), 0);
        DBConnection::beginTransaction();
        run("insert into t values (2)");
        DBConnection::commitTransaction();
        QCOMPARE(count("t"), 1);
        QCOMPARE(DBConnection::getLastInsertId(), 1);
    }

    void boundValuesReadBackAsTheyWereBound() {
        QVERIFY(DBConnection::getSharedDatabaseName("typed").isOpen());
        run("create table t (s text, i integer, l integer, d real, b blob, n text)");
        // Quote, semicolon, comment marker and non-ASCII text show that a bound string is stored
        // literally rather than read as SQL.
        const QString text = QStringLiteral("O'Brien; drop table t -- 阿司匹林");
        // The explicit length of 3 keeps the leading NUL byte and the 0xff byte; without the
        // length the constructor would stop at the NUL.
        const QByteArray bytes("\x00\x01\xff", 3);
        // Bind positions are 1-based (1..5), while the getters below read columns 0-based (0..5).
        auto insert = DBConnection::statementWithQuery("insert into t (s, i, l, d, b) values (?, ?, ?, ?, ?)");
        QVERIFY(insert->bindString(text, 1));
        insert->bindInt32(-7, 2);
        // 9000000000 is above the 32-bit maximum of 2147483647, so it round-trips only through the
        // 64-bit bind and getter.
        insert->bindInt64(Q_INT64_C(9000000000), 3);
        insert->bindDouble(2.5, 4);
        insert->bindData(bytes, 5);
        QCOMPARE(insert->step(), Statement::StepResult::Done);
        QCOMPARE(DBConnection::getLastInsertId(), 1);

        auto select = DBConnection::statementWithQuery("select s, i, l, d, b, n from t");
        QCOMPARE(select->step(), Statement::StepResult::Row);
        QCOMPARE(select->getString(0), text);
        QCOMPARE(select->getInt32(1), -7);
        QCOMPARE(select->getInt64(2), Q_INT64_C(9000000000));
        QCOMPARE(select->getDouble(3), 2.5);
        QCOMPARE(select->getData(4), bytes);
        // Column n is never bound, so it stays SQL NULL and must come back as a null QString, not
        // an empty one.
        QVERIFY(select->getString(5).isNull());
        QCOMPARE(select->step(), Statement::StepResult::Done);
        // After the one row, stepping gives Done; `reset()` rewinds the same statement so the next
        // step yields the row again.
        select->reset();
        QCOMPARE(select->step(), Statement::StepResult::Row);
    }

    void columnsAreFoundByNameInAnyCaseAndByIndex() {
        QVERIFY(DBConnection::getSharedDatabaseName("columns").isOpen());
        run("create table u (uid integer, name text)");
        auto select = DBConnection::statementWithQuery("select uid, name from u");
        // The column count is available right after preparing, before any step.
        QCOMPARE(select->getNumberOfColumns(), 2);
        // Lookup ignores case: "UID" and "Name" find the lower-case columns.
        QCOMPARE(select->fieldIndex("UID"), 0);
        QCOMPARE(select->fieldIndex("Name"), 1);
        QCOMPARE(select->fieldIndex("other"), -1);
        QCOMPARE(select->fieldIndex(QString()), -1);
        QCOMPARE(select->indexField(0), QStringLiteral("uid"));
        // Indexes past the last column and negative indexes both give a null name rather than
        // failing.
        QVERIFY(select->indexField(2).isNull());
        QVERIFY(select->indexField(-1).isNull());

        // The step finds no rows and ends with Done, yet name lookup still works afterwards, so
        // column metadata does not depend on having read a row.
        auto bound = DBConnection::statementWithQuery("select name from u where uid > ?");
        bound->bindInt32(0, 1);
        QCOMPARE(bound->step(), Statement::StepResult::Done);
        QCOMPARE(bound->fieldIndex("NAME"), 0);

        auto write = DBConnection::statementWithQuery("insert into u values (1, 'a')");
        // A write statement reports zero result columns.
        QCOMPARE(write->getNumberOfColumns(), 0);
        QCOMPARE(write->step(), Statement::StepResult::Done);
        QCOMPARE(count("u"), 1); // preparing ran nothing: one row from the one step

        // Invalid SQL still yields a statement object: it reports zero columns, finds no field,
        // and its step gives Error.
        auto broken = DBConnection::statementWithQuery("select from nowhere");
        QCOMPARE(broken->getNumberOfColumns(), 0);
        QCOMPARE(broken->fieldIndex("uid"), -1);
        QCOMPARE(broken->step(), Statement::StepResult::Error);
    }

    // Only its owner reads a file, the starting copy too, also when an earlier version left it or its folder
    // open to others.
    void aFileIsOwnerOnly_data() {
        QTest::addColumn<QString>("made");
        QTest::newRow("first opening") << "opened";
        QTest::newRow("starting copy") << "copied";
        QTest::newRow("file and folder left open to others earlier") << "earlier";
    }
    // In every row the caches folder is expected at mode 700 and the file at 600, however the file
    // came to exist.
    void aFileIsOwnerOnly() {
        QFETCH(QString, made);
        const QString file = cacheFile("configDB.sqlitedb");
        if (made == "copied") {
            // The "copied" row makes the file by a forced starting copy with a null second
            // argument and opens no connection.
            DBConnection::createEditableCopyOfDatabaseIfNeeded(true, QString());
        } else {
            QVERIFY(DBConnection::getSharedDatabaseName(QString()).isOpen());
            run("create table kept (a integer)");
            if (made == "earlier") {
                // The connection is closed before widening the modes to 755 and 644, so the reopen
                // below is what must narrow them again.
                DBConnection::closeDatabase();
                QVERIFY(testsupport::setMode(platform::Folders::caches(), 0755));
                QVERIFY(testsupport::setMode(file, 0644));
                QVERIFY(DBConnection::getSharedDatabaseName(QString()).isOpen());
                // A count of 0 rather than -1 shows the reopen used the existing file and did not
                // replace it.
                QCOMPARE(count("kept"), 0);
            }
        }
        // The path of the file is the caches folder, so this checks the folder's mode.
        QCOMPARE(testsupport::modeOf(QFileInfo(file).path()), QStringLiteral("700"));
        QCOMPARE(testsupport::modeOf(file), QStringLiteral("600"));
    }
};

QTEST_MAIN(LocalConnectionTest)
#include "tst_local_connection.moc"
