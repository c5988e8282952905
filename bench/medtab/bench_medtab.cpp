// The medication tab's busiest moment: a reply of 24 reminders handled through to the scheduled daily
// notifications and the tab drawn again (dial, clock and list, rendered into an image), against drawing the
// tab with an empty dial alone. Prints both medians, their ratio, and whether the load fits one 16 ms frame.
// Then long lists: 200 and 2,000 reminders scheduled, the list saved, the dial and the list drawn; the
// 2,000 run must stay within 100 ms and within 12 times the 200 run (the cost grows linearly).
#include "core/AppSettings.h"
#include "core/NetActivityPresenter.h"
#include "core/Session.h"
#include "core/YMUIUtil.h"
#include "core/reminders/DoseReminders.h"
#include "core/reminders/TodaysReminders.h"
#include "medication/tab/MyMedicationVC.h"
#include "platform/LocalNotificationCenter.h"
#include "platform/NavigationController.h"
#include "platform/Window.h"
#include "testserver/TestServer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTime>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double kFrameMs = 16.0;
constexpr double kLongListMs = 100.0;
constexpr double kLongListGrowth = 12.0;

QVariant reminders(int count) {
    QJsonArray list;
    const QStringList names{"二甲双胍缓释片", "硝苯地平控释片", "阿司匹林肠溶片", "阿托伐他汀钙片",
                            "缬沙坦胶囊"};
    for (int i = 0; i < count; ++i) {
        list.append(QJsonObject{
            {"patientDrugId", QString::number(30000 + i)},
            {"drugName", names.at(i % names.size())},
            {"drugImgUrl", ""},
            {"num", 0.5 + i % 4},
            {"time", QTime(0, 0).addSecs(i * 3599).toString("HH:mm:ss")},
            {"isTake", i % 3 == 0 ? 1 : 0},
        });
    }
    return QJsonDocument(QJsonObject{{"success", 1}, {"drugReminderList", list}}).object().toVariantMap();
}

