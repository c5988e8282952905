// The drug library with 20,000 generated entries (duplicate names, empty names, Latin and digit names):
// replacing the cached copy, building the A-to-Z sections and one search per keystroke, each beside the
// same work done plainly: one prepared INSERT in one transaction on plain SQLite, a plain sort of the
// names, and a plain SQLite substring query. Prints medians and ratios, and whether the slowest
// keystroke's search stays under 5 ms.
#include "medication/library/ChineseString.h"
#include "medication/library/DrugLibraryCache.h"
#include "medication/library/DrugSearch.h"
#include "medication/library/MedicationDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kEntries = 20000;
constexpr int kRuns = 7;
const QString kTyped = QStringLiteral("阿司匹林肠溶片");

QList<DrugLibraryEntry> makeLibrary() {
    const QString syllables = QStringLiteral("阿司匹林肠溶片布洛芬缓释胶囊二甲双胍格列美脲硝苯地平控释降压灵"
                                             "氨氯地平阿莫西林头孢克肟维生素葡萄糖酸钙感冒灵颗粒胰岛素注射液");
    QRandomGenerator random(20261212);
    QList<DrugLibraryEntry> entries;
    entries.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i) {
        QString name;
        if (i % 50 == 0)
            name = (i % 100 == 0) ? QString("") : QStringLiteral("   ");
        else if (i % 13 == 0)
            name = QStringLiteral("Vitamin%1").arg(QChar(u'A' + i % 26));
        else if (i % 17 == 0)
            name = QStringLiteral("%1感冒灵").arg(i % 1000);
        else if (i % 10 == 0)
            name = entries.at(random.bounded(i)).name;
        else {
            const int length = 3 + random.bounded(6);
            for (int c = 0; c < length; ++c)
                name.append(syllables.at(random.bounded(syllables.size())));
        }
        entries.append({name, QString::number(100000 + i), QStringLiteral("上海"), QStringLiteral("10mg*24片"),
                        QStringLiteral("http://img.example/drug/%1.png").arg(i), QString::number(6900000000000 + i)});
    }
    return entries;
}

double medianMs(const std::function<void()>& work) {
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void print(const char* what, double ours, const char* plainWhat, double plain) {
    std::printf("%-34s %9.3f ms | %-28s %9.3f ms | ratio %.2f\n", what, ours, plainWhat, plain,
                plain > 0 ? ours / plain : 0.0);
}

qsizetype g_sink = 0;

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QList<DrugLibraryEntry> entries = makeLibrary();
    QStringList names;
    for (const DrugLibraryEntry& e : entries)
        names.append(e.name);

    // Replacing the cache.
    MedicationDatabase database(folder.filePath(QStringLiteral("Medrova.db")));
    DrugLibraryCache cache(database);
    const double replaceOurs = medianMs([&] { cache.replaceAll(entries); });
    g_sink += cache.entries().size();

    QSqlDatabase plain = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
    plain.setDatabaseName(folder.filePath(QStringLiteral("plain.db")));
    plain.open();
    QSqlQuery(plain).exec(QStringLiteral("create table drugListTable (drugName text not null,drugNo text,"
                                         "drugId text,spec text,productPlace text, drugUrl text)"));
    const double replacePlain = medianMs([&] {
        plain.transaction();
        QSqlQuery query(plain);
        query.exec(QStringLiteral("DELETE FROM drugListTable"));
        query.prepare(QStringLiteral("INSERT INTO drugListTable VALUES (?,?,?,?,?,?)"));
        for (const DrugLibraryEntry& e : entries) {
            query.bindValue(0, e.name);
            query.bindValue(1, e.drugNo);
            query.bindValue(2, e.id);
            query.bindValue(3, e.spec);
            query.bindValue(4, e.productPlace);
            query.bindValue(5, e.drugUrl);
            query.exec();
        }
        plain.commit();
    });

    // Building the sections.
    const double indexOurs = medianMs([&] { g_sink += ChineseString::sections(names).letters.size(); });
    const double indexPlain = medianMs([&] {
        QStringList sorted = names;
        std::sort(sorted.begin(), sorted.end());
        g_sink += sorted.size();
    });

    // One search per keystroke while the name is typed.
    double slowestKeystroke = 0;
    const double searchOurs = medianMs([&] {
        for (int typed = 1; typed <= kTyped.size(); ++typed) {
            QElapsedTimer timer;
            timer.start();
            g_sink += searchDrugNames(names, kTyped.left(typed)).size();
            slowestKeystroke = std::max(slowestKeystroke, double(timer.nsecsElapsed()) / 1e6);
        }
    }) / kTyped.size();
    const double searchPlain = medianMs([&] {
        QSqlQuery query(plain);
        query.setForwardOnly(true);
        query.prepare(QStringLiteral("select drugName from drugListTable where instr(drugName, ?) > 0"));
        for (int typed = 1; typed <= kTyped.size(); ++typed) {
            query.bindValue(0, kTyped.left(typed));
            query.exec();
            while (query.next())
                ++g_sink;
        }
    }) / kTyped.size();

    std::printf("drug library of %d entries, median of %d runs\n", kEntries, kRuns);
    print("replace the cache", replaceOurs, "plain SQLite insert", replacePlain);
    print("build the A-to-Z sections", indexOurs, "plain sort of the names", indexPlain);
    print("search, one keystroke", searchOurs, "plain SQLite instr query", searchPlain);
    std::printf("slowest keystroke's search: %.3f ms (%s 5 ms)\n", slowestKeystroke,
                slowestKeystroke < 5.0 ? "under" : "NOT under");
    std::printf("(%lld)\n", static_cast<long long>(g_sink % 2));
    return slowestKeystroke < 5.0 ? 0 : 1;
}
