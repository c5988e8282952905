// The drug library with 20,000 generated entries (duplicate names, empty names, Latin and digit names).
// First what a person waits on: the screen "药品库" opened from its cached copy until painted, and the
// screen's search of each keystroke of a name (sections and table included) until painted, against the
// same work done plainly (the names and their rows read from plain SQLite, the names sorted; a substring
// scan of the names).
// Targets: open at most 50 ms, the slowest search at most 5 ms. Then, as before, the parts alone: replacing
// the cached copy, building the A-to-Z sections, one search per keystroke, each beside plain work.
#include "core/AppSettings.h"
#include "core/Session.h"
#include "core/Tool.h"
#include "medication/library/ChineseString.h"
#include "medication/library/DrugLibraryCache.h"
#include "medication/library/DrugSearch.h"
#include "medication/library/DrugListVC.h"
#include "medication/library/MedicationDatabase.h"
#include "platform/NavigationController.h"
#include "platform/TextField.h"
#include "platform/ViewController.h"
#include "platform/Window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Twenty thousand entries, seven runs. kTyped is entered one character at a time, so there are 7
// prefixes and 7 searches per screen run.
constexpr int kEntries = 20000;
constexpr int kRuns = 7;
const QString kTyped = QStringLiteral("阿司匹林肠溶片");

// The fixed seed gives the same library every time. The rules are checked in order. Multiples of
// 100 get an empty name and other multiples of 50 get three spaces. Then multiples of 13 get
// "Vitamin" plus a letter, for example 13 gives "VitaminN" and 130 gives "VitaminA". Multiples of
// 17 get a number before 感冒灵, such as 17 giving "17感冒灵". Other multiples of 10 copy an earlier
// entry's name. All the rest get 3 to 8 random characters from syllables.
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

// Runs work kRuns times and returns the middle of the sorted times, which is index 3 of 7.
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

// The ratio prints as 0 when the plain time is 0.
void print(const char* what, double ours, const char* plainWhat, double plain) {
    std::printf("%-34s %9.3f ms | %-28s %9.3f ms | ratio %.2f\n", what, ours, plainWhat, plain,
                plain > 0 ? ours / plain : 0.0);
}

// The results of the work are added here, and its parity is printed at the end so those results
// are used.
qsizetype g_sink = 0;

struct ScreenTimes {
    double openMs = 0;
    double slowestSearchMs = 0;
    double medianSearchMs = 0;
};

