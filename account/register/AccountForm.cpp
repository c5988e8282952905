/*
 * Builds the shared widgets of the account forms as children of a given view. Each one gets fixed
 * geometry and an object name. addTopBar makes the bar and its title, then returns the back button
 * that addBackButton makes. addField makes a text field and styles it through styleField. addLine
 * and addConfirmButton span the view's width minus 15 points on each side. Sizes are read from the
 * view's current width, so the view must already have its final size before these are called.
 */
#include "account/register/AccountForm.h"

#include "core/Tool.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/TextField.h"

#include <QLabel>

namespace {
// One white is shared by the field text, the placeholder and the lines, so they always match.
const QString kWhite = QStringLiteral("#FFFFFF");
}

platform::Button* AccountForm::addTopBar(QWidget* view, const QString& title) {
    // The width is read once; if the view is resized later, the bar and title keep their old
    // width.
    const int W = view->width();
    auto* topView = new QWidget(view);
    topView->setObjectName(QStringLiteral("topView"));
    topView->setGeometry(0, 20, W, 44);

    auto* titleLabel = new QLabel(title, topView);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    // The title spans the whole bar and is centred, so the back button at x 15 sits over its left
    // end instead of narrowing it.
    titleLabel->setGeometry(0, 0, W, 40);
    titleLabel->setAlignment(Qt::AlignCenter);
    QFont font = titleLabel->font();
    font.setPixelSize(18);
    titleLabel->setFont(font);
    QPalette pal = titleLabel->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    titleLabel->setPalette(pal);

    // Only the back button is returned; callers connect its clicked signal themselves.
    return addBackButton(topView, QPoint(15, 6));
}

platform::Button* AccountForm::addBackButton(QWidget* bar, const QPoint& at) {
    auto* back = new platform::Button(bar);
    back->setObjectName(QStringLiteral("backButton"));
    back->setGeometry(QRect(at, QSize(22, 22)));
    back->setBackgroundImage(platform::Image::named(QStringLiteral("nav_back"), QSize(22, 22)));
    // The "nav_back_pre" image is used only while the button is pressed; every other state shows
    // "nav_back".
    back->setBackgroundImage(platform::Image::named(QStringLiteral("nav_back_pre"), QSize(22, 22)),
                             platform::Button::Highlighted);
    return back;
}

platform::TextField* AccountForm::addField(QWidget* view, const QString& placeholder, const QString& name,
                                           const QRect& frame) {
    auto* field = new platform::TextField(view);
    field->setObjectName(name);
    field->setPlaceholderText(placeholder);
    field->setGeometry(frame);
    styleField(field);
    return field;
}

void AccountForm::styleField(platform::TextField* field) {
    QPalette pal = field->palette();
    pal.setColor(QPalette::Text, Tool::colorWithHexString(kWhite));
    pal.setColor(QPalette::PlaceholderText, Tool::colorWithHexString(kWhite));
    // A transparent base with auto-fill turned off lets the view's background show through behind
    // the text.
    pal.setColor(QPalette::Base, Qt::transparent);
    field->setPalette(pal);
    field->setAutoFillBackground(false);
    QFont f = field->font();
    f.setPixelSize(15);
    field->setFont(f);
}

QWidget* AccountForm::addLine(QWidget* view, int y) {
    auto* line = new QWidget(view);
    line->setObjectName(QStringLiteral("separatorLine"));
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, Tool::colorWithHexString(kWhite));
    line->setPalette(pal);
    // For example, a 375-wide view gives a line from x 15 to x 360: 345 points wide and 1 high.
    line->setGeometry(15, y, view->width() - 30, 1);
    return line;
}

platform::Button* AccountForm::addConfirmButton(QWidget* view, const QString& title, const QString& name,
                                                int y) {
    auto* button = new platform::Button(view);
    button->setObjectName(name);
    button->setGeometry(15, y, view->width() - 30, 45);
    button->setTitle(title);
    button->setTitleFontSize(15);
    button->setBackgroundImage(platform::Image::named(QStringLiteral("login_sure_button")));
    // When pressed, the button shows plain white at alpha int(0.3 * 255) = 76 instead of the
    // "login_sure_button" image.
    button->setBackgroundImage(Tool::imageWithColor(QColor(255, 255, 255, int(0.3 * 255))),
                               platform::Button::Highlighted);
    button->setCornerRadius(5);
    return button;
}
