/*
 * Shows one relative's page: a top area with back, text and call buttons around an avatar and the
 * nickname, above a fixed three-row table. The Patient given at construction drives the rows'
 * screens. m_infoDic, set by the caller, supplies the nickname shown on each appearance and the
 * telephone the buttons use. The screen hides the navigation bar while it is shown and shows it
 * again as it goes, posting the tab bar event each time.
 */
#include "account/relatives/RelativesAndFriendsDetailVC.h"

#include "account/IconRowCell.h"
#include "account/relatives/UpdateNickNameVC.h"
#include "core/CustomNavigationController.h"
#include "core/Events.h"
#include "core/YMNetDataUtil.h"
#include "measurements/MeasurementScreens.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/widgets/TableView.h"
#include "platform/widgets/TableViewCell.h"
#include "platform/Screen.h"

#include <QLabel>
#include <QUrl>

namespace {
// Row order fixes the actions in didSelectRowAtIndexPath: 0 opens charts, 1 opens binding and 2
// opens the nickname screen. Reordering entries here means changing that switch too.
constexpr IconRowCell::Row kRows[] = {{"测量数据", "ic_clsj"}, {"设备绑定", "ic_bsbd"}, {"备注昵称", "ic_bznc-"}};

// The pressed image name is the normal one plus "_pre"; for example, "bt_mail" gives
// "bt_mail_pre".
platform::Button* imageButton(const QString& name, const QString& image, QWidget* parent) {
    auto* button = new platform::Button(parent);
    button->setObjectName(name);
    button->setBackgroundImage(platform::Image::named(image));
    button->setBackgroundImage(platform::Image::named(image + QStringLiteral("_pre")), platform::Button::Highlighted);
    return button;
}
} // namespace

RelativesAndFriendsDetailVC::RelativesAndFriendsDetailVC(const Patient& patient, QObject* parent)
    : CDBaseVC(parent), m_patient(patient) {
    setObjectName(QStringLiteral("RelativesAndFriendsDetailVC"));
}

void RelativesAndFriendsDetailVC::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    setNavTitle(QStringLiteral("亲友"));
    setTitle(QStringLiteral("亲友"));
    // The table is made first, so the top view made next stacks above it where they overlap, from
    // y 236 to 255.
    initTableView();
    initTopView();
}

