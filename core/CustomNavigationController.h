#pragma once

#include "platform/NavigationController.h"

// A navigation controller that never turns by itself: the screen on top decides the orientations.
class CustomNavigationController : public platform::NavigationController {
    Q_OBJECT
public:
    using platform::NavigationController::NavigationController;

    bool shouldAutorotate() const override { return false; }
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    platform::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override;
};
