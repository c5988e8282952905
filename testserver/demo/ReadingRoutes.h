#pragma once

namespace testserver::demo {

class DemoRoutes;
class DemoState;

// A patient's blood-pressure and glucose reading lists.
class ReadingRoutes {
public:
    static void install(DemoRoutes& routes, DemoState& state);
};

} // namespace testserver::demo
