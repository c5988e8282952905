// Start-up: the application from process start to its landing screen painted, against a bare Qt Widgets
// program that paints one label, run alternately. Prints the median wall time and peak memory of each and
// the ratios (target: at most 1.5 for both).
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Run {
    double ms;
    long peakKb;
};

Run runOnce(const char* program, const QByteArray& dataHome) {
    QElapsedTimer timer;
    timer.start();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("XDG_DATA_HOME", dataHome.constData(), 1);
        setenv("QT_LOGGING_RULES", "*.debug=false;mdv.*=false", 1);
        execl(program, program, "--quit-after-first-paint", "--server", "http://127.0.0.1:9", nullptr);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return Run{timer.nsecsElapsed() / 1e6, usage.ru_maxrss};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    // A launch after the first run opens on the landing screen.
    const QString folder = home.path() + QStringLiteral("/Medrova/Medrova");
    QDir().mkpath(folder);
    QFile defaults(folder + QStringLiteral("/user-defaults.json"));
    defaults.open(QIODevice::WriteOnly);
    defaults.write(R"({"is_first":"1"})");
    defaults.close();

    const int runs = 21;
    std::vector<double> appMs, bareMs, appKb, bareKb;
    runOnce(MDV_APP_PATH, home.path().toLocal8Bit()); // warm the file cache
    runOnce(MDV_BARE_PATH, home.path().toLocal8Bit());
    for (int i = 0; i < runs; ++i) {
        const Run a = runOnce(MDV_APP_PATH, home.path().toLocal8Bit());
        const Run b = runOnce(MDV_BARE_PATH, home.path().toLocal8Bit());
        appMs.push_back(a.ms);
        appKb.push_back(double(a.peakKb));
        bareMs.push_back(b.ms);
        bareKb.push_back(double(b.peakKb));
    }
    const double am = median(appMs), bm = median(bareMs), ak = median(appKb), bk = median(bareKb);
    std::printf("application to landing painted: %.1f ms, peak %.0f KiB\n", am, ak);
    std::printf("bare label program:             %.1f ms, peak %.0f KiB\n", bm, bk);
    std::printf("time ratio: %.2f, memory ratio: %.2f (targets: at most 1.5)\n", am / bm, ak / bk);
    return 0;
}
