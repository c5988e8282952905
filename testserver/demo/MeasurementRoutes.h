#pragma once

namespace testserver::demo {

class DemoRoutes;
class DemoState;

// Home-screen figures: meal energy for now.
class MeasurementRoutes {
public:
    static void install(DemoRoutes& routes, DemoState& state);
};

} // namespace testserver::demo
