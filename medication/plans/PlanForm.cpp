/*
 * Builds the shared pieces of the plan editor's and dose screen's forms and checks number input.
 * Each add function creates a widget on the given parent at a fixed x and the caller's y, using
 * the same font size and text colour, with widths taken from the screen. The number checks use
 * whole-text regular expressions: one accepts text still being typed, the other only finished
 * values.
 */
#include "medication/plans/PlanForm.h"

#include "core/Tool.h"
#include "platform/Button.h"
#include "platform/Screen.h"
#include "platform/TextField.h"

#include <QLabel>
#include <QRegularExpression>

namespace planform {

namespace {
const QString kText = QStringLiteral("0x656d78");

QFont formFont(const QWidget* w) {
    QFont f = w->font();
    // kFontSize 15.5 is rounded to the nearest pixel: int(15.5 + 0.5) = 16.
    f.setPixelSize(int(kFontSize + 0.5));
    return f;
}
} // namespace

int width() {
    return platform::Screen::bounds().width();
}

void addCaption(QWidget* parent, const QString& text, int y, int w, int height) {
    auto* label = new QLabel(text, parent);
    label->setFont(formFont(label));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Tool::colorWithHexString(kText));
    label->setPalette(pal);
    label->setGeometry(15, y, w, height);
}

platform::TextField* addField(QWidget* parent, const QString& objectName, const QString& placeholder, int y,
                              int height) {
    auto* field = new platform::TextField(parent);
    field->setObjectName(objectName);
    field->setFont(formFont(field));
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setPlaceholderText(placeholder);
    QPalette pal = field->palette();
    pal.setColor(QPalette::Text, Tool::colorWithHexString(kText));
    // A transparent Base lets the row's own background show through the field.
    pal.setColor(QPalette::Base, Qt::transparent);
    field->setPalette(pal);
    // The field spans from x 120 to 15 short of the right edge, so a 375-wide screen gives a
    // 240-wide field.
    field->setGeometry(120, y, width() - 120 - 15, height);
    return field;
}

void addSeparator(QWidget* parent, int y) {
    auto* line = new QWidget(parent);
    line->setGeometry(0, y, width(), 1);
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, Tool::colorWithHexString(QStringLiteral("0xE4E4E4")));
    line->setPalette(pal);
}

platform::Button* addRoundButton(QWidget* parent, const QString& objectName, const QString& title, int y) {
    auto* button = new platform::Button(parent);
    button->setObjectName(objectName);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->setTitleColor(Qt::white, platform::Button::Highlighted);
    button->setBackgroundImage(Tool::imageWithColor(Tool::colorWithHexString(QStringLiteral("0x2AC4FB"))));
    button->setBackgroundImage(Tool::imageWithColor(Tool::colorWithHexString(QStringLiteral("0x26ADDE"))),
                               platform::Button::Highlighted);
    button->setCornerRadius(18);
    // The button is inset 15 on each side, so it is 345 wide on a 375-wide screen. The corner
    // radius of 18 is half its 36 height.
    button->setGeometry(15, y, width() - 30, 36);
    return button;
}

bool isPartialNumber(const QString& text, Number kind) {
    // These patterns allow empty text and a trailing dot while typing. For Decimal, "", "12",
    // "12." and "." all pass; Whole allows digits only.
    static const QRegularExpression whole(QStringLiteral("^[0-9]*$"));
    static const QRegularExpression decimal(QStringLiteral("^[0-9]*(\\.[0-9]*)?$"));
    return (kind == Number::Whole ? whole : decimal).match(text).hasMatch();
}

bool isNumber(const QString& text, Number kind) {
    // A finished value needs at least one digit, and a decimal part needs digits after the dot:
    // "12.5" passes, while "12." and "" fail.
    static const QRegularExpression whole(QStringLiteral("^[0-9]+$"));
    static const QRegularExpression decimal(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    return (kind == Number::Whole ? whole : decimal).match(text).hasMatch();
}

bool changeKeepsNumber(const platform::TextField* field, int start, int length, const QString& replacement,
                       Number kind) {
    // A null field, or a start outside the current text, refuses the change.
    if (!field)
        return false;
    QString after = field->text();
    if (start < 0 || start > after.size())
        return false;
    // The text is built as it would stand after the edit and then checked. For example, inserting
    // "." at 1 into "1" gives "1.", which a Decimal field accepts and a Whole field refuses.
    after.replace(start, length, replacement);
    return isPartialNumber(after, kind);
}

void makeNumberField(platform::TextField* field, Number kind) {
    // The input-method hint picks the keypad kind. Drops are turned off because dropped text would
    // arrive without the changeKeepsNumber check.
    field->setInputMethodHints(kind == Number::Whole ? Qt::ImhDigitsOnly : Qt::ImhFormattedNumbersOnly);
    field->setAcceptDrops(false);
}

} // namespace planform
