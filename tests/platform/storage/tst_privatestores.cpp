// A store's SQLite file and the application's folders keep a person's data to the person: owner-only from
// their first making, whatever the umask, and narrowed when an earlier version left them open to others.
#include "platform/Folders.h"
#include "platform/PrivateSqliteFile.h"
#include "tests/support/platform/FileModes.h"
#include "tests/support/platform/PlatformEnvironment.h"

#include <QDir>
#include <QDirIterator>
#include <QNetworkDiskCache>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using platform::Folders;
using platform::PrivateSqliteFile;
using testsupport::modeOf;
using testsupport::setMode;

namespace {

// Runs with the process's umask set to `mask`, then puts it back.
class Umask {
public:
    // umask returns the mask it replaces, so the destructor can put it back even if a check fails
    // in between.
    explicit Umask(int mask) : m_previous(::umask(mode_t(mask))) {}
    ~Umask() { ::umask(m_previous); }

private:
    mode_t m_previous;
};

// Opens the file as a store does, in the given journal mode, and writes a row; `whileOpen` sees the
// companions SQLite keeps while the connection is open.
void writeRow(const QString& path, const QString& journalMode, const std::function<void()>& whileOpen = {}) {
    {
        // The connection lives in an inner block. removeDatabase can only drop the fixed name
        // "store" once no QSqlDatabase handle to it is still alive, which is why it runs after the
        // block.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("store"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        // The journal mode decides the companions. "delete" removes -journal after each
        // transaction, "wal" keeps -wal and -shm while the connection is open, and "persist" keeps
        // -journal.
        QVERIFY(query.exec(QStringLiteral("PRAGMA journal_mode=") + journalMode));
        QVERIFY(query.exec(QStringLiteral("create table if not exists t (v text)")));
        QVERIFY(query.exec(QStringLiteral("insert into t values ('reading')")));
        // whileOpen runs before close because SQLite removes the WAL companions when the last
        // connection closes.
        if (whileOpen)
            whileOpen();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("store"));
}

} // namespace

class PrivateStoresTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    // The folder sits under the temporary root, and init removes it, so each case starts with
    // neither folder nor file.
    QString folder() const { return m_root.filePath(QStringLiteral("user")); }
    QString file() const { return folder() + QStringLiteral("/store.db"); }

