#pragma once

#include <QColor>
#include <QString>

class QWidget;
namespace platform {
class Button;
class ViewController;
} // namespace platform

// What the meter screens share of their look.
namespace MeterScreenLook {

// Hides the tab bar ("hiddenTabBar") and shows or hides the system navigation bar of the screen's stack.
void setBars(platform::ViewController* screen, bool navigationBarShown);

// The rounded action button: a white title over one colour, another while pressed.
platform::Button* actionButton(const QString& objectName, const QString& title, const QColor& normal,
                               const QColor& highlighted, QWidget* parent);

} // namespace MeterScreenLook
