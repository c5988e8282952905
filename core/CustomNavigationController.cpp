/*
 * Orientation questions go to the screen on top of the stack. With an empty stack the plain
 * navigation controller's answers are used, and shouldAutorotate stays false either way.
 */
#include "core/CustomNavigationController.h"

platform::InterfaceOrientationMask CustomNavigationController::supportedInterfaceOrientations() const {
    const platform::ViewController* top = topViewController();
    return top ? top->supportedInterfaceOrientations() : platform::NavigationController::supportedInterfaceOrientations();
}

platform::InterfaceOrientation CustomNavigationController::preferredInterfaceOrientationForPresentation() const {
    const platform::ViewController* top = topViewController();
    return top ? top->preferredInterfaceOrientationForPresentation()
               : platform::NavigationController::preferredInterfaceOrientationForPresentation();
}
