// A 1 MB reply as a screen receives it: fetched from a loopback server through YMNetLib (read, "<null>"
// removed, parsed, logged as at the default logging: its path and status, not its body) and cleaned by the
// receiving screen as the screens do (Tool::changeType of the reply it is handed), timed from the request
// until the screen holds that tree; against the same bytes fetched with a plain QNetworkAccessManager from
// the same server and parsed with QJsonDocument. Both alternate in one run; prints the medians and their
// ratio (target at most 1.5). For information, the client's reading of bytes already in memory against
// QJsonDocument::fromJson alone.
#include "core/AppSettings.h"
#include "core/SecretMask.h"
#include "core/Tool.h"
#include "core/YMNetLib.h"
#include "platform/PersonalLog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

qsizetype g_loggedChars = 0;
// The log lines written at the default rules are built in full; only the terminal is spared.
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

// Answers every request on the loopback with the same JSON body.
class LoopbackServer : public QTcpServer {
public:
    explicit LoopbackServer(QByteArray body) : m_body(std::move(body)) {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_pending[socket] += socket->readAll();
                    if (!m_pending[socket].contains("\r\n\r\n"))
                        return;
                    m_pending.remove(socket);
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json;charset=UTF-8\r\n"
                                  "Content-Length: " + QByteArray::number(m_body.size()) + "\r\n\r\n");
                    socket->write(m_body);
                });
            }
        });
    }

private:
    QByteArray m_body;
    QHash<QTcpSocket*, QByteArray> m_pending;
};

// The receiving screen: cleans what it is handed and keeps it to draw, as the screens do.
class Screen : public YMNetLibDelegate {
public:
    explicit Screen(const QElapsedTimer& sinceRequest) : m_sinceRequest(sinceRequest) {}
    int entries = -1;
    double readyMs = 0; // from the request until the screen holds its cleaned tree
    void NetDoOverSuccess(QVariant reply, const NetRequest&) override {
        m_reply = Tool::changeType(std::move(reply)).toMap();
        readyMs = m_sinceRequest.nsecsElapsed() / 1e6;
        entries = int(m_reply.value(QStringLiteral("drugReminderList")).toList().size());
    }
    void NetDoOverFaild(const QVariantMap&, const NetRequest&) override { entries = -2; }

private:
    const QElapsedTimer& m_sinceRequest;
    QVariantMap m_reply;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Lets what earlier rounds left behind (replies to delete, answers to let go) finish before a road is timed.
void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void waitUntil(const std::function<bool()>& done) {
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(countLog);
    const QByteArray body = makeReply(1 << 20);
    LoopbackServer server(body);
    server.listen(QHostAddress::LocalHost);
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort());
    AppSettings::instance().load({QStringLiteral("--server"), base});
    QNetworkAccessManager plainNam;
    const QUrl plainUrl(AppSettings::instance().restBase() + QStringLiteral("patientDrug/reminders"));

    const int runs = 15;
    int sink = 0;
    // Each road's reader keeps what it read until its timing ends, as a screen keeps what it draws. What a
    // road frees is paid for by the next large allocation, so each road is timed right after a run of its
    // own, never after the other's.
    const auto plainRoad = [&] {
        settle();
        QElapsedTimer timer;
        timer.start();
        QNetworkReply* reply = plainNam.get(QNetworkRequest(plainUrl));
        waitUntil([reply] { return reply->isFinished(); });
        const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
        const double ms = timer.nsecsElapsed() / 1e6;
        sink += int(document.object().size());
        reply->deleteLater();
        return ms;
    };
    const auto clientRoad = [&] {
        settle();
        QElapsedTimer timer;
        Screen screen(timer);
        timer.start();
        YMNetLib::getInstance().connectWithAction(QStringLiteral("patientDrug/reminders"), QStringLiteral("GET"), {},
                                                  {}, &screen);
        waitUntil([&screen] { return screen.entries != -1; });
        if (screen.entries <= 0)
            std::fprintf(stderr, "the client's road went wrong (%d)\n", screen.entries);
        return screen.readyMs;
    };
    std::vector<double> plain, client;
    for (int run = -1; run < runs; ++run) { // the first round warms both roads up
        plainRoad();
        const double plainMs = plainRoad();
        clientRoad();
        const double clientMs = clientRoad();
        if (run >= 0) {
            plain.push_back(plainMs);
            client.push_back(clientMs);
        }
    }
    const double p = median(plain), c = median(client);
    std::printf("reply size: %lld bytes, from a loopback server (median of %d)\n", static_cast<long long>(body.size()),
                runs);
    std::printf("plain QNetworkAccessManager + QJsonDocument parse: %.2f ms\n", p);
    std::printf("YMNetLib to the screen's cleaned tree:            %.2f ms\n", c);
    std::printf("ratio: %.2f (target at most 1.5)\n", c / p);

    // For information: the same reading of bytes in memory, with no network.
    std::vector<double> parseOnly, readOnly;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        sink += QJsonDocument::fromJson(body).isObject();
        parseOnly.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        bool ok = false;
        QVariant reply = YMNetLib::parseReply(body, "application/json", true, &ok);
        qCDebug(lcPersonal).noquote() << "获取到的数据为：" << SecretMask::replyLogText(reply);
        sink += int(Tool::changeType(std::move(reply)).toMap().size());
        readOnly.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("(info) in memory: QJsonDocument %.2f ms, client parse, log and clean %.2f ms, ratio %.2f\n",
                median(parseOnly), median(readOnly), median(readOnly) / median(parseOnly));
    return sink > 0 ? 0 : 1;
}
