#pragma once

namespace testserver::demo {

class DemoRoutes;
class DemoState;

// The account's relatives ("friends" on the server).
class RelativeRoutes {
public:
    static void install(DemoRoutes& routes, DemoState& state);
};

} // namespace testserver::demo
