// The chat store. First what a person waits on when a conversation opens: the store opened and the newest
// page of 20 read from a conversation of 10,000 messages, against a plain indexed SQLite read of the same rows
// (a connection opened on a file of the same rows with an index on their time, the same page query, every
// column read). Target: at most 2. Then, as before, the add road: 10,000 text messages into one
// conversation and the newest page, through addMessages against one prepared INSERT in one transaction, and
// for information one addMessage call (one commit) per message.
#include "chat/store/IMMsgDBAccess.h"
#include "platform/messaging/records/ECRecords.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

using namespace platform;

namespace {

// Ten thousand messages are added; a page holds 20; seven runs per measure. With 7 runs the median
// taken below is the element at index 3 of the sorted times.
constexpr int kMessages = 10000;
constexpr int kPage = 20;
constexpr int kRuns = 7;
const QString kSession = QStringLiteral("doctor_0001");

// Builds kMessages text messages, all in kSession, in order of rising time. For example, i = 3 is
// odd, so it is sent from kSession to the patient, gets state Receive, userData {"t":0} and a
// timestamp 3000 ms past the base. The last message has the highest time, so messages.last() is
// the newest one that the checks below expect.
QList<ECMessage> makeMessages() {
    QList<ECMessage> messages;
    messages.reserve(kMessages);
    for (int i = 0; i < kMessages; ++i) {
        ECMessage m(kSession, std::make_shared<ECTextMessageBody>(
                                  QStringLiteral("第%1条：今天血压 135/85，早饭后按时服药。").arg(i)));
        // The index makes every message id distinct.
        m.messageId = QStringLiteral("msg-%1-8a48b5514fba2f87").arg(i);
        m.from = (i % 2) ? kSession : QStringLiteral("patient_7788");
        m.to = (i % 2) ? QStringLiteral("patient_7788") : kSession;
        // The 64-bit base keeps the sum in range; i * 1000 reaches at most 9,999,000.
        m.timestamp = QString::number(Q_INT64_C(1790000000000) + i * 1000);
        // Cycles the userData through t = 0, 1 and 2.
        m.userData = QStringLiteral("{\"t\":%1}").arg(i % 3);
        m.messageState = (i % 2) ? ECMessageState::Receive : ECMessageState::SendSuccess;
        messages.append(m);
    }
    return messages;
}

// The same values the store binds, prepared ahead for the plain side.
std::vector<QVariantList> plainRows(const QList<ECMessage>& messages) {
    // Thirteen values per row, in the column order of plainRun's INSERT. The time is stored as an
    // integer, msgType is 1, and localPath, URL and serverTime are empty strings. Remark is a null
    // string variant. The dstate column is left out, so it stays null.
    std::vector<QVariantList> rows;
    rows.reserve(messages.size());
    for (const ECMessage& m : messages) {
        // bodyAs<ECTextMessageBody> holds here because makeMessages builds only text bodies.
        rows.push_back({m.sessionId, m.messageId, m.from, m.to, m.timestamp.toLongLong(), m.userData,
                        static_cast<int>(m.messageState), 1, m.bodyAs<ECTextMessageBody>()->text, QString(""),
                        QString(""), QString(""), QVariant(QMetaType::fromType<QString>())});
    }
    return rows;
}

// Adds one for each non-null column read. main returns 1 when it is still 0, so the plain reads
// must have returned rows.
int g_sink = 0;

// The newest page read plainly, every column touched.
void readNewestPage(const QSqlDatabase& db, const QString& sql) {
    QSqlQuery page(db);
    page.prepare(sql);
    // The largest qint64 as the upper time bound lets every row qualify, so the LIMIT alone picks
    // the newest kPage rows.
    page.bindValue(0, std::numeric_limits<qint64>::max());
    page.bindValue(1, kPage);
    page.exec();
    while (page.next()) {
        // Reads all 14 columns that kPageSql selects.
        for (int c = 0; c < 14; ++c)
            g_sink += page.value(c).isNull() ? 0 : 1;
    }
}

// Newest first. Rows with the same createdTime are ordered by ID, highest first. Its two
// placeholders are the time bound and the row limit.
const char* const kPageSql = "SELECT SID, msgid, sender, receiver, createdTime, userData, state, msgType, text, "
                            "localPath, URL, serverTime, dstate, remark FROM chat WHERE createdTime < ? "
                            "ORDER BY createdTime DESC, ID DESC LIMIT ?";

// The file is deleted first so that every run inserts into an empty table. The timing starts after
// the table and index exist, so it covers only the transaction of inserts and the page read.
double plainRun(const QString& path, const std::vector<QVariantList>& rows) {
    QFile::remove(path);
    double ms = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery(db).exec(QStringLiteral("CREATE TABLE chat (ID INTEGER PRIMARY KEY AUTOINCREMENT, SID "
                                          "varchar(32), msgid varchar(64), sender "
                                          "varchar(32), receiver varchar(32), createdTime INTEGER, userData "
                                          "varchar(256), msgType INTEGER, text "
                                          "TEXT, localPath TEXT, URL TEXT, state INTEGER, serverTime "
                                          "INTEGER, dstate INTEGER, remark TEXT)"));
        // This index on createdTime serves both the WHERE and the ORDER BY of kPageSql.
        QSqlQuery(db).exec(QStringLiteral("CREATE INDEX chat_time ON chat (createdTime)"));
        QElapsedTimer timer;
        timer.start();
        // A single transaction around all 10,000 inserts means a single commit.
        db.transaction();
        QSqlQuery insert(db);
        insert.prepare(
            QStringLiteral("INSERT INTO chat (SID, msgid, sender, receiver, createdTime, userData, state, "
                           "msgType, text, localPath, URL, serverTime, remark) VALUES (?, ?, ?, ?, ?, ?, "
                           "?, ?, ?, ?, ?, ?, ?)"));
        for (const QVariantList& row : rows) {
            for (int i = 0; i < row.size(); ++i)
                insert.bindValue(i, row.at(i));
            insert.exec();
        }
        db.commit();
        readNewestPage(db, QLatin1String(kPageSql));
        ms = timer.nsecsElapsed() / 1e6;
        // Releases the prepared statement before the connection closes.
        insert.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("plain"));
    return ms;
}

