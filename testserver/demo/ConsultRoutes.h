#pragma once

#include <QString>

namespace testserver::demo {

class DemoRoutes;

// The consultants the patient can write to ("friends?" with the consultant query) and a consultant's
// details ("employees/info?"), from fixtures/consultants.json.
class ConsultRoutes {
public:
    static void install(DemoRoutes& routes, const QString& fixturesRoot);
};

} // namespace testserver::demo
