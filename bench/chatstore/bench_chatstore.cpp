// The chat store's add road against plain SQLite: 10,000 text messages into one conversation, then the
// newest page of 20. The store goes through addMessages (its batch of the normal addMessage road: table
// lookup, cached statement, row mapping, one transaction); plain SQLite runs one prepared INSERT with the
// same thirteen values in one transaction and the same page query. Prints both medians and their ratio,
// and for information the same store work with one addMessage call (one commit) per message.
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

constexpr int kMessages = 10000;
constexpr int kPage = 20;
constexpr int kRuns = 7;
const QString kSession = QStringLiteral("doctor_0001");

QList<ECMessage> makeMessages() {
    QList<ECMessage> messages;
    messages.reserve(kMessages);
    for (int i = 0; i < kMessages; ++i) {
        ECMessage m(kSession, std::make_shared<ECTextMessageBody>(
                                  QStringLiteral("第%1条：今天血压 135/85，早饭后按时服药。").arg(i)));
        m.messageId = QStringLiteral("msg-%1-8a48b5514fba2f87").arg(i);
        m.from = (i % 2) ? kSession : QStringLiteral("patient_7788");
        m.to = (i % 2) ? QStringLiteral("patient_7788") : kSession;
        m.timestamp = QString::number(Q_INT64_C(1790000000000) + i * 1000);
        m.userData = QStringLiteral("{\"t\":%1}").arg(i % 3);
        m.messageState = (i % 2) ? ECMessageState::Receive : ECMessageState::SendSuccess;
        messages.append(m);
    }
    return messages;
}

// The same values the store binds, prepared ahead for the plain side.
std::vector<QVariantList> plainRows(const QList<ECMessage>& messages) {
    std::vector<QVariantList> rows;
    rows.reserve(messages.size());
    for (const ECMessage& m : messages) {
        rows.push_back({m.sessionId, m.messageId, m.from, m.to, m.timestamp.toLongLong(), m.userData,
                        static_cast<int>(m.messageState), 1, m.bodyAs<ECTextMessageBody>()->text, QString(""),
                        QString(""), QString(""), QVariant(QMetaType::fromType<QString>())});
    }
    return rows;
}

int g_sink = 0;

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
        QElapsedTimer timer;
        timer.start();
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
        QSqlQuery page(db);
        page.prepare(
            QStringLiteral("SELECT SID, msgid, sender, receiver, createdTime, userData, state, msgType, "
                           "text, localPath, URL, serverTime, dstate, remark FROM chat WHERE createdTime < ? "
                           "ORDER BY createdTime DESC, ID DESC LIMIT ?"));
        page.bindValue(0, std::numeric_limits<qint64>::max());
        page.bindValue(1, kPage);
        page.exec();
        while (page.next()) {
            for (int c = 0; c < 14; ++c)
                g_sink += page.value(c).isNull() ? 0 : 1;
        }
        ms = timer.nsecsElapsed() / 1e6;
        insert.finish();
        page.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("plain"));
    return ms;
}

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
    if (stored != kMessages || page.size() != kPage || page.last().messageId != messages.last().messageId)
        std::fprintf(stderr, "store run went wrong: %d stored, page of %d\n", stored, int(page.size()));
    store.closeDatabase();
    return ms;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("bench-chatstore"));
    QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).removeRecursively();
    QTemporaryDir plainDir;

    const QList<ECMessage> messages = makeMessages();
    const std::vector<QVariantList> rows = plainRows(messages);

    std::vector<double> plain, store, single;
    for (int run = 0; run < kRuns; ++run) {
        plain.push_back(plainRun(plainDir.filePath(QStringLiteral("plain.db")), rows));
        store.push_back(storeRun(run, messages, true));
    }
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
    return (s / p) <= 1.5 ? 0 : 1;
}
