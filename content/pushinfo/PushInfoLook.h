#pragma once

class QString;
namespace platform {
class ViewController;
}

// The look the pushed-information screens share: grey background, a white bar with the blue title and the
// "back_menu_icon" button that pops the screen.
namespace PushInfoLook {
void apply(platform::ViewController* screen, const QString& title);
}