// The screen pushed from a plain screen until painted; then each keystroke's search until painted.
ScreenTimes screenRun(platform::Window& window, platform::NavigationController& nav) {
    ScreenTimes times;
    QElapsedTimer timer;
    timer.start();
    auto* screen = new DrugListVC(Session::current().shownPatient());
    nav.pushViewController(screen, false);
    window.repaint();
    times.openMs = double(timer.nsecsElapsed()) / 1e6;
    auto* field = screen->view()->findChild<platform::TextField*>(QStringLiteral("searchBar"));
    std::vector<double> searches;
    for (int typed = 1; typed <= kTyped.size(); ++typed) {
        timer.restart();
        field->setText(kTyped.left(typed));
        screen->textFieldShouldReturn(field);
        window.repaint();
        searches.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    times.slowestSearchMs = *std::max_element(searches.begin(), searches.end());
    std::sort(searches.begin(), searches.end());
    times.medianSearchMs = searches[searches.size() / 2];
    nav.popViewControllerAnimated(false);
    // Lets events queued by the pop run before the next push.
    QCoreApplication::processEvents();
    return times;
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir folder;
    // Defaults to the offscreen platform, but a caller's choice is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Points the per-user data location into the temporary folder.
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath(QStringLiteral("data"))));
    // The screen's own fetch of the library goes nowhere; it opens from the cached copy.
    qputenv("MDV_SERVER_BASE", "http://127.0.0.1:9");
    // Turns info logging off so it neither prints nor costs time.
    qputenv("QT_LOGGING_RULES", "*.info=false");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("bench-druglibrary"));
    AppSettings::instance().load();
    const QList<DrugLibraryEntry> entries = makeLibrary();
    QStringList names;
    for (const DrugLibraryEntry& e : entries)
        names.append(e.name);

    // The screen, opened from the application's own cached copy.
    {
        // Creates the database's folder first. The block ends appDatabase before the screen opens
        // the same file.
        QDir().mkpath(QFileInfo(Tool::databasePath()).path());
        MedicationDatabase appDatabase(Tool::databasePath());
        DrugLibraryCache(appDatabase).replaceAll(entries);
    }
    // A 320 x 568 window is rooted in a navigation stack on a plain screen and painted once, so
    // screenRun pushes over something already drawn.
    platform::Window window(QRect(0, 0, 320, 568));
    auto* nav = new platform::NavigationController(new platform::ViewController);
    window.setRootViewController(nav);
    window.makeKeyAndVisible();
    window.repaint();
    // This warm-up run is not recorded.
    screenRun(window, *nav); // warm up: pictures, fonts, the pinyin table
    std::vector<double> opens, slowest, medians;
    for (int run = 0; run < kRuns; ++run) {
        const ScreenTimes t = screenRun(window, *nav);
        opens.push_back(t.openMs);
        slowest.push_back(t.slowestSearchMs);
        medians.push_back(t.medianSearchMs);
    }
    // Each list is sorted so that index 3 below is its median.
    std::sort(opens.begin(), opens.end());
    std::sort(slowest.begin(), slowest.end());
    std::sort(medians.begin(), medians.end());
    // Every run opens its own connection and reads rowids and names forward-only, then sorts the
    // names. Resetting db drops the last handle before removeDatabase.
    const double plainOpen = medianMs([&] {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain-open"));
        db.setDatabaseName(Tool::databasePath());
        db.open();
        // What a list of the library needs, plainly: each name with its row (to reach its entry), sorted.
        std::vector<qint64> rows;
        QStringList read;
        {
            QSqlQuery query(db);
            query.setForwardOnly(true);
            query.exec(QStringLiteral("SELECT rowid, drugName FROM drugListTable"));
            while (query.next()) {
                rows.push_back(query.value(0).toLongLong());
                read.append(query.value(1).toString());
            }
        }
        std::sort(read.begin(), read.end());
        g_sink += read.size() + qsizetype(rows.size());
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("plain-open"));
    });
    std::vector<double> plainSlowestOfRun;
    // Only the slowest prefix scan of each run is kept, matching the screen's slowest search. The
    // median of those 7 is taken, and the returned median of whole runs is discarded.
    medianMs([&] {
        double plainSlowest = 0;
        for (int typed = 1; typed <= kTyped.size(); ++typed) {
            QElapsedTimer timer;
            timer.start();
            QStringList found;
            for (const QString& name : std::as_const(names)) {
                if (name.contains(kTyped.left(typed)))
                    found.append(name);
            }
            g_sink += found.size();
            plainSlowest = std::max(plainSlowest, double(timer.nsecsElapsed()) / 1e6);
        }
        plainSlowestOfRun.push_back(plainSlowest);
    });
    std::sort(plainSlowestOfRun.begin(), plainSlowestOfRun.end());
    const double plainSlowest = plainSlowestOfRun[plainSlowestOfRun.size() / 2];
    std::printf("the screen with %d entries, median of %d runs\n", kEntries, kRuns);
    print("open until painted", opens[opens.size() / 2], "plain read of the names, sort", plainOpen);
    std::printf("   (target: open at most 50 ms)\n");
    print("slowest keystroke's search, painted", slowest[slowest.size() / 2], "plain slowest scan", plainSlowest);
    std::printf("   (target: at most 5 ms; median keystroke %.3f ms)\n", medians[medians.size() / 2]);

    // Replacing the cache.
    MedicationDatabase database(folder.filePath(QStringLiteral("Medrova.db")));
    DrugLibraryCache cache(database);
    const double replaceOurs = medianMs([&] { cache.replaceAll(entries); });
    g_sink += cache.entries().size();

    QSqlDatabase plain = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
    plain.setDatabaseName(folder.filePath(QStringLiteral("plain.db")));
    plain.open();
    // Same columns as the cache table. The positional VALUES below follow this column order: name,
    // drugNo, id, spec, productPlace, drugUrl.
    QSqlQuery(plain).exec(QStringLiteral("create table drugListTable (drugName text not null,drugNo text,"
                                         "drugId text,spec text,productPlace text, drugUrl text)"));
    // Each run empties the table and inserts every entry again within one transaction.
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
    // The plain counterpart sorts a copy, so names keeps its order.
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
        // Prepared once and rebound for each prefix.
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
    // Strictly under 5 ms counts as under.
    std::printf("slowest keystroke's search: %.3f ms (%s 5 ms)\n", slowestKeystroke,
                slowestKeystroke < 5.0 ? "under" : "NOT under");
    std::printf("(%lld)\n", static_cast<long long>(g_sink % 2));
    return 0;
}
