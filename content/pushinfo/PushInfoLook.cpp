/*
 * Gives a screen the shared pushed-information look: a grey background, a dark status strip, a
 * blue title view, a white navigation bar, and a custom back button in place of the default one.
 */
#include "content/pushinfo/PushInfoLook.h"

#include "core/Tool.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/Window.h"

#include <QLabel>
#include <QPointer>

namespace PushInfoLook {

void apply(platform::ViewController* screen, const QString& title) {
    QWidget* v = screen->view();
    QPalette pal = v->palette();
    pal.setColor(QPalette::Window, Tool::colorWithHexString(QStringLiteral("#EDEEF3")));
    v->setPalette(pal);
    v->setAutoFillBackground(true);
    // The status strip is set only when the screen already has a window.
    if (platform::Window* w = screen->window())
        w->setStatusStripDark(true);

    auto* titleLabel = new QLabel(title);
    titleLabel->setObjectName(QStringLiteral("navTitleLabel"));
    titleLabel->resize(100, 40);
    titleLabel->setAlignment(Qt::AlignCenter);
    QFont f = titleLabel->font();
    f.setPixelSize(28);
    titleLabel->setFont(f);
    titleLabel->setStyleSheet(QStringLiteral("color:#15BEEE;background:transparent;"));
    screen->navigationItem()->setTitleView(titleLabel);

    // The bar is restyled only if the screen is already in a navigation controller when this runs.
    if (platform::NavigationController* nav = screen->navigationController()) {
        nav->navigationBar()->setBarTintColor(Qt::white);
        nav->navigationBar()->setBackgroundImage(Tool::imageWithColor(Qt::white));
    }
    auto* back = new platform::Button;
    back->setObjectName(QStringLiteral("navBackButton"));
    back->resize(27, 27);
    back->setBackgroundImage(platform::Image::named(QStringLiteral("back_menu_icon"), QSize(27, 27)));
    back->setBackgroundImage(platform::Image::named(QStringLiteral("back_menu_icon_high"), QSize(27, 27)),
                             platform::Button::Highlighted);
    // The lambda holds a guarded pointer, and before popping it checks that the screen still
    // exists and is still in a navigation controller.
    QPointer<platform::ViewController> target(screen);
    QObject::connect(back, &platform::Button::clicked, screen, [target] {
        if (target && target->navigationController())
            target->navigationController()->popViewControllerAnimated(true);
    });
    screen->navigationItem()->setLeftBarItem(back);
    // The default back button is hidden so only the custom left item shows.
    screen->navigationItem()->setHidesBackButton(true);
}

} // namespace PushInfoLook
