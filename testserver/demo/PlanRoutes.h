#pragma once

namespace testserver::demo {

class DemoRoutes;

// The patients' medication plans (GET and DELETE "drugs/patientDrugs?"), seeded from fixtures/plans.json
// and kept while the server runs.
class PlanRoutes {
public:
    static void install(DemoRoutes& routes);
};

} // namespace testserver::demo
