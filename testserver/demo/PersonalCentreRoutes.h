#pragma once

namespace testserver::demo {

class DemoRoutes;
class DemoState;

// The personal centre's road: a patient's basic profile, the account's points, renaming a relative, feedback.
class PersonalCentreRoutes {
public:
    static void install(DemoRoutes& routes, DemoState& state);
};

} // namespace testserver::demo
