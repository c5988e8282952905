#pragma once

#include <QString>

namespace testserver::demo {

class DemoRoutes;
class DemoState;

// Sign-in of the demo account; SMS codes, registration of a new phone number and password reset; the
// customer-service desk's answers.
class AccountRoutes {
public:
    // The SMS code the demo sends to every number, so that a person can register and reset with it (the
    // README names it next to the demo account).
    static QString smsCode() { return QStringLiteral("888888"); }

    static void install(DemoRoutes& routes, DemoState& state);

private:
    static void installRegistration(DemoRoutes& routes, DemoState& state);
    static void installCustomerService(DemoRoutes& routes);
};

} // namespace testserver::demo
