#pragma once

#include <QString>

namespace testserver::demo {

class DemoRoutes;

// The drug library (action road "drugs/libs/drugs", always answered whole) and the entry with a package's
// code (GET "drugs/libs/drug?" with "drugNo"), both from the fixture druglibrary/drugs.json.
class DrugLibraryRoutes {
public:
    static void install(DemoRoutes& routes, const QString& fixturesRoot);
};

} // namespace testserver::demo
