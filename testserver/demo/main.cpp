/*
 * Starts the loopback demo server on 127.0.0.1. The port comes from --port and defaults to 8686.
 * The chat's messaging service is then started on the next port up.
 */
#include "DemoMessaging.h"
#include "DemoServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("demo-server"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Loopback demo of the application server."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1."),
                                        QStringLiteral("N"), QStringLiteral("8686"));
    parser.addOption(portOption);
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    // A port that fails to parse or falls outside 1..65535 ends the program with status 2. A
    // failed bind ends it with status 1.
    if (!ok || port == 0 || port > 65535) {
        QTextStream(stderr) << "invalid port: " << parser.value(portOption) << Qt::endl;
        return 2;
    }

    testserver::demo::DemoServer server;
    if (!server.listen(static_cast<quint16>(port))) {
        QTextStream(stderr) << "cannot listen on 127.0.0.1:" << port << Qt::endl;
        return 1;
    }
    QTextStream(stdout) << "demo server on " << server.server().baseUrl() << Qt::endl;
    // The guard keeps port + 1 within quint16. With the default 8686, messaging listens on 8687,
    // and with 65535 it is not started.
    if (port < 65535) // the chat's messaging service listens next door
        testserver::demo::DemoMessaging::start(server.state(), quint16(port + 1));
    return app.exec();
}
