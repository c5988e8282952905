#pragma once

#include "core/Patient.h"

#include <QString>

#include <functional>

class YMNetLibDelegate;

namespace platform {
class Button;
class ViewController;
} // namespace platform

// What the screens the side menu pushes share: their white bar and their older action requests for the side
// menu's patient.
namespace SideMenuBar {

// The screen's background colour, a white bar with the title ("navTitleLabel") in #15BEEE and the 27 x 27 menu
// back button ("navBackButton"), which runs `back` (pops the screen when empty). Called on every appearance.
void apply(platform::ViewController* screen, const QString& title, std::function<void()> back = {},
           const QString& background = QStringLiteral("#EDEEF3"));
// A 27 x 27 right bar button ("navRightButton") over that picture, which runs `action`.
platform::Button* setRightButton(platform::ViewController* screen, const QString& picture,
                                 std::function<void()> action);

// The patient's id; without one it tells the person to choose a user ("请选择用户") and answers empty.
QString patientIdOrAsk(const Patient& patient);

// Sends "<action>?<system head><key>=<value>" on the action road for the patient, the value made from the
// patient id and percent-encoded. Without a patient it tells the person to choose one and sends nothing
// (false).
bool sendForPatient(const Patient& patient, const QString& action, const QString& key,
                    const std::function<QString(const QString&)>& value, YMNetLibDelegate* delegate);

} // namespace SideMenuBar
