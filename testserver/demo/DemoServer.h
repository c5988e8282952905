#pragma once

#include "DemoRoutes.h"
#include "DemoState.h"
#include "testserver/TestServer.h"

#include <QObject>

namespace testserver::demo {

// The stateful demo peer that scripts/run starts: the test server with every feature's routes installed.
class DemoServer : public QObject {
    Q_OBJECT
public:
    explicit DemoServer(const QString& staticRoot = defaultStaticRoot(), QObject* parent = nullptr);

    // The demo's data files (drug library, consultants, content), for routes installed on their own.
    static QString fixturesRoot();
    static QString defaultStaticRoot();

    bool listen(quint16 port) { return m_server.listen(port); }
    TestServer& server() { return m_server; }
    DemoState& state() { return m_state; }

private:
    TestServer m_server;
    DemoState m_state;
    DemoRoutes m_routes;
};

} // namespace testserver::demo
