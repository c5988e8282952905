/*
 * Styles the screens pushed from the side menu and sends their patient requests. apply colours the
 * background and builds a centred title whose font shrinks to fit between the bar buttons. It also
 * installs a back button that runs the given action or pops the screen, and turns the bar white.
 * setRightButton adds the matching right button. sendForPatient checks the patient id through
 * patientIdOrAsk and only then formats and sends the request.
 */
#include "core/sidemenu/SideMenuBar.h"

#include "core/Tool.h"
#include "core/YMUIUtil.h"
#include "core/YMNetDataUtil.h"
#include "core/YMNetLib.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/Screen.h"
#include "platform/ViewController.h"
#include "platform/Window.h"

#include <QFontMetrics>
#include <QLabel>

namespace SideMenuBar {

namespace {
// The side room a bar button takes: its 16-point margin, its 27 points and a gap.
constexpr int kButtonRoom = 16 + 27 + 8;

// Both states use the same 27 x 27 size. The action is moved into the click lambda, and an empty
// action makes the click do nothing.
platform::Button* barButton(const QString& objectName, const QString& normal, const QString& highlighted,
                            std::function<void()> action) {
    auto* button = new platform::Button;
    button->setObjectName(objectName);
    button->resize(27, 27);
    button->setBackgroundImage(platform::Image::named(normal, QSize(27, 27)));
    button->setBackgroundImage(platform::Image::named(highlighted, QSize(27, 27)), platform::Button::Highlighted);
    QObject::connect(button, &platform::Button::clicked, button, [action = std::move(action)] {
        if (action)
            action();
    });
    return button;
}
} // namespace

void apply(platform::ViewController* screen, const QString& title, std::function<void()> back,
           const QString& background) {
    if (!screen)
        return;
    QWidget* view = screen->view();
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, Tool::colorWithHexString(background));
    view->setPalette(palette);
    view->setAutoFillBackground(true);
    if (platform::Window* window = screen->window())
        window->setStatusStripDark(true);

    auto* label = new QLabel(title);
    label->setObjectName(QStringLiteral("navTitleLabel"));
    label->setAlignment(Qt::AlignCenter);
    // The big title takes the room between the bar's buttons, its type made smaller only when even that
    // room is too narrow, so no title is cut.
    const int room = platform::Screen::bounds().width() - 2 * kButtonRoom;
    QFont font = label->font();
    font.setPixelSize(28);
    // Shrinks the font one pixel at a time from 28 down to a floor of 14. At 14 the loop stops
    // even if the title still overflows. On a 320-wide screen the room is 320 - 2 * 51 = 218.
    while (font.pixelSize() > 14 && QFontMetrics(font).horizontalAdvance(title) > room)
        font.setPixelSize(font.pixelSize() - 1);
    label->setFont(font);
    // The width is the text advance plus 4, clamped between 100 and room. An advance of 150 gives
    // 154, and an advance of 60 gives 100. If room itself falls below 100, the width is 100.
    label->resize(qBound(100, QFontMetrics(font).horizontalAdvance(title) + 4, room), 40);
    label->setStyleSheet(QStringLiteral("color:#15BEEE;background:transparent;"));
    platform::NavigationItem* item = screen->navigationItem();
    screen->setTitle(title);
    item->setTitleView(label);

    // The default back action looks up the screen's navigation controller at click time, not when
    // apply runs. When there is no controller, the click does nothing.
    if (!back)
        back = [screen] {
            if (platform::NavigationController* nav = screen->navigationController())
                nav->popViewControllerAnimated(true);
        };
    item->setLeftBarItem(barButton(QStringLiteral("navBackButton"), QStringLiteral("back_menu_icon"),
                                   QStringLiteral("back_menu_icon_high"), std::move(back)));
    // The stock back button is hidden so that only the custom menu back button shows.
    item->setHidesBackButton(true);
    // The bar colours are set only when the screen already sits in a navigation controller. apply
    // runs on every appearance, so a later call catches up.
    if (platform::NavigationController* nav = screen->navigationController()) {
        nav->setNavigationBarHidden(false);
        nav->navigationBar()->setBarTintColor(Qt::white);
        nav->navigationBar()->setBackgroundImage(platform::Image::withColor(Qt::white));
        nav->navigationBar()->setTitleColor(Tool::colorWithHexString(QStringLiteral("#15BEEE")));
    }
}

platform::Button* setRightButton(platform::ViewController* screen, const QString& picture,
                                 std::function<void()> action) {
    platform::Button* button = barButton(QStringLiteral("navRightButton"), picture, picture, std::move(action));
    screen->navigationItem()->setRightBarItem(button);
    return button;
}

QString patientIdOrAsk(const Patient& patient) {
    // The id is trimmed both for the test and for the result, so an id made only of spaces counts
    // as none and shows the tip.
    if (patient.id.trimmed().isEmpty())
        YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("请选择用户"));
    return patient.id.trimmed();
}

bool sendForPatient(const Patient& patient, const QString& action, const QString& key,
                    const std::function<QString(const QString&)>& value, YMNetLibDelegate* delegate) {
    const QString patientId = patientIdOrAsk(patient);
    if (patientId.isEmpty())
        return false;
    // The request text is the action's system head followed by a single key=value query. The value
    // is built from the trimmed id.
    const QString text =
        YMNetDataUtil::formateSysHeadWithAction(action) + YMNetDataUtil::formateQuery({{key, value(patientId)}});
    YMNetLib::getInstance().connectWithActionWithParam(text, QVariant(), delegate, true);
    // true means the request was handed to YMNetLib, not that the server accepted it.
    return true;
}

} // namespace SideMenuBar
