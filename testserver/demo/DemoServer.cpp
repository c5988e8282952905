#include "DemoServer.h"

#include "AccountRoutes.h"
#include "DrugLibraryRoutes.h"
#include "MeasurementRoutes.h"
#include "MedicationRoutes.h"
#include "PersonalCentreRoutes.h"
#include "PlanRoutes.h"
#include "ReadingEntryRoutes.h"
#include "ReadingRoutes.h"
#include "RelativeRoutes.h"
#include "StaticRoutes.h"

namespace testserver::demo {

DemoServer::DemoServer(const QString& staticRoot, QObject* parent) : QObject(parent) {
    // Each feature adds its routes here, one install call per file pair.
    AccountRoutes::install(m_routes, m_state);
    RelativeRoutes::install(m_routes, m_state);
    PersonalCentreRoutes::install(m_routes, m_state);
    MeasurementRoutes::install(m_routes, m_state);
    ReadingRoutes::install(m_routes, m_state);
    MedicationRoutes::install(m_routes, m_state);
    DrugLibraryRoutes::install(m_routes, QStringLiteral(MDV_DEMO_FIXTURES_DIR));
    PlanRoutes::install(m_routes, m_state);
    ReadingEntryRoutes::install(m_routes, m_state);
    StaticRoutes::install(m_routes, staticRoot);

    m_server.setHandler([this](const RecordedRequest& request) { return m_routes.dispatch(request); });
}

QString DemoServer::defaultStaticRoot() {
    return QStringLiteral(MDV_DEMO_FIXTURES_DIR "/static");
}

} // namespace testserver::demo
