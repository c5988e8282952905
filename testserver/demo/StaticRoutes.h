#pragma once

#include <QString>

namespace testserver::demo {

class DemoRoutes;

// Plain pages and pictures under "/sc/" and "/hcms/", read from a folder.
class StaticRoutes {
public:
    static void install(DemoRoutes& routes, const QString& root);
};

} // namespace testserver::demo
