#pragma once

namespace testserver::demo {

class DemoRoutes;
class DemoState;

// Readings entered by hand: a blood-pressure or glucose reading for a patient.
class ReadingEntryRoutes {
public:
    static void install(DemoRoutes& routes, DemoState& state);
};

} // namespace testserver::demo
