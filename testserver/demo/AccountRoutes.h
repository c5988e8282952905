#pragma once

namespace testserver::demo {

class DemoRoutes;
class DemoState;

// Sign-in of the demo account; SMS codes, registration of a new phone number and password reset.
class AccountRoutes {
public:
    static void install(DemoRoutes& routes, DemoState& state);

private:
    static void installRegistration(DemoRoutes& routes, DemoState& state);
};

} // namespace testserver::demo
