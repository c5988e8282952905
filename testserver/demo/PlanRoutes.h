#pragma once

namespace testserver::demo {

class DemoRoutes;
class DemoState;

// The patients' medication plans ("drugs/patientDrugs?": GET lists, POST adds, PUT replaces, DELETE removes),
// seeded from fixtures/plans.json and kept while the server runs; and the drug photos' upload token, storage
// put ("/storage/upload/<key>") and bucket ("/storage/drugs/<key>"). The same plans answer the action road
// ("action=synPatientDrug", "action=saveOrUpdatePatientDrug", "action=deletePatientDrug").
class PlanRoutes {
public:
    static void install(DemoRoutes& routes, DemoState& state);
};

} // namespace testserver::demo
