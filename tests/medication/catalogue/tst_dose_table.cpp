// The intakes kept on the phone per drug: a first save inserts, a later one rewrites the whole row, values
// reach the file as they stand, and an older file gains the table when opened.
#include "core/Tool.h"
#include "medication/catalogue/DoseTable.h"
#include "medication/library/MedicationDatabase.h"
#include "platform/SqlMigrations.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

// Checks the per-drug intake table against a real SQLite file at the tool's database path, which
// init deletes so each case starts with no file. A MedicationDatabase opened on that path backs a
// DoseTable, whose save() inserts or rewrites a drug's row and whose all() returns the rows for
// comparison.
class DoseTableTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::TestEnvironment::initSuite(); }
    void init() {
        testsupport::TestEnvironment::resetCase();
        QFile::remove(Tool::databasePath());
    }

    void aSecondSaveRewritesTheCountWithTheTimes() {
        MedicationDatabase database(Tool::databasePath());
        QVERIFY(database.isOpen());
        DoseTable table(database);
        // Fields as the form fills them: drug name, count, times and amounts joined by ';', and a
        // '1' or '0' flag.
        const DoseModel twice{"拜新同", "2", "08:00;20:30", "1;2", "1"};
        QVERIFY(table.save(twice));
        QCOMPARE(table.all(), QList<DoseModel>{twice});

        // The same drug again: its one row is replaced whole, an empty slot kept as ';;', and the
        // flag now '0'.
        const DoseModel thrice{"拜新同", "3", "07:00;;21:00", "1;;2", "0"};
        QVERIFY(table.save(thrice));
        QCOMPARE(table.all(), QList<DoseModel>{thrice});
    }

    void drugsKeepTheirOwnRows() {
        MedicationDatabase database(Tool::databasePath());
        DoseTable table(database);
        // Quotes, a semicolon and SQL text in the name must come back unchanged, in a row of their
        // own, in save order.
        const DoseModel quoted{"O'Brien \"片\"; drop table doseTable", "1", "", "", "1"};
        const DoseModel other{"辛伐他汀片(汕头金石药业有限公司)", "1", "09:15", "0.5", "0"};
        QVERIFY(table.save(quoted));
        QVERIFY(table.save(other));
        QCOMPARE(table.all(), (QList<DoseModel>{quoted, other}));
    }

    void anOlderFileGainsTheTableAndKeepsItsLibrary() {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "older");
            db.setDatabaseName(Tool::databasePath());
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec("create table drugListTable (drugName text not null,drugNo text,drugId text,"
                               "spec text,productPlace text, drugUrl text)"));
            QVERIFY(query.exec("insert into drugListTable (drugName) values ('阿司匹林')"));
            QVERIFY(query.exec("pragma user_version = 1"));
            db.close();
        }
        // Removed after the block, once no QSqlDatabase handle for the connection remains, as Qt
        // requires.
        QSqlDatabase::removeDatabase("older");

        MedicationDatabase database(Tool::databasePath());
        QVERIFY(database.isOpen());
        QSqlDatabase db = database.connection();
        // Opening migrates the file to version 3, and the library keeps its one row.
        QCOMPARE(platform::SqlMigrations::version(db), 3);
        QVERIFY(DoseTable(database).save({"可定", "1", "08:00", "1", "1"}));
        QSqlQuery count(db);
        QVERIFY(count.exec("select count(*) from drugListTable") && count.next());
        QCOMPARE(count.value(0).toInt(), 1);
    }

    void aClosedDatabaseSavesNothing() {
        QVERIFY(QDir().mkpath(Tool::databasePath())); // a folder where the file should be
        MedicationDatabase database(Tool::databasePath());
        QVERIFY(!database.isOpen());
        DoseTable table(database);
        // A database that failed to open refuses saves and reads back nothing.
        QVERIFY(!table.save({"可定", "1", "08:00", "1", "1"}));
        QVERIFY(table.all().isEmpty());
    }
};

QTEST_MAIN(DoseTableTest)
#include "tst_dose_table.moc"
