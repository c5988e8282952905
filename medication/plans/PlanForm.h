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

// The number fields: the amount bought takes whole numbers (the number pad), a dose may have a decimal
// point (the decimal pad). Only the digits 0 to 9 count.
enum class Number { Whole, Decimal };
// Whether a number of that kind is on its way: what may stand in the field while it is typed.
bool isPartialNumber(const QString& text, Number kind);
// Whether the text is a whole number of that kind, as the server is sent it.
bool isNumber(const QString& text, Number kind);
// The field's delegate answer: the change keeps the field a number of that kind on its way.
bool changeKeepsNumber(const platform::TextField* field, int start, int length, const QString& replacement,
                       Number kind);
// Makes the field a number field of that kind (no dropped text; the check is changeKeepsNumber).
void makeNumberField(platform::TextField* field, Number kind);
} // namespace planform
