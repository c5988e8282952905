/*
 * Builds the demo peer by handing one shared DemoRoutes table and one DemoState to each feature's
 * install call. It then points the test server's handler at that table, so dispatch answers every
 * request. Routes that keep data between requests write into the shared state. The drug library,
 * consultants, content and static files are read from directories fixed at build time.
 */
#include "DemoServer.h"

#include "AccountRoutes.h"
#include "ConsultRoutes.h"
#include "ContentRoutes.h"
#include "DrugLibraryRoutes.h"
#include "HealthFileRoutes.h"
#include "MeasurementRoutes.h"
#include "MedicationRoutes.h"
#include "MeterRoutes.h"
#include "PersonalCentreRoutes.h"
#include "PlanRoutes.h"
#include "ReadingRoutes.h"
#include "ReadingEntryRoutes.h"
#include "RelativeRoutes.h"
#include "StaticRoutes.h"

namespace testserver::demo {

DemoServer::DemoServer(const QString& staticRoot, QObject* parent) : QObject(parent) {
    // Each feature adds its routes here, one install call per file pair.
    AccountRoutes::install(m_routes, m_state);
    ConsultRoutes::install(m_routes, QStringLiteral(MDV_DEMO_FIXTURES_DIR)); // before the relatives' "friends?"
    RelativeRoutes::install(m_routes, m_state);
    PersonalCentreRoutes::install(m_routes, m_state);
    MeasurementRoutes::install(m_routes, m_state);
    ReadingRoutes::install(m_routes, m_state);
    MedicationRoutes::install(m_routes, m_state);
    DrugLibraryRoutes::install(m_routes, QStringLiteral(MDV_DEMO_FIXTURES_DIR));
    PlanRoutes::install(m_routes, m_state);
    ReadingEntryRoutes::install(m_routes, m_state);
    MeterRoutes::install(m_routes, m_state);
    HealthFileRoutes::install(m_routes, m_state);
    ContentRoutes::install(m_routes, m_state, QStringLiteral(MDV_DEMO_FIXTURES_DIR));
    StaticRoutes::install(m_routes, staticRoot);

    // The handler captures this, so the routes and state must outlive the server's answering; each
    // request goes straight to dispatch, and its reply is sent back.
    m_server.setHandler([this](const RecordedRequest& request) { return m_routes.dispatch(request); });
}

QString DemoServer::fixturesRoot() {
    return QStringLiteral(MDV_DEMO_FIXTURES_DIR);
}

QString DemoServer::defaultStaticRoot() {
    // String-literal concatenation gives the fixtures directory followed by "/static", so this
    // path is also fixed at build time.
    return QStringLiteral(MDV_DEMO_FIXTURES_DIR "/static");
}

} // namespace testserver::demo
