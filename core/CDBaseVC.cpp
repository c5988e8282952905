/*
 * Screens deriving from CDBaseVC get a white background once their view loads. On each appearance
 * they get a freshly dressed bar whose back button runs navigationBack, the side menu's controls,
 * and themselves as delegate of the navigation controller and of its swipe-back gesture. Text
 * fields that report to the screen get a keyboard toolbar whose button hides the keyboard of the
 * field last edited. dressForeignScreen gives screens of other types the same bar, with a plain
 * pop as their back action.
 */
#include "core/CDBaseVC.h"

#include "core/KeyboardToolbar.h"
#include "core/sidemenu/SideMenuControls.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationItem.h"
#include "platform/Screen.h"

#include <QLabel>

namespace {
// The side room a bar button takes: its 16-point margin, its 22 points and a gap.
constexpr int kBarButtonRoom = 16 + 22 + 8;
} // namespace

CDBaseVC::CDBaseVC(QObject* parent) : platform::ViewController(parent) {}

void CDBaseVC::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    // The style sheet is cleared so that the white palette set below is what paints the
    // background.
    view()->setStyleSheet(QString());
    QPalette pal = view()->palette();
    pal.setColor(QPalette::Window, Qt::white);
    view()->setPalette(pal);
    view()->setAutoFillBackground(true);
}

void CDBaseVC::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    // dressBar makes a new title label and back button on each appearance, and the click is
    // connected to this screen's navigationBack, which subclasses may override.
    platform::Button* back = dressBar(this, m_navTitle);
    connect(back, &platform::Button::clicked, this, &CDBaseVC::navigationBack);
    // In front of the side menu there is nothing to go back to: the menu button takes the back's place.
    SideMenuControls::install(this);

    if (platform::NavigationController* nav = navigationController()) {
        // The screen becomes the delegate of the swipe-back gesture, so
        // gestureRecognizerShouldBegin below decides when it may start.
        nav->setDelegate(this);
        if (nav->interactivePopGestureRecognizer())
            nav->interactivePopGestureRecognizer()->setDelegate(this);
    }
}

platform::Button* CDBaseVC::dressBar(platform::ViewController* screen, const QString& title) {
    auto* titleLabel = new QLabel(title);
    titleLabel->setObjectName(QStringLiteral("navTitleLabel"));
    titleLabel->setAlignment(Qt::AlignCenter);
    QFont f = titleLabel->font();
    f.setPixelSize(18);
    titleLabel->setFont(f);
    // At least 100 wide, wider for a longer title, as far as the room between the bar's buttons goes.
    const int room = platform::Screen::bounds().width() - 2 * kBarButtonRoom;
    // On a 375-wide screen the room is 375 − 92 = 283, so a title 40 wide gets 100 and one 300
    // wide is held to 283. The height is always 40.
    titleLabel->resize(qBound(100, QFontMetrics(f).horizontalAdvance(title) + 4, room), 40);
    titleLabel->setStyleSheet(QStringLiteral("color:white;background:transparent;"));
    screen->navigationItem()->setTitleView(titleLabel);

    if (platform::NavigationController* nav = screen->navigationController()) {
        nav->navigationBar()->setBackgroundImage(platform::Image::named(QStringLiteral("bg_title")));
        nav->navigationBar()->setShadowImage(QPixmap());
    }

    auto* back = new platform::Button;
    back->setObjectName(QStringLiteral("navBackButton"));
    back->resize(22, 22);
    back->setBackgroundImage(platform::Image::named(QStringLiteral("nav_back"), QSize(22, 22)));
    back->setBackgroundImage(platform::Image::named(QStringLiteral("nav_back_pre"), QSize(22, 22)),
                             platform::Button::Highlighted);
    screen->navigationItem()->setLeftBarItem(back);
    // The platform's own back button is hidden so only this one shows.
    screen->navigationItem()->setHidesBackButton(true);
    return back;
}

void CDBaseVC::dressForeignScreen(platform::ViewController* screen) {
    if (!screen)
        return;
    platform::Button* back = dressBar(screen, screen->title());
    // The click pops through whatever navigation controller holds the screen at click time. With
    // the screen as context, the connection ends when the screen is deleted.
    QObject::connect(back, &platform::Button::clicked, screen, [screen] {
        if (platform::NavigationController* nav = screen->navigationController())
            nav->popViewControllerAnimated(true);
    });
}

void CDBaseVC::navigationBack() {
    // When the side menu takes the back action, nothing is popped.
    if (SideMenuControls::revealFromFront(this))
        return;
    if (platform::NavigationController* nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void CDBaseVC::textFieldDidBeginEditing(platform::TextField* field) {
    // The field is remembered so that dismissKeyBoard, and the toolbar's button, resign this one.
    m_currentTextField = field;
    doAddToolbar(field);
}

void CDBaseVC::doAddToolbar(platform::TextField* field) {
    KeyboardToolbar::attach(field, [this] { dismissKeyBoard(); });
}

bool CDBaseVC::textFieldShouldReturn(platform::TextField* field) {
    // A null field is tolerated. Otherwise the field gives up the keyboard on return.
    if (field)
        field->resignFirstResponder();
    return true;
}

void CDBaseVC::dismissKeyBoard() {
    if (m_currentTextField)
        m_currentTextField->resignFirstResponder();
}

bool CDBaseVC::gestureRecognizerShouldBegin(platform::GestureRecognizer* recognizer) {
    platform::NavigationController* nav = navigationController();
    // Swipe-back starts only with two or more screens on the stack, so the root cannot be swiped
    // away. Any other recognizer is always allowed.
    if (nav && recognizer == nav->interactivePopGestureRecognizer())
        return nav->viewControllers().size() > 1;
    return true;
}
