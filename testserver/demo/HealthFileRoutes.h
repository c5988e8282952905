#pragma once

namespace testserver::demo {

class DemoRoutes;
class DemoState;

// The patients' health files, seeded from fixtures/healthfile.json and kept while the server runs: the
// profile ("profiles/healthProfiles?" GET, "profiles/healthProfiles" PUT of one group or of the basic fields
// that the personal centre reads back), the lab value
// histories ("profiles/healthHistorys" GET, POST, DELETE; the profile shows each value's latest entry), the
// record photos (upload token, storage put "/storage/records/upload/<key>", bucket "/storage/records/<key>",
// list "images/patients/images?") and the monthly reports with their pages under /hcms/reports/.
// The side menu's health file reads the same record through the older action requests
// ("action=getHealthFile", "action=updateHealthFile" with its history flags, "action=synPatientDrug" from
// the patient's medication plans).
class HealthFileRoutes {
public:
    static void install(DemoRoutes& routes, DemoState& state);

private:
    static void installSideMenu(DemoRoutes& routes, DemoState& state);
};

} // namespace testserver::demo
