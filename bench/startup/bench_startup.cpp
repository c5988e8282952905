// Start-up: the application from process start to its landing screen painted, against a bare Qt Widgets
// program that paints one label, run alternately. Prints the median wall time and peak memory of each and
// the ratios, offscreen and, when there is a display (run it under xvfb-run), on that display too, where
// the windowing system's own costs (OpenGL among them) show. Targets: at most 1.3 on a display.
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

Run runOnce(const char* program, const QByteArray& dataHome, const char* platform) {
    QElapsedTimer timer;
    timer.start();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("QT_QPA_PLATFORM", platform, 1);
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

    const QByteArray data = home.path().toLocal8Bit();
    std::vector<const char*> platforms{"offscreen"};
    if (qEnvironmentVariableIsSet("DISPLAY"))
        platforms.push_back("xcb");
    else
        std::printf("no display: offscreen only (run it under xvfb-run -a for the display figures)\n");
    const int runs = 21;
    for (const char* platform : platforms) {
        std::vector<double> appMs, bareMs, appKb, bareKb;
        runOnce(MDV_APP_PATH, data, platform); // warm the file cache
        runOnce(MDV_BARE_PATH, data, platform);
        for (int i = 0; i < runs; ++i) {
            const Run a = runOnce(MDV_APP_PATH, data, platform);
            const Run b = runOnce(MDV_BARE_PATH, data, platform);
            appMs.push_back(a.ms);
            appKb.push_back(double(a.peakKb));
            bareMs.push_back(b.ms);
            bareKb.push_back(double(b.peakKb));
        }
        const double am = median(appMs), bm = median(bareMs), ak = median(appKb), bk = median(bareKb);
        std::printf("[%s] application to landing painted: %.1f ms, peak %.0f KiB\n", platform, am, ak);
        std::printf("[%s] bare label program:             %.1f ms, peak %.0f KiB\n", platform, bm, bk);
        std::printf("[%s] time ratio: %.2f, memory ratio: %.2f (targets: at most 1.3)\n", platform, am / bm,
                    ak / bk);
    }
    return 0;
}
