/*
 * Restyles a side-menu screen's navigation bar. Each call builds a new title label and a new back
 * button and hands them to the screen's navigation item. The window and navigation-controller
 * steps are skipped when the screen has none yet.
 */
#include "healthfile/sidemenu/SideMenuLook.h"

#include "core/Tool.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/ViewController.h"
#include "platform/Window.h"

#include <QLabel>

namespace sidemenulook {

void applyBar(platform::ViewController* screen, const QString& title) {
    // Before the screen is in a window this is null, and the status strip is left as it was.
    if (platform::Window* window = screen->window())
        window->setStatusStripDark(true);
    auto* titleLabel = new QLabel(title);
    titleLabel->setObjectName(QStringLiteral("navTitleLabel"));
    titleLabel->resize(100, 40);
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setStyleSheet(QStringLiteral("color:#15BEEE;font-size:28.5px;background:transparent;"));
    screen->navigationItem()->setTitleView(titleLabel);

    if (platform::NavigationController* nav = screen->navigationController()) {
        nav->navigationBar()->setBarTintColor(Qt::white);
        nav->navigationBar()->setBackgroundImage(Tool::imageWithColor(Qt::white));
    }
    auto* back = new platform::Button;
    back->setObjectName(QStringLiteral("backButton"));
    back->resize(27, 27);
    back->setBackgroundImage(platform::Image::named(QStringLiteral("back_menu_icon"), QSize(27, 27)));
    back->setBackgroundImage(platform::Image::named(QStringLiteral("back_menu_icon_high"), QSize(27, 27)),
                             platform::Button::Highlighted);
    // The screen is the connection's context, so the connection goes away with the screen. The
    // navigation controller is looked up at click time, not when the bar is styled, and a click
    // with none does nothing.
    QObject::connect(back, &platform::Button::clicked, screen, [screen] {
        if (platform::NavigationController* nav = screen->navigationController())
            nav->popViewControllerAnimated(true);
    });
    screen->navigationItem()->setLeftBarItem(back);
}

} // namespace sidemenulook
