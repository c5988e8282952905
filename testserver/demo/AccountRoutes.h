#pragma once

namespace testserver::demo {

class DemoRoutes;
class DemoState;

// Sign-in of the demo account.
class AccountRoutes {
public:
    static void install(DemoRoutes& routes, DemoState& state);
};

} // namespace testserver::demo