void RelativesAndFriendsDetailVC::hideBars() {
    platform::NotificationCenter::defaultCenter().post(events::hiddenTabBar());
    if (platform::NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(true);
}

void RelativesAndFriendsDetailVC::viewWillAppear(bool animated) {
    CDBaseVC::viewWillAppear(animated);
    if (m_nameLbl)
        m_nameLbl->setText(YMNetDataUtil::textValue(m_infoDic.value(QStringLiteral("nickName"))));
    hideBars();
}

void RelativesAndFriendsDetailVC::viewDidAppear(bool animated) {
    CDBaseVC::viewDidAppear(animated);
    // The left bar item is cleared on each appearance, because this screen draws its own back
    // button in the top view.
    navigationItem()->setLeftBarItem(nullptr);
    hideBars();
}

void RelativesAndFriendsDetailVC::viewWillDisappear(bool animated) {
    CDBaseVC::viewWillDisappear(animated);
    // The navigation bar comes back for the screen beneath, undoing hideBars.
    platform::NotificationCenter::defaultCenter().post(events::hiddenTabBar());
    if (platform::NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(false);
}

void RelativesAndFriendsDetailVC::initTopView() {
    const int width = platform::Screen::bounds().width();
    m_topView = new QWidget(view());
    m_topView->setObjectName(QStringLiteral("topView"));
    m_topView->setGeometry(0, 0, width, 256);
    auto* background = new platform::ImageView(platform::Image::named(QStringLiteral("person_bg")), m_topView);
    background->setGeometry(0, 0, width, 256);
    auto* title = new QLabel(QStringLiteral("个人中心"), m_topView);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color:white;font-size:18px;background:transparent;"));
    title->setGeometry(0, 40, width, 20);
    platform::Button* back = imageButton(QStringLiteral("backButton"), QStringLiteral("nav_back"), m_topView);
    back->setGeometry(20, 40, 22, 22);
    connect(back, &platform::Button::clicked, this, &RelativesAndFriendsDetailVC::navigationBack);

    // For width 375 the avatar spans x 127 to 246 and y 94 to 213. Its centre y is 153, so the
    // 35-high buttons start at y 136, with text at x 62 and call at x 277.
    const QRect avatarFrame((width - 120) / 2, 94, 120, 120);
    auto* avatar = new platform::ImageView(platform::Image::named(QStringLiteral("user_man")), m_topView);
    avatar->setGeometry(avatarFrame);
    const int buttonTop = avatarFrame.center().y() - 17;
    platform::Button* message = imageButton(QStringLiteral("messageButton"), QStringLiteral("bt_mail"), m_topView);
    message->setGeometry(avatarFrame.x() - 65, buttonTop, 35, 35);
    connect(message, &platform::Button::clicked, this, &RelativesAndFriendsDetailVC::messageButtonAction);
    platform::Button* call = imageButton(QStringLiteral("phoneButton"), QStringLiteral("be_call"), m_topView);
    call->setGeometry(avatarFrame.x() + avatarFrame.width() + 30, buttonTop, 35, 35);
    connect(call, &platform::Button::clicked, this, &RelativesAndFriendsDetailVC::phoneButtonAction);

    m_nameLbl = new QLabel(QStringLiteral("用户"), m_topView);
    m_nameLbl->setObjectName(QStringLiteral("nameLbl"));
    m_nameLbl->setAlignment(Qt::AlignCenter);
    m_nameLbl->setStyleSheet(QStringLiteral("color:#FFFFFF;font-size:15px;background:transparent;"));
    m_nameLbl->setGeometry(0, 216, width, 20);
}

void RelativesAndFriendsDetailVC::initTableView() {
    m_myTable = new platform::TableView(view());
    m_myTable->setObjectName(QStringLiteral("myTable"));
    m_myTable->setGeometry(0, 236, platform::Screen::bounds().width(), 205);
    m_myTable->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_myTable->setScrollEnabled(false);
    m_myTable->setDataSource(this);
    m_myTable->setDelegate(this);
}

void RelativesAndFriendsDetailVC::navigationBack() {
    if (platform::NavigationController* nav = navigationController())
        nav->popViewControllerAnimated(true);
}

// A leading "+" is kept only when the trimmed text starts with it; every other character that is
// not an ASCII digit is dropped. For example, " +1 (555) 010 " gives "+1555010". An empty
// telephone gives an empty string, and "+" alone stays "+".
QString RelativesAndFriendsDetailVC::dialableNumber(const QString& telephone) {
    const QString trimmed = telephone.trimmed();
    QString number;
    if (trimmed.startsWith(QLatin1Char('+')))
        number.append(QLatin1Char('+'));
    for (const QChar c : trimmed) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            number.append(c);
    }
    return number;
}

void RelativesAndFriendsDetailVC::open(const QString& scheme) {
    const QString number = dialableNumber(YMNetDataUtil::textValue(m_infoDic.value(QStringLiteral("telephone"))));
    // "tel:" and "sms:" with the number as the path: after "//" a URL reads it as a host (digits as an IPv4
    // address, "+" refused).
    platform::Application::shared().openURL(QUrl(scheme + QLatin1Char(':') + number));
}

void RelativesAndFriendsDetailVC::messageButtonAction() {
    open(QStringLiteral("sms"));
}

void RelativesAndFriendsDetailVC::phoneButtonAction() {
    open(QStringLiteral("tel"));
}

int RelativesAndFriendsDetailVC::numberOfRowsInSection(platform::TableView*, int) {
    return int(std::size(kRows));
}

qreal RelativesAndFriendsDetailVC::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) {
    return IconRowCell::height;
}

platform::TableViewCell* RelativesAndFriendsDetailVC::cellForRowAtIndexPath(platform::TableView*,
                                                                            const platform::IndexPath& indexPath) {
    // The row is clamped into the three entries, so any index the table passes still yields a
    // cell.
    return IconRowCell::make(kRows[std::clamp(indexPath.row, 0, int(std::size(kRows)) - 1)]);
}

void RelativesAndFriendsDetailVC::didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) {
    platform::NavigationController* nav = navigationController();
    // Without a navigation controller no row acts, not even row 0, which presents instead of
    // pushing.
    if (!nav)
        return;
    switch (indexPath.row) {
    case 0:
        // The charts open modally in their own navigation controller, while binding and nickname
        // are pushed onto the current stack.
        presentViewController(new CustomNavigationController(makeTrendChartScreen(m_patient)), true);
        break;
    case 1:
        // Binding opens with the "FRIEND" kind and this relative's id as friendPatientId.
        nav->pushViewController(makeBindingScreen(m_patient, QStringLiteral("FRIEND"),
                                                  QVariantMap{{QStringLiteral("friendPatientId"), m_patient.id}}),
                                true);
        break;
    case 2: {
        auto* nickname = new UpdateNickNameVC(m_patient);
        // The nickname screen gets the same record this screen holds.
        nickname->setInfoDic(m_infoDic);
        nav->pushViewController(nickname, true);
        break;
    }
    default:
        break;
    }
}

QLabel* RelativesAndFriendsDetailVC::nameLbl() const {
    return m_nameLbl;
}

platform::TableView* RelativesAndFriendsDetailVC::myTable() const {
    return m_myTable;
}
