#pragma once

namespace testserver::demo {

class DemoRoutes;
class DemoState;

// The medication tab's day: the reminders of a patient's plans (GET "drugs/patientDrugs/reminders?") and the
// taken switch (PUT on the same path). The demo account's user one takes several drugs across the day.
class MedicationRoutes {
public:
    static void install(DemoRoutes& routes, DemoState& state);
};

} // namespace testserver::demo