private slots:
    void initTestCase() {
        testsupport::PlatformEnvironment::initSuite();
        QVERIFY(m_root.isValid());
    }
    void init() {
        testsupport::PlatformEnvironment::resetCase();
        QDir(folder()).removeRecursively();
    }

    void aNewStoreIsOwnerOnlyFromItsFirstOpening_data() {
        QTest::addColumn<int>("umask");
        QTest::addColumn<QString>("journalMode");
        // Under umask 022 new files would be 644 and folders 755. Under 0 they would be 666 and
        // 777. prepare must give 700 and 600 either way.
        QTest::newRow("usual umask, rollback journal") << 022 << "delete";
        QTest::newRow("usual umask, write-ahead log") << 022 << "wal";
        QTest::newRow("no umask, write-ahead log") << 0 << "wal";
        QTest::newRow("no umask, journal kept") << 0 << "persist";
    }
    void aNewStoreIsOwnerOnlyFromItsFirstOpening() {
        QFETCH(int, umask);
        QFETCH(QString, journalMode);
        const Umask mask(umask);
        // prepare makes the folder and an empty file before SQLite ever opens it, so SQLite's
        // first open finds an existing owner-only file.
        QVERIFY(PrivateSqliteFile::prepare(file()));
        QCOMPARE(modeOf(folder()), QStringLiteral("700"));
        QCOMPARE(modeOf(file()), QStringLiteral("600"));
        QCOMPARE(QFileInfo(file()).size(), 0);

        QStringList companions;
        writeRow(file(), journalMode, [&] {
            for (const char* suffix : {"-journal", "-wal", "-shm"}) {
                const QString companion = file() + QLatin1String(suffix);
                if (QFile::exists(companion))
                    companions << QLatin1String(suffix) + QLatin1Char(' ') + modeOf(companion);
            }
        });
        // In "delete" mode the journal may already be gone when whileOpen looks, so only that mode
        // may show no companion.
        QVERIFY(!companions.isEmpty() || journalMode == QLatin1String("delete"));
        for (const QString& companion : std::as_const(companions))
            QVERIFY2(companion.endsWith(QLatin1String(" 600")), qPrintable(companion));
        QCOMPARE(modeOf(file()), QStringLiteral("600"));
    }

    // What an earlier version left readable by others: the folder, the file with its rows, and the
    // companions a run cut short leaves behind.
    void anEarlierVersionsStoreIsNarrowedAtOpening() {
        // This builds what an earlier version left: a 755 folder, a 644 file with a row, and empty
        // 644 companions.
        QVERIFY(QDir().mkpath(folder()));
        writeRow(file(), QStringLiteral("delete"));
        QVERIFY(setMode(folder(), 0755));
        QVERIFY(setMode(file(), 0644));
        for (const char* suffix : {"-journal", "-wal", "-shm"}) {
            QFile companion(file() + QLatin1String(suffix));
            QVERIFY(companion.open(QIODevice::WriteOnly));
            companion.close();
            QVERIFY(setMode(companion.fileName(), 0644));
        }

        // On an existing file, prepare narrows the modes without truncating it.
        QVERIFY(PrivateSqliteFile::prepare(file()));
        QCOMPARE(modeOf(folder()), QStringLiteral("700"));
        QCOMPARE(modeOf(file()), QStringLiteral("600"));
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            QCOMPARE(modeOf(file() + QLatin1String(suffix)), QStringLiteral("600"));
        QVERIFY(QFileInfo(file()).size() > 0); // the rows stay
    }

    void somethingElseWhereTheFileShouldBeIsLeftAlone() {
        // This makes a directory, not a file, at the store's path.
        QVERIFY(QDir().mkpath(file()));
        QVERIFY(setMode(file(), 0755));
        // QTest fails the case if the expected warning matching "not a file" is never logged.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not a file"));
        QVERIFY(!PrivateSqliteFile::prepare(file()));
        QVERIFY(QFileInfo(file()).isDir());
        // The directory keeps 755, so prepare changed nothing on what is not a file.
        QCOMPARE(modeOf(file()), QStringLiteral("755"));
    }

    // The folders every store, setting and picture of the application lives in.
    void theApplicationsFoldersAreOwnerOnly_data() {
        QTest::addColumn<bool>("earlier");
        QTest::newRow("made now") << false;
        QTest::newRow("left open by an earlier version") << true;
    }
    void theApplicationsFoldersAreOwnerOnly() {
        QFETCH(bool, earlier);
        const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        const QString caches = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        for (const QString& path : {data, caches}) {
            QDir(path).removeRecursively();
            if (earlier) {
                // The "earlier" rows leave both locations and a Documents subfolder open at 755.
                QVERIFY(QDir().mkpath(path + QStringLiteral("/Documents")));
                QVERIFY(setMode(path, 0755));
                QVERIFY(setMode(path + QStringLiteral("/Documents"), 0755));
            }
        }
        // With umask 0, any 700 seen afterwards comes from Folders and not from the mask.
        const Umask mask(0);
        QCOMPARE(modeOf(Folders::appData()), QStringLiteral("700"));
        QCOMPARE(modeOf(Folders::documents()), QStringLiteral("700"));
        QCOMPARE(modeOf(Folders::caches()), QStringLiteral("700"));
    }

    // Files the application does not write itself: the picture cache is Qt's own, and makes its own folders.
    void whatQtWritesForTheApplicationIsOwnerOnly() {
        // A common shell umask. Under it alone, Qt's cache would create folders 755 and files 644.
        const Umask shells(022);
        // This must run before the cache writes, because the cache creates its folders and files
        // itself.
        Folders::keepNewFilesToOwner();
        const QString folder = Folders::caches() + QStringLiteral("/pictures-mode-check");
        QNetworkDiskCache cache;
        cache.setCacheDirectory(folder);
        QNetworkCacheMetaData meta;
        meta.setUrl(QUrl(QStringLiteral("http://127.0.0.1/picture.png")));
        meta.setSaveToDisk(true);
        // prepare hands out a device for the body, and insert commits it to disk, creating the
        // cache's nested folders on the way.
        QIODevice* body = cache.prepare(meta);
        QVERIFY(body);
        body->write(QByteArray(4096, 'p'));
        cache.insert(body);
        int files = 0;
        // Hidden and Subdirectories make the walk see every entry the cache created, at any depth.
        QDirIterator entries(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const QString path = entries.next();
            const bool isFolder = QFileInfo(path).isDir();
            files += isFolder ? 0 : 1;
            QCOMPARE(modeOf(path), isFolder ? QStringLiteral("700") : QStringLiteral("600"));
        }
        // Exactly one file: the stored entry, with no other file left beside it.
        QCOMPARE(files, 1);
    }
};

QTEST_MAIN(PrivateStoresTest)
#include "tst_privatestores.moc"
