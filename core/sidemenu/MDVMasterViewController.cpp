/*
 * Builds the side menu and switches the screen shown in front of it. viewDidLoad lays out the
 * header picture, user badge, name, four ButtonCustom rows 46 apart with one-pixel separators, and
 * a change-user button near the bottom. Each row's click goes through showRow, which moves the
 * selection and asks the parent MDVRootViewController to show a new navigation controller around a
 * screen made for the Session's side-menu patient. The channel-key default picks the badge, and
 * changeUserButtonAction flips it together with the Session's chosen user.
 */
#include "core/sidemenu/MDVMasterViewController.h"
#include "core/Session.h"

#include "core/ScreenRegistry.h"
#include "core/Tool.h"
#include "core/YMNetDataUtil.h"
#include "core/sidemenu/ButtonCustom.h"
#include "core/sidemenu/MDVHomeViewController.h"
#include "core/sidemenu/MDVRootViewController.h"
#include "platform/Image.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/UserDefaults.h"

#include <QDebug>
#include <QLabel>

namespace {
const QString kChannelKey = QStringLiteral("channel-key");

// A one-pixel line the full menu width; the caller steps y past it after placing it.
QWidget* separator(QWidget* parent, int y) {
    auto* line = new QWidget(parent);
    line->setGeometry(0, y, MDVMasterViewController::kWidth, 1);
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, Tool::colorWithHexString(QStringLiteral("#2474A9")));
    line->setPalette(pal);
    return line;
}
} // namespace

MDVMasterViewController::MDVMasterViewController(QObject* parent) : platform::ViewController(parent) {}

void MDVMasterViewController::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    QWidget* v = view();
    v->setObjectName(QStringLiteral("sideMenu"));
    v->setAutoFillBackground(true);
    QPalette pal = v->palette();
    pal.setColor(QPalette::Window, Tool::colorWithHexString(QStringLiteral("#26699E")));
    v->setPalette(pal);

    // The header picture is centred in the menu: (242 - 100) / 2 = 71.
    const QRectF header(71, 43.5, 100, 100);
    auto* headerView = new QLabel(v);
    headerView->setGeometry(header.toRect());
    headerView->setPixmap(platform::Image::named(QStringLiteral("nav_header"), QSize(100, 100)));

    m_userImageView = new QLabel(v);
    m_userImageView->setObjectName(QStringLiteral("sideMenuUserBadge"));
    // The badge overlaps the header picture's lower-right corner at 156, 118.5.
    m_userImageView->setGeometry(QRectF(header.right() - 15, header.bottom() - 25, 33, 25).toRect());

    // The name row spans y = 143.5 + 12.5 = 156 to 178.5 across the whole menu.
    const QRectF name(0, header.bottom() + 12.5, kWidth, 22.5);
    m_nameLabel = new QLabel(v);
    m_nameLabel->setObjectName(QStringLiteral("sideMenuName"));
    m_nameLabel->setGeometry(name.toRect());
    m_nameLabel->setAlignment(Qt::AlignCenter);
    QFont f = m_nameLabel->font();
    f.setPixelSize(21);
    m_nameLabel->setFont(f);
    m_nameLabel->setStyleSheet(QStringLiteral("color:white;background:transparent;"));

    // y = qRound(178.5 + 22.5) = 201, so the first separator is at 201 and the first row at 202.
    int y = qRound(name.bottom() + 22.5);
    separator(v, y);
    y += 1;
    const struct {
        // The slot points at a member QPointer, so the loop fills m_homeButton and the others.
        // Each QPointer turns null if its row is destroyed.
        QPointer<ButtonCustom>* slot;
        QString title;
        QString icon;
        QString objectName;
        void (MDVMasterViewController::*action)(ButtonCustom*);
    } rows[] = {
        {&m_homeButton, QStringLiteral("首页"), QStringLiteral("home_icon"), QStringLiteral("sideMenuHome"),
         &MDVMasterViewController::homeButtonAction},
        {&m_myInfoButton, QStringLiteral("个人资料"), QStringLiteral("myinfo_icon"), QStringLiteral("sideMenuMyInfo"),
         &MDVMasterViewController::myInfoButtonAction},
        {&m_bindingButton, QStringLiteral("设备绑定"), QStringLiteral("message_icon"),
         QStringLiteral("sideMenuBinding"), &MDVMasterViewController::bindingButtonAction},
        {&m_setttingButton, QStringLiteral("系统设置"), QStringLiteral("setting_icon"),
         QStringLiteral("sideMenuSetting"), &MDVMasterViewController::setttingButtonAction},
    };
    for (const auto& row : rows) {
        auto* button = new ButtonCustom(v);
        button->setObjectName(row.objectName);
        *row.slot = button;
        // The member pointer is copied out of the local table, so the lambda holds a plain value
        // and not a reference into the table. It also captures the button as the sender.
        const auto action = row.action;
        // No selected icon is given, so a selected row keeps its normal icon over ButtonCustom's
        // darker selected background.
        button->setTitle(row.title, platform::Image::named(row.icon, QSize(50, 50)), QPixmap(),
                         QRect(0, y, kWidth, 45), [this, button, action] { (this->*action)(button); });
        // Rows land at y = 202, 248, 294 and 340, with separators at 247, 293, 339 and 385.
        y += 45;
        separator(v, y);
        y += 1;
    }

    const int height = platform::Screen::bounds().height();
    m_changeUserButton = new platform::Button(v);
    m_changeUserButton->setObjectName(QStringLiteral("sideMenuChangeUser"));
    // The button is pinned 85 above the screen bottom whatever the rows' height; on a 568-high
    // screen it is at y = 483.
    m_changeUserButton->setGeometry(15, height - 85, 212, 45);
    m_changeUserButton->setTitle(QStringLiteral("切换用户"));
    m_changeUserButton->setTitleFontSize(20);
    const QColor blue = Tool::colorWithHexString(QStringLiteral("#15BEEE"));
    const QPixmap back = platform::Image::named(QStringLiteral("change_user_back"), QSize(212, 45));
    // Both states get the same colour and image, so a press does not change the look.
    for (platform::Button::State state : {platform::Button::Normal, platform::Button::Highlighted}) {
        m_changeUserButton->setTitleColor(blue, state);
        m_changeUserButton->setBackgroundImage(back, state);
    }
    connect(m_changeUserButton, &platform::Button::clicked, this, &MDVMasterViewController::changeUserButtonAction);
}

