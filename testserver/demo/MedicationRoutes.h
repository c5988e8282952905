#pragma once

namespace testserver::demo {

class DemoRoutes;
class DemoState;

// The medication tab's day: the reminders derived from the patient's plans as they now stand (GET
// "drugs/patientDrugs/reminders?", every intake of every plan by time of day) and the taken switch (PUT on
// the same path). The demo account's user one takes several drugs across the day.
class MedicationRoutes {
public:
    static void install(DemoRoutes& routes, DemoState& state);
};

} // namespace testserver::demo
