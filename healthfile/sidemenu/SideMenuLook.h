#pragma once

#include <QString>

namespace platform {
class ViewController;
}

// The side-menu screens' own bar, styled each time a screen appears: dark status text, a white bar, a blue
// 28.5-point title and the menu back button, which pops the screen.
namespace sidemenulook {

void applyBar(platform::ViewController* screen, const QString& title);

} // namespace sidemenulook
