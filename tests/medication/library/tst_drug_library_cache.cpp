// The drug library's copy in "Medrova.db": what a reload leaves in the table, what an opening reads back,
// and that a failed reload or an unusable file changes nothing and breaks nothing.
#include "core/Tool.h"
#include "medication/library/ChineseString.h"
#include "medication/library/DrugLibraryCache.h"
#include "medication/library/MedicationDatabase.h"
#include "platform/SqlMigrations.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/FileModes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QtTest>

namespace {

// Names are made from the tag plus a number, so entries from different tags never share a name,
// and an equality check shows which reload the table holds.
QList<DrugLibraryEntry> library(const QString& tag, int count) {
    QList<DrugLibraryEntry> entries;
    for (int i = 0; i < count; ++i) {
        // The second field counts up from 1000. The picture link and the last code also vary with
        // i.
        entries.append({QStringLiteral("%1药%2").arg(tag).arg(i), QString::number(1000 + i), "北京",
                        "10mg*24片", QStringLiteral("http://img/%1.png").arg(i), QStringLiteral("69%1").arg(i)});
    }
    return entries;
}

int rowCount(MedicationDatabase& database) {
    QSqlQuery query(database.connection());
    // -1 when the query fails, which keeps a failure apart from an empty table.
    return query.exec("select count(*) from drugListTable") && query.next() ? query.value(0).toInt() : -1;
}

} // namespace

class DrugLibraryCacheTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::TestEnvironment::initSuite(); }
    void init() {
        testsupport::TestEnvironment::resetCase();
        // Each case starts with no database file, so every opening below creates it or upgrades
        // it.
        QFile::remove(Tool::databasePath());
    }

    void aReloadReplacesTheRowsInsteadOfAppending() {
        MedicationDatabase database(Tool::databasePath());
        QVERIFY(database.isOpen());
        DrugLibraryCache cache(database);
        QVERIFY(cache.entries().isEmpty());

        // Three old rows, then two new rows. A table of five would mean the reload appended.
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
            // The scope closes this first connection before the file is opened again.
            QVERIFY(DrugLibraryCache(database).replaceAll(entries));
        }
        MedicationDatabase reopened(Tool::databasePath());
        QVERIFY(reopened.isOpen());
        QCOMPARE(DrugLibraryCache(reopened).entries(), entries);
        QSqlDatabase db = reopened.connection();
        // An opening leaves the file's schema at version 3.
        QCOMPARE(platform::SqlMigrations::version(db), 3);
    }

    // The list reads names and keys only; a picked row reads its whole entry, also of a shared name.
    void theListingLeadsEachRowToItsOwnEntry() {
        QList<DrugLibraryEntry> entries = library("阿", 4);
        // Entries 0 and 2 now share a name, and entry 3's name is padded with spaces.
        entries[2].name = entries[0].name;
        entries[3].name = "  Vitamin C ";
        MedicationDatabase database(Tool::databasePath());
        DrugLibraryCache cache(database);
        QVERIFY(cache.replaceAll(entries));

        const DrugLibraryCache::Listing listing = cache.listing();
        QCOMPARE(listing.rows.size(), entries.size());
        for (int i = 0; i < entries.size(); ++i) {
            QCOMPARE(listing.names.at(i), entries.at(i).name);
            // Keys are made from the trimmed name, while the listed names keep their spaces.
            QCOMPARE(listing.keys.at(i), ChineseString::sortKey(entries.at(i).name.trimmed()));
            // Looking up by row and name gives the whole entry. For the shared name, each row
            // still leads to its own entry.
            QCOMPARE(cache.entry(listing.rows.at(i), listing.names.at(i)), std::optional(entries.at(i)));
        }
        QCOMPARE(listing.order, ChineseString::listOrder(listing.keys));

        // Replaced since it was listed: the first entry of the name, or nothing when the name is gone.
        QList<DrugLibraryEntry> replaced = library("新", 2);
        // The new table holds 新药0, 新药1, then old entries 2 and 0, which share one name.
        replaced.append(entries.at(2));
        replaced.append(entries.at(0));
        QVERIFY(cache.replaceAll(replaced));
        // Row 0's old row no longer matches, so its name decides, and the first entry with that
        // name in the new table is entry 2.
        QCOMPARE(cache.entry(listing.rows.at(0), listing.names.at(0)), std::optional(entries.at(2)));
        // No entry is named after old entry 1 any more.
        QCOMPARE(cache.entry(listing.rows.at(1), listing.names.at(1)), std::nullopt);
    }

    // A copy kept before its list was, or whose list is damaged, is listed from its rows.
    void aCopyWithoutItsListIsListedFromItsRows_data() {
        QTest::addColumn<QByteArray>("damage");
        QTest::newRow("list missing") << QByteArray();
        QTest::newRow("list cut short") << QByteArray("truncate");
        QTest::newRow("count beyond the bytes") << QByteArray("count");
    }
    void aCopyWithoutItsListIsListedFromItsRows() {
        QFETCH(QByteArray, damage);
        const QList<DrugLibraryEntry> entries{{"维生素C", "1", "", "", "", ""}, {" 阿司匹林", "2", "", "", "", ""}};
        MedicationDatabase database(Tool::databasePath());
        DrugLibraryCache cache(database);
        QVERIFY(cache.replaceAll(entries));
        const DrugLibraryCache::Listing kept = cache.listing();
        // Row 1, " 阿司匹林", is ordered before row 0, "维生素C", once its key is taken from the trimmed
        // name.
        QCOMPARE(kept.order, (QList<int>{1, 0}));

        QSqlQuery query(database.connection());
        if (damage.isEmpty()) {
            QVERIFY(query.exec("delete from drugListIndex"));
        } else {
            QVERIFY(query.exec("select listing from drugListIndex") && query.next());
            QByteArray bytes = query.value(0).toByteArray();
            if (damage == "truncate")
                bytes.chop(3);
            else
                bytes.replace(4, 4, QByteArray("\xff\xff\xff\x7f", 4));
            QVERIFY(query.prepare("update drugListIndex set listing = ?"));
            query.addBindValue(bytes);
            QVERIFY(query.exec());
        }
        // Whatever the damage, the listing rebuilt from the rows equals the one kept before.
        const DrugLibraryCache::Listing listed = cache.listing();
        QCOMPARE(listed.names, kept.names);
        QCOMPARE(listed.keys, kept.keys);
        QCOMPARE(listed.rows, kept.rows);
        QCOMPARE(listed.order, kept.order);
    }

    // A copy kept before the list was: the upgrade keeps its rows, and they are keyed when read.
    void aCopyKeptWithoutKeysIsKeyedWhenRead() {
        {
            // A separate named connection writes a version 2 file directly, without
            // MedicationDatabase.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "former");
            db.setDatabaseName(Tool::databasePath());
            QVERIFY(db.open());
            QVERIFY(platform::SqlMigrations::run(db, {
                "create table drugListTable (drugName text not null,drugNo text,drugId text,spec text,"
                "productPlace text, drugUrl text)",
                "create table doseTable (drugName text not null,numOfTimes text,time text,drugNum text,"
                "isRemind text)",
                "insert into drugListTable (drugName, drugId) values (' 阿司匹林', '7'), ('Aspirin', '8')",
                "pragma user_version = 2"}));
            db.close();
        }
        // The connection's handle has gone out of scope, so the name can be removed before the
        // file is reopened.
        QSqlDatabase::removeDatabase("former");
        MedicationDatabase database(Tool::databasePath());
        QVERIFY(database.isOpen());
        const DrugLibraryCache::Listing listing = DrugLibraryCache(database).listing();
        QCOMPARE(listing.names, (QStringList{" 阿司匹林", "Aspirin"}));
        // " 阿司匹林" is keyed as "ASPL", while "Aspirin" keys as itself.
        QCOMPARE(listing.keys, (QStringList{"ASPL", "Aspirin"}));
        QCOMPARE(listing.order, (QList<int>{0, 1}));
        // The drugId column comes back as the entry's id.
        QCOMPARE(DrugLibraryCache(database).entry(listing.rows.at(1), "Aspirin").value().id, QString("8"));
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
        // The old three entries remain, so a replacement that fails part way leaves nothing of the
        // new library behind.
        QCOMPARE(cache.entries(), library("旧", 3));
    }

    void aFileThatCannotBeOpenedGivesNothing() {
        // A file stands where its folder should be: nothing can be made or opened there.
        QTemporaryFile blocker;
        QVERIFY(blocker.open());
        // A path inside a regular file can be neither created nor opened.
        MedicationDatabase database(blocker.fileName() + "/deeper/Medrova.db");
        QVERIFY(!database.isOpen());
        DrugLibraryCache cache(database);
        QVERIFY(cache.entries().isEmpty());
        QVERIFY(cache.listing().names.isEmpty());
        // Every call on an unopened database gives an empty or failed result rather than an error.
        QCOMPARE(cache.entry(1, "新药0"), std::nullopt);
        QVERIFY(!cache.replaceAll(library("新", 1)));
    }

    void aDamagedFileGivesNothing() {
        QFile file(Tool::databasePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x' do not form a database the connection accepts.
        file.write(QByteArray(4096, 'x'));
        file.close();
        MedicationDatabase database(Tool::databasePath());
        QVERIFY(!database.isOpen());
        QVERIFY(DrugLibraryCache(database).entries().isEmpty());
    }

    // The plans and the library are the person's: only the owner reads the file, also when an earlier
    // version left it or its folder open to others.
    void theFileIsOwnerOnly_data() {
        QTest::addColumn<bool>("earlier");
        QTest::newRow("first opening") << false;
        QTest::newRow("file and folder left open to others earlier") << true;
    }
    void theFileIsOwnerOnly() {
        QFETCH(bool, earlier);
        const QString folder = QFileInfo(Tool::databasePath()).path();
        if (earlier) {
            {
                MedicationDatabase database(Tool::databasePath());
                QVERIFY(DrugLibraryCache(database).replaceAll(library("旧", 2)));
            }
            // The earlier copy is loosened to modes readable by others before it is opened again.
            QVERIFY(testsupport::setMode(folder, 0755));
            QVERIFY(testsupport::setMode(Tool::databasePath(), 0644));
        }
        MedicationDatabase database(Tool::databasePath());
        QVERIFY(database.isOpen());
        // The opening narrows the folder to owner-only, 700, and the file to 600.
        QCOMPARE(testsupport::modeOf(folder), QStringLiteral("700"));
        QCOMPARE(testsupport::modeOf(Tool::databasePath()), QStringLiteral("600"));
        // Tightening the modes keeps the earlier rows: two when there was an earlier copy, and
        // none on a first opening.
        QCOMPARE(DrugLibraryCache(database).entries().size(), earlier ? 2 : 0);
    }
};

QTEST_MAIN(DrugLibraryCacheTest)
#include "tst_drug_library_cache.moc"
