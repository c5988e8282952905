// Reply handling against a plain JSON parse: a 1 MB reply with nulls and "<null>" texts, read the way the
// client reads every REST reply ("<null>" removed, parsed, logged with the default logging, nulls scrubbed),
// side by side with QJsonDocument::fromJson of the same bytes. Prints both times and their ratio.
#include "core/SecretMask.h"
#include "core/Tool.h"
#include "core/YMNetLib.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QLoggingCategory>

#include <algorithm>
#include <cstdio>
#include <vector>

// The client's category, enabled as by default.
Q_LOGGING_CATEGORY(lcClientLog, "mdv.net")

namespace {

qsizetype g_loggedChars = 0;
// The log line is built in full; only the terminal is spared.
void countLog(QtMsgType, const QMessageLogContext&, const QString& message) { g_loggedChars += message.size(); }

QByteArray makeReply(int targetBytes) {
    QByteArray out = R"({"success":1,"drugReminderList":[)";
    for (int i = 0; out.size() < targetBytes; ++i) {
        if (i)
            out += ',';
        out += QStringLiteral(R"({"patientDrugId":"%1","drugName":"阿司匹林肠溶片 %1","drugUrl":null,)"
                              R"("num":%2,"time":"08:%3:00","date":"<null>","isTake":%4,"note":"饭后<null>服用",)"
                              R"("tags":[null,"a",1.5,{"x":null}]})")
                   .arg(i)
                   .arg(0.5 + i % 4)
                   .arg(i % 60, 2, 10, QLatin1Char('0'))
                   .arg(i % 2)
                   .toUtf8();
    }
    out += "]}";
    return out;
}

template <typename F>
double medianMs(F&& work, int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(countLog);
    const QByteArray body = makeReply(1 << 20);
    const int runs = 15;
    volatile int sink = 0;
    const double plain = medianMs([&] { sink = sink + QJsonDocument::fromJson(body).isObject(); }, runs);
    const double cleaned = medianMs(
        [&] {
            bool ok = false;
            QVariant reply = YMNetLib::parseReply(body, "application/json", true, &ok);
            qCInfo(lcClientLog).noquote() << "获取到的数据为：" << SecretMask::replyLogText(reply);
            sink = sink + int(Tool::changeType(std::move(reply)).toMap().size());
        },
        runs);
    std::printf("reply size: %lld bytes\n", static_cast<long long>(body.size()));
    std::printf("plain QJsonDocument parse: %.2f ms\n", plain);
    std::printf("client parse, log and clean: %.2f ms (%lld characters logged per reply)\n", cleaned,
                static_cast<long long>(g_loggedChars / runs));
    std::printf("ratio: %.2f (target at most 1.5)\n", cleaned / plain);
    return 0;
}
