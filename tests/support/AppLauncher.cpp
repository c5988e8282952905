/*
 * Creates the application delegate, gives it to the shared platform application in the Inactive
 * state and launches it. quit detaches the delegate before destroying it. Each of the two runs
 * pending events last.
 */
#include "tests/support/AppLauncher.h"

#include "core/AppDelegate.h"
#include "platform/Application.h"
#include "tests/support/platform/Ui.h"

namespace testsupport {

std::unique_ptr<AppDelegate> AppLauncher::launch() {
    auto app = std::make_unique<AppDelegate>();
    platform::Application& platformApp = platform::Application::shared();
    platformApp.setDelegate(app.get());
    platformApp.setState(platform::Application::State::Inactive);
    platformApp.launch();
    Ui::processEvents();
    return app;
}

void AppLauncher::quit(std::unique_ptr<AppDelegate>& app) {
    // Detaching first means the shared application holds no pointer to the delegate once reset()
    // destroys it.
    platform::Application::shared().setDelegate(nullptr);
    app.reset();
    Ui::processEvents();
}

} // namespace testsupport
