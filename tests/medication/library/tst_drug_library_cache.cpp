// The drug library's copy in "Medrova.db": what a reload leaves in the table, what an opening reads back,
// and that a failed reload or an unusable file changes nothing and breaks nothing.
#include "core/Tool.h"
#include "medication/library/DrugLibraryCache.h"
#include "medication/library/MedicationDatabase.h"
#include "platform/SqlMigrations.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

namespace {

QList<DrugLibraryEntry> library(const QString& tag, int count) {
    QList<DrugLibraryEntry> entries;
    for (int i = 0; i < count; ++i) {
        entries.append({QStringLiteral("%1药%2").arg(tag).arg(i), QString::number(1000 + i), "北京",
                        "10mg*24片", QStringLiteral("http://img/%1.png").arg(i), QStringLiteral("69%1").arg(i)});
    }
    return entries;
}

int rowCount(MedicationDatabase& database) {
    QSqlQuery query(database.connection());
    return query.exec("select count(*) from drugListTable") && query.next() ? query.value(0).toInt() : -1;
}

} // namespace

class DrugLibraryCacheTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::TestEnvironment::initSuite(); }
    void init() {
        testsupport::TestEnvironment::resetCase();
        QFile::remove(Tool::databasePath());
    }

    void aReloadReplacesTheRowsInsteadOfAppending() {
        MedicationDatabase database(Tool::databasePath());
        QVERIFY(database.isOpen());
        DrugLibraryCache cache(database);
        QVERIFY(cache.entries().isEmpty());

        QVERIFY(cache.replaceAll(library("旧", 3)));
        QVERIFY(cache.replaceAll(library("新", 2)));
        QCOMPARE(cache.entries(), library("新", 2));
        QCOMPARE(rowCount(database), 2);
    }

    void anOpeningReadsBackEveryFieldInOrder() {
        const QList<DrugLibraryEntry> entries{
            {"  阿司匹林 ", "7", "拜耳", "100mg", "http://img/a.png", "6901234567890"},
            {"O'Brien's \"tablets\"; drop table drugListTable", "8", "", "", "", ""},
            {"阿司匹林", "9", "", "", "", "&=? 中文"},
            {QString(), QString(), QString(), QString(), QString(), QString()},
        };
        {
            MedicationDatabase database(Tool::databasePath());
            QVERIFY(DrugLibraryCache(database).replaceAll(entries));
        }
        MedicationDatabase reopened(Tool::databasePath());
        QVERIFY(reopened.isOpen());
        QCOMPARE(DrugLibraryCache(reopened).entries(), entries);
        QSqlDatabase db = reopened.connection();
        QCOMPARE(platform::SqlMigrations::version(db), 2);
    }

    void aFailedReloadKeepsTheFormerLibrary() {
        MedicationDatabase database(Tool::databasePath());
        DrugLibraryCache cache(database);
        QVERIFY(cache.replaceAll(library("旧", 3)));
        // A row the file refuses half-way through the new library.
        QSqlQuery(database.connection())
            .exec("create trigger refuse before insert on drugListTable when new.drugName = '坏' "
                  "begin select raise(abort, 'refused'); end");
        QList<DrugLibraryEntry> broken = library("新", 4);
        broken[2].name = "坏";
        QVERIFY(!cache.replaceAll(broken));
        QCOMPARE(cache.entries(), library("旧", 3));
    }

    void aFileThatCannotBeOpenedGivesNothing() {
        const QString folder = QDir::temp().filePath(QStringLiteral("no-such-folder-%1/deeper").arg(QCoreApplication::applicationPid()));
        MedicationDatabase database(folder + "/Medrova.db");
        QVERIFY(!database.isOpen());
        DrugLibraryCache cache(database);
        QVERIFY(cache.entries().isEmpty());
        QVERIFY(!cache.replaceAll(library("新", 1)));
    }

    void aDamagedFileGivesNothing() {
        QFile file(Tool::databasePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
        file.close();
        MedicationDatabase database(Tool::databasePath());
        QVERIFY(!database.isOpen());
        QVERIFY(DrugLibraryCache(database).entries().isEmpty());
    }
};

QTEST_MAIN(DrugLibraryCacheTest)
#include "tst_drug_library_cache.moc"
