#pragma once

namespace platform {
class ViewController;
}

// The look and controls every front screen of the side menu shares.
namespace SideMenuControls {
// The blue bar with a white title.
void applyBarLook(platform::ViewController* screen);
// Inside the side menu's reveal container only: a drag on the navigation bar moves the front, and, when the
// screen has no left item or is the first of the front stack (with nothing to go back to), the menu button
// toggles the menu. Each is added once.
void install(platform::ViewController* screen);
// The first screen of the side menu's front stack toggles the menu where another would go back (true).
bool revealFromFront(platform::ViewController* screen);
} // namespace SideMenuControls