template <typename F> double medianMs(F&& work, int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    // --ram-store keeps the application's files (the scheduled notifications among them) in a RAM folder, to
    // tell the tab's own work from the cost of writing the list to disk.
    const bool ramStore = argc > 1 && qstrcmp(argv[1], "--ram-store") == 0;
    QTemporaryDir ramDir(QStringLiteral("/dev/shm/bench_medtab-XXXXXX"));
    if (ramStore && ramDir.isValid())
        qputenv("XDG_DATA_HOME", ramDir.path().toLocal8Bit());
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(!ramStore);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));

    // A loopback peer answers the tab's own first request; the measured replies are handed over directly.
    testserver::TestServer server;
    server.setDefaultReply("GET", "drugs/patientDrugs/reminders?",
                           testserver::CannedReply::json(R"({"success":0,"error":4230})"));
    server.listen();
    AppSettings::instance().setServerBase(server.baseUrl());
    NetActivityPresenter::install(); // as the application does: the progress view tells when the answer is in

    platform::Window window(QRect(0, 0, 320, 568));
    auto* tab = new MyMedicationVC(Session::current().shownPatient());
    auto* nav = new platform::NavigationController(tab);
    window.setRootViewController(nav);
    window.makeKeyAndVisible();
    QElapsedTimer wait;
    wait.start();
    while (server.requestCount("GET", "drugs/patientDrugs/reminders?") == 0 ||
           YMUIUtil::getInstance().progressHUD()) {
        if (wait.elapsed() > 5000)
            break;
        app.processEvents(QEventLoop::AllEvents, 20);
    }

    QWidget* view = tab->view();
    QImage image(view->size() * view->devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(view->devicePixelRatioF());
    TodaysReminders& day = TodaysReminders::shared();
    platform::LocalNotificationCenter& center = platform::LocalNotificationCenter::shared();
    const QVariant full = reminders(24);
    const QVariant empty = reminders(0);
    auto render = [&] {
        QCoreApplication::sendPostedEvents();
        view->render(&image);
    };
    auto settle = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.processEvents();
    };

    const int runs = 60;
    // Warm the picture cache and the fonts.
    for (int i = 0; i < 5; ++i) {
        day.applyReply(full);
        render();
        settle();
    }

    const double loadMs = medianMs(
        [&] {
            day.applyReply(full);
            render();
            settle();
        },
        runs);
    const int scheduled = int(center.scheduledLocalNotifications().size());
    const int drawn = tab->circleHandle() ? int(tab->circleHandle()->items().size()) : 0;

    // Where the time goes.
    const double handleMs = medianMs(
        [&] {
            day.applyReply(full);
            settle();
        },
        runs);
    const double scheduleMs = medianMs(
        [&] {
            DoseReminders::cancelAllAlarms();
            for (int i = 0; i < 24; ++i) {
                TakeRemindersModel m;
                m.drugName = QStringLiteral("阿司匹林肠溶片");
                m.num = 1;
                m.time = QTime(0, 0).addSecs(i * 3599).toString("HH:mm:ss");
                DoseReminders::setAlarm(m);
            }
        },
        runs);
    const double repaintMs = medianMs(render, runs);

    day.applyReply(empty);
    settle();
    const double emptyMs = medianMs(render, runs);

    std::printf("notification list kept %s\n", ramStore ? "in a RAM folder" : "on disk");
    std::printf("load of 24 reminders to notifications and painted tab: %.3f ms (median of %d)\n", loadMs,
                runs);
    std::printf("  %d notifications scheduled, %d dial positions drawn\n", scheduled, drawn);
    std::printf(
        "  of which: reply handled %.3f ms (scheduling 24 notifications alone %.3f ms), painting %.3f ms\n",
        handleMs, scheduleMs, repaintMs);
    std::printf("painting the tab with the empty dial alone:           %.3f ms (median of %d)\n", emptyMs,
                runs);
    std::printf("ratio load / empty paint: %.1fx\n", emptyMs > 0 ? loadMs / emptyMs : 0.0);
    const bool fits = loadMs <= kFrameMs;
    std::printf("%s one %.0f ms frame\n", fits ? "fits" : "DOES NOT fit", kFrameMs);

    // Long lists: scheduled, saved, dial and list drawn.
    auto longList = [&](int count, int listRuns) {
        const QVariant reply = reminders(count);
        return medianMs(
            [&] {
                day.applyReply(reply);
                center.flushPendingSave();
                render();
                settle();
            },
            listRuns);
    };
    longList(2000, 2); // warm
    const double ms200 = longList(200, 21);
    const double ms2000 = longList(2000, 11);
    const int scheduledLong = int(center.scheduledLocalNotifications().size());
    const QVariant longReply = reminders(2000);
    const double handledAndSaved2000 = medianMs(
        [&] {
            day.applyReply(longReply);
            center.flushPendingSave();
        },
        11);
    const double handled2000 = medianMs([&] { day.applyReply(longReply); }, 11);
    center.flushPendingSave();
    const double growth = ms200 > 0 ? ms2000 / ms200 : 0.0;
    std::printf("200 reminders scheduled, saved, dial and list drawn:   %.3f ms (median of 21)\n", ms200);
    std::printf(
        "2,000 reminders scheduled, saved, dial and list drawn: %.3f ms (median of 11), %d scheduled\n",
        ms2000, scheduledLong);
    std::printf("  of which: reply handled and saved %.3f ms (without the save %.3f ms)\n",
                handledAndSaved2000, handled2000);
    std::printf("ratio 2,000 / 200: %.1fx\n", growth);
    const bool longFits = ms2000 <= kLongListMs && growth <= kLongListGrowth;
    std::printf("%s %.0f ms and %.0fx\n", longFits ? "within" : "NOT within", kLongListMs, kLongListGrowth);

    center.cancelAllLocalNotifications();
    return fits && longFits ? 0 : 1;
}
