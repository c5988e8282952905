#pragma once

#include <QString>

#include <functional>

class YMNetLibDelegate;

namespace platform {
class Button;
class ViewController;
} // namespace platform

// What the side-menu glucose and warning screens share: their own white navigation bar and the older
// action requests for the side menu's chosen patient.
namespace GlucoseMenuLook {

// The screen's background colour, a white bar with the title in #15BEEE and the 27x27 side-menu back
// button, which runs back. Called each time the screen is shown.
void styleBar(platform::ViewController* screen, const QString& title, std::function<void()> back,
              const QString& background = QStringLiteral("#EDEEF3"));
// A 27x27 right bar button over that picture, which runs action.
platform::Button* setRightButton(platform::ViewController* screen, const QString& picture,
                                 std::function<void()> action);

// Sends "<action>?<system head><key>=<value>" on the action road for the side menu's chosen patient.
// Without one it tells the person to choose a user and sends nothing (false).
bool sendForPatient(const QString& action, const QString& key, const std::function<QString(const QString&)>& value,
                    YMNetLibDelegate* delegate);

} // namespace GlucoseMenuLook