// Each mode and run gets its own user name, for example "bench-1-3". The time covers the inserts
// and the newest page read. A wrong count or page is only reported on stderr, and the time is
// still returned.
double storeRun(int run, const QList<ECMessage>& messages, bool batched) {
    IMMsgDBAccess& store = IMMsgDBAccess::sharedInstance();
    store.openDatabaseWithUserName(QStringLiteral("bench-%1-%2").arg(batched).arg(run));
    QElapsedTimer timer;
    timer.start();
    int stored = 0;
    if (batched) {
        stored = store.addMessages(messages);
    } else {
        for (const ECMessage& m : messages)
            stored += store.addMessage(m) ? 1 : 0;
    }
    const QList<ECMessage> page =
        store.getSomeMessagesCount(kPage, kSession, std::numeric_limits<qint64>::max());
    const double ms = timer.nsecsElapsed() / 1e6;
    // Expects the newest message as the page's last entry, so the page must come back ordered
    // oldest to newest.
    if (stored != kMessages || page.size() != kPage || page.last().messageId != messages.last().messageId)
        std::fprintf(stderr, "store run went wrong: %d stored, page of %d\n", stored, int(page.size()));
    store.closeDatabase();
    return ms;
}

// A connection opened on a file and the newest page of its table read.
double plainOpenMs(const QString& path, const QString& table = QStringLiteral("chat")) {
    QElapsedTimer timer;
    timer.start();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain-open"));
        db.setDatabaseName(path);
        db.open();
        readNewestPage(db, QString::fromLatin1(kPageSql).replace(QLatin1String("FROM chat"),
                                                                 QStringLiteral("FROM \"%1\"").arg(table)));
    }
    // Taken after the block has closed the connection; removing the connection is left out of the
    // time.
    const double ms = timer.nsecsElapsed() / 1e6;
    QSqlDatabase::removeDatabase(QStringLiteral("plain-open"));
    return ms;
}

