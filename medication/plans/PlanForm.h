#pragma once

#include <QString>

class QWidget;
namespace platform {
class Button;
class TextField;
} // namespace platform

// The pieces of the plan editor's and dose screen's forms.
namespace planform {
inline constexpr double kFontSize = 15.5;
// A caption at (15, y), width wide and height high.
void addCaption(QWidget* parent, const QString& text, int y, int width, int height);
// A right-aligned field from x 120 to 15 points short of the right edge.
platform::TextField* addField(QWidget* parent, const QString& objectName, const QString& placeholder, int y,
                              int height);
// A full-width line 0.5 points high in "0xE4E4E4" at y.
void addSeparator(QWidget* parent, int y);
// The round blue button ("保存", "确定"), 15 points in from each side, 36 high.
platform::Button* addRoundButton(QWidget* parent, const QString& objectName, const QString& title, int y);
// The form's width.
int width();
} // namespace planform