void MDVMasterViewController::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    updateHeaderImage();
}

ButtonCustom* MDVMasterViewController::homeButton() {
    // view() is called only for its effect; its result is discarded. If the view loads on demand,
    // viewDidLoad has therefore filled the pointer before it is returned.
    view();
    return m_homeButton;
}
ButtonCustom* MDVMasterViewController::myInfoButton() {
    view();
    return m_myInfoButton;
}
ButtonCustom* MDVMasterViewController::bindingButton() {
    view();
    return m_bindingButton;
}
ButtonCustom* MDVMasterViewController::setttingButton() {
    view();
    return m_setttingButton;
}
platform::Button* MDVMasterViewController::changeUserButton() {
    view();
    return m_changeUserButton;
}

void MDVMasterViewController::updateHeaderImage() {
    view();
    const QVariantMap user = Session::current().sideMenuUser();
    const QString patientName = YMNetDataUtil::textValue(user.value(QStringLiteral("patientName")));
    // patientName wins; userName fills in only when patientName is empty.
    m_nameLabel->setText(patientName.isEmpty() ? YMNetDataUtil::textValue(user.value(QStringLiteral("userName")))
                                               : patientName);
    const int channel = platform::UserDefaults::standard().objectForKey(kChannelKey).toInt();
    // Channel 1 selects the first big badge; any other value, including an unset one, selects the
    // second.
    m_badgeName = channel == 1 ? QStringLiteral("master-big-user1") : QStringLiteral("master-big-user2");
    m_userImageView->setPixmap(platform::Image::named(m_badgeName, m_userImageView->size()));
}

void MDVMasterViewController::showRow(ButtonCustom* row, const QString& screenClass, bool evenWhenCurrent) {
    // A null row, or a repeat tap on the current row, does nothing unless evenWhenCurrent is set.
    if (!row || (row == m_currentButton && !evenWhenCurrent))
        return;
    if (m_currentButton)
        m_currentButton->setSelected(false);
    row->setSelected(true);
    m_currentButton = row;
    qDebug().noquote() << "side menu:" << screenClass;
    // The selection has already moved at this point; without an MDVRootViewController parent, only
    // the screen swap is skipped.
    auto* container = qobject_cast<MDVRootViewController*>(parentViewController());
    if (!container)
        return;
    const Patient patient = Session::current().sideMenuPatient();
    // The home screen is constructed directly; every other class name goes through ScreenRegistry.
    platform::ViewController* screen = screenClass == QLatin1String("MDVHomeViewController")
                                           ? new MDVHomeViewController(patient)
                                           : ScreenRegistry::create(screenClass, patient);
    // Each switch hands the container a new navigation controller with the screen as its root,
    // without animation.
    container->setFrontViewController(new platform::NavigationController(screen), false);
}

void MDVMasterViewController::homeButtonAction(ButtonCustom* sender) {
    showRow(sender, QStringLiteral("MDVHomeViewController"), false);
}

void MDVMasterViewController::homeButtonTempAction(ButtonCustom* sender) {
    showRow(sender, QStringLiteral("MDVHomeViewController"), true);
}

void MDVMasterViewController::myInfoButtonAction(ButtonCustom* sender) {
    showRow(sender, QStringLiteral("MDVMyInfoViewController"), false);
}

void MDVMasterViewController::bindingButtonAction(ButtonCustom* sender) {
    showRow(sender, QStringLiteral("MDVBindingVC"), false);
}

void MDVMasterViewController::setttingButtonAction(ButtonCustom* sender) {
    showRow(sender, QStringLiteral("MDVSettingViewController"), false);
}

void MDVMasterViewController::changeUserButtonAction() {
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // Any channel value other than 1 counts as user two, so the first press with an unset default
    // chooses user 1.
    const bool userOneNow = defaults.objectForKey(kChannelKey).toInt() == 1;
    // The Session and the default are updated before the header is redrawn, so updateHeaderImage
    // reads the new user's name and channel.
    Session::current().chooseSideMenuUser(userOneNow ? 2 : 1);
    defaults.setObject(userOneNow ? QStringLiteral("2") : QStringLiteral("1"), kChannelKey);
    updateHeaderImage();
    // Uses the forcing variant because the home row may already be current, and the new user's
    // patient needs a new home screen.
    homeButtonTempAction(m_homeButton);
}