// The store opened for its user and the conversation's newest page read, as the chat screen opens.
double storeOpenMs(const QString& user, const QString& newestId) {
    IMMsgDBAccess& store = IMMsgDBAccess::sharedInstance();
    QElapsedTimer timer;
    timer.start();
    store.openDatabaseWithUserName(user);
    const QList<ECMessage> page = store.getSomeMessagesCount(kPage, kSession, std::numeric_limits<qint64>::max());
    const double ms = timer.nsecsElapsed() / 1e6;
    if (page.size() != kPage || page.last().messageId != newestId)
        std::fprintf(stderr, "store open went wrong: page of %d\n", int(page.size()));
    store.closeDatabase();
    return ms;
}

// Takes a copy and sorts it, then returns the middle element. The lengths used here are 7, 21 and
// 3, which give indices 3, 10 and 1.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Test mode points the standard locations at test folders, so the removals below only clear
    // those.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("bench-chatstore"));
    // The cache location is cleared before the runs and again before exit.
    QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).removeRecursively();
    QTemporaryDir plainDir;

    const QList<ECMessage> messages = makeMessages();
    const std::vector<QVariantList> rows = plainRows(messages);

    // Opening a conversation of 10,000 messages.
    const QString plainPath = plainDir.filePath(QStringLiteral("plain.db"));
    // This first run only builds the plain file for the open reads; its time is discarded.
    plainRun(plainPath, rows);
    const QString user = QStringLiteral("bench-open");
    IMMsgDBAccess& opened = IMMsgDBAccess::sharedInstance();
    opened.openDatabaseWithUserName(user);
    opened.addMessages(messages);
    opened.closeDatabase();
    // Reopened only to read its file path, then closed, so every timed open starts from a closed
    // store.
    opened.openDatabaseWithUserName(user);
    const QString storeFile = opened.databaseFilePath();
    opened.closeDatabase();
    // The plain read of the store's own file must query the table that the store uses for this
    // conversation.
    const QString storeTable = IMMsgDBAccess::SessionTableName(kSession);
    constexpr int kOpenRuns = 21;
    std::vector<double> plainOpen, plainOwnFile, storeOpen;
    // These warm-up reads are not recorded.
    plainOpenMs(plainPath); // warm the file cache
    storeOpenMs(user, messages.last().messageId);
    // The three measures take turns within each run, so any drift over time falls on all of them
    // alike.
    for (int run = 0; run < kOpenRuns; ++run) {
        plainOpen.push_back(plainOpenMs(plainPath));
        plainOwnFile.push_back(plainOpenMs(storeFile, storeTable));
        storeOpen.push_back(storeOpenMs(user, messages.last().messageId));
    }
    const double po = median(plainOpen), pf = median(plainOwnFile), so = median(storeOpen);
    std::printf("a conversation of %d messages opened to its newest page of %d (median of %d runs)\n", kMessages,
                kPage, kOpenRuns);
    std::printf("  plain indexed SQLite read     : %8.2f ms (a plain file)\n", po);
    std::printf("  the same, of the store's file : %8.2f ms (its write-ahead log opened with it)\n", pf);
    std::printf("  chat store opened, page read  : %8.2f ms\n", so);
    std::printf("  ratio store / plain           : %8.2f (target at most 2); to its own file read plainly %.2f\n",
                so / po, so / pf);

    std::vector<double> plain, store, single;
    // Plain and batched runs alternate. plainRun recreates its file each time, and each batched
    // run writes under a new user name.
    for (int run = 0; run < kRuns; ++run) {
        plain.push_back(plainRun(plainPath, rows));
        store.push_back(storeRun(run, messages, true));
    }
    // The one-commit-per-message road is slow, so it gets only 3 runs; its median is index 1.
    for (int run = 0; run < 3; ++run)
        single.push_back(storeRun(run, messages, false));

    const double p = median(plain), s = median(store), one = median(single);
    std::printf("%d messages into one conversation + newest page of %d (median of %d runs)\n", kMessages,
                kPage, kRuns);
    std::printf("  plain SQLite, one transaction : %8.2f ms\n", p);
    std::printf("  chat store, addMessages       : %8.2f ms\n", s);
    std::printf("  ratio store / plain           : %8.2f (limit 1.50)\n", s / p);
    std::printf("  (info) one addMessage per message, one commit each: %8.2f ms\n", one);
    QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).removeRecursively();
    // The exit code is 1 only if no plain read returned a non-null column.
    return g_sink > 0 ? 0 : 1;
}
