#pragma once

#include <QString>

class QWidget;
class QPoint;
class QRect;

namespace platform {
class Button;
class TextField;
} // namespace platform

// The plain account screens of registration and reset share one look: a top bar with a centred white title
// and a back button, white-on-clear fields over white lines, and a wide confirm button.
class AccountForm {
public:
    // The 44-point bar at y 20 with its title; the back button it holds is returned.
    static platform::Button* addTopBar(QWidget* view, const QString& title);
    // The 22-point "nav_back" button at that place in a bar.
    static platform::Button* addBackButton(QWidget* bar, const QPoint& at);
    static platform::TextField* addField(QWidget* view, const QString& placeholder, const QString& name,
                                         const QRect& frame);
    // White text and placeholder at 15 pt on a clear background.
    static void styleField(platform::TextField* field);
    static QWidget* addLine(QWidget* view, int y);
    static platform::Button* addConfirmButton(QWidget* view, const QString& title, const QString& name, int y);
};
