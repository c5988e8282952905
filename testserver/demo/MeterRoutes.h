#pragma once

namespace testserver::demo {

class DemoRoutes;
class DemoState;

// The network meters bound to each patient: the list, binding and unbinding.
class MeterRoutes {
public:
    static void install(DemoRoutes& routes, DemoState& state);
};

} // namespace testserver::demo
