#pragma once

#include <memory>

class AppDelegate;

namespace testsupport {

// Starts the application as the platform does (launch, then active) and ends it again.
class AppLauncher {
public:
    static std::unique_ptr<AppDelegate> launch();
    static void quit(std::unique_ptr<AppDelegate>& app);
};

} // namespace testsupport
