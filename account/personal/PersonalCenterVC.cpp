/*
 * Personal centre screen: a header with a background, an avatar ring, the patient's name and three
 * columns (file, device, friends), above a four-row table. The table rows are consult, with an
 * unread badge, points mall, customer service and settings. Session's shownPatientChanged
 * retargets m_patient, and each viewWillAppear lays out the columns, reloads the avatar and
 * requests the profile. The profile request answers through a OneAnswer bound to the patient id it
 * asked for. The reply is kept under that id, and the name is shown only if that patient is still
 * shown. Points replies come back to this object and open the mall.
 */
#include "account/personal/PersonalCenterVC.h"

#include "account/IconRowCell.h"
#include "core/Events.h"
#include "core/YMUIUtil.h"
#include "chat/Chat.h"
#include "content/ContentScreens.h"
#include "core/ScreenRegistry.h"
#include "core/OneAnswer.h"
#include "core/Session.h"
#include "measurements/MeasurementScreens.h"
#include "core/Tool.h"
#include "core/YMNetDataUtil.h"
#include "healthfile/HealthFileScreens.h"
#include "platform/Button.h"
#include "platform/CustomerServiceClient.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/widgets/TableView.h"
#include "platform/widgets/TableViewCell.h"
#include "platform/Screen.h"

#include <QDebug>
#include <QLabel>

namespace {
// The header's height; the table starts at y 300 and is given the screen height minus this value.
constexpr int kHeaderHeight = 320;
// Row order must match the cases of didSelectRowAtIndexPath; row 0 also gets the unread badge.
constexpr IconRowCell::Row kRows[] = {{"我要咨询", "ic_xxzx"}, {"积分商城", "ic_jfsc"}, {"客服中心", "ic_kefu"}, {"系统设置", "ic_xstz"}};

QLabel* whiteLabel(const QString& text, int pixelSize, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color:white;background:transparent;font-size:%1px;").arg(pixelSize));
    // Taps pass through the label to the button under it, so a column's label area triggers its
    // column.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}
} // namespace

PersonalCenterVC::PersonalCenterVC(const Patient& patient, QObject* parent)
    : CDBaseVC(parent), m_patient(patient) {
    setObjectName(QStringLiteral("PersonalCenterVC"));
    connect(&Session::current(), &Session::shownPatientChanged, this, &PersonalCenterVC::shownPatientChanged);
}

// Every appearance shows whom it acts for then: the person switched to, or the new avatar. The previous
// person's name goes at once, so it never stands beside another person's picture.
void PersonalCenterVC::shownPatientChanged(const Patient& shown) {
    // Compared before m_patient is overwritten; the same person arriving with only a new avatar
    // keeps the name until the next profile reply.
    const bool anotherPerson = shown.id != m_patient.id;
    m_patient = shown;
    if (anotherPerson && m_nameLbl)
        m_nameLbl->clear();
}

void PersonalCenterVC::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    setNavTitle(QStringLiteral("个人中心"));
    setTitle(QStringLiteral("个人中心"));
    initTableView();
    initTopView();
}

// Removes the left bar item, shows the tab bar and hides the navigation bar; viewWillDisappear
// shows the navigation bar again.
void PersonalCenterVC::hideBar() {
    navigationItem()->setLeftBarItem(nullptr);
    platform::NotificationCenter::defaultCenter().post(events::notHiddenTabBar());
    if (platform::NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(true);
}

void PersonalCenterVC::viewWillAppear(bool animated) {
    CDBaseVC::viewWillAppear(animated);
    hideBar();
    // The layout runs again on each appearance because m_patient may have changed since the last
    // one, and with it whether the friends column shows.
    layoutColumns();
    loadAvatar();
    getData();
}

void PersonalCenterVC::viewDidAppear(bool animated) {
    CDBaseVC::viewDidAppear(animated);
    hideBar();
}

void PersonalCenterVC::viewWillDisappear(bool animated) {
    CDBaseVC::viewWillDisappear(animated);
    if (platform::NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(false);
}

void PersonalCenterVC::initTableView() {
    const QSize size = platform::Screen::bounds().size();
    m_myTable = new platform::TableView(view());
    m_myTable->setObjectName(QStringLiteral("myTable"));
    m_myTable->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_myTable->setGeometry(0, 300, size.width(), size.height() - kHeaderHeight);
    m_myTable->setDataSource(this);
    m_myTable->setDelegate(this);
}

platform::Button* PersonalCenterVC::makeColumn(const QString& name, const QString& text, const QString& icon,
                                               void (PersonalCenterVC::*action)()) {
    // Each column is a button holding a 22-point icon button (tag 110) and a label, both wired to
    // the same action. Their sizes are left to layoutColumns, which finds them among the children
    // by type.
    auto* control = new platform::Button(m_topView);
    control->setObjectName(name);
    auto* iconButton = new platform::Button(control);
    iconButton->setTag(110);
    iconButton->setBackgroundImage(platform::Image::named(icon, QSize(22, 22)));
    iconButton->setBackgroundImage(platform::Image::named(icon + QStringLiteral("_pre"), QSize(22, 22)),
                                   platform::Button::Highlighted);
    auto* label = whiteLabel(text, 15, control);
    label->setObjectName(name + QStringLiteral("Label"));
    connect(control, &platform::Button::clicked, this, action);
    connect(iconButton, &platform::Button::clicked, this, action);
    return control;
}

QWidget* PersonalCenterVC::makeLine(const QString& name) {
    auto* line = new QWidget(m_topView);
    line->setObjectName(name);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->setStyleSheet(QStringLiteral("background:rgba(255,255,255,77);"));
    return line;
}

void PersonalCenterVC::initTopView() {
    const int width = platform::Screen::bounds().width();
    m_topView = new QWidget(view());
    m_topView->setObjectName(QStringLiteral("topView"));
    m_topView->setGeometry(0, 0, width, kHeaderHeight);

    auto* background = new platform::ImageView(platform::Image::named(QStringLiteral("person_bg")), m_topView);
    background->setGeometry(0, 0, width, kHeaderHeight);
    auto* title = whiteLabel(QStringLiteral("个人中心"), 18, m_topView);
    title->setGeometry(0, 24, width, 40);

    auto* ring = new platform::ImageView(platform::Image::named(QStringLiteral("user_mark")), m_topView);
    // The ring is 120 points and centred; the picture inset 17 points is 86 points, and a radius
    // of 43, half of 86, makes it round.
    ring->setGeometry((width - 120) / 2, 84, 120, 120);
    m_headerImage = new platform::ImageView(ring);
    m_headerImage->setObjectName(QStringLiteral("headerImage"));
    m_headerImage->setGeometry(17, 17, 86, 86);
    m_headerImage->setCornerRadius(43);

    m_nameLbl = whiteLabel(QString(), 18, m_topView);
    m_nameLbl->setObjectName(QStringLiteral("nameLbl"));
    m_nameLbl->setGeometry(0, 204, width, 20);
    // The name label ends at 204 + 20; the rule is drawn 30 points lower and the columns start 40
    // points lower, at 264.
    const int nameBottom = 224;
    QWidget* rule = makeLine(QStringLiteral("headerLine"));
    rule->setGeometry(0, nameBottom + 30, width, 1);

    // The ring, the picture and this clear control all lead to my info; the control lies over both.
    auto* avatarTap = new platform::Button(m_topView);
    avatarTap->setObjectName(QStringLiteral("avatarControl"));
    avatarTap->setGeometry((width - 120) / 2, 84, 120, 120);
    connect(avatarTap, &platform::Button::clicked, this, &PersonalCenterVC::onClickImage);

    m_columnsTop = nameBottom + 40;
    m_fileControl = makeColumn(QStringLiteral("fileControl"), QStringLiteral("档案"), QStringLiteral("ic_da"),
                               &PersonalCenterVC::fileControlAction);
    m_deviceControl = makeColumn(QStringLiteral("deviceControl"), QStringLiteral("设备"), QStringLiteral("ic_sb"),
                                 &PersonalCenterVC::deviceControlAction);
    m_friendControl = makeColumn(QStringLiteral("friendControl"), QStringLiteral("亲友"), QStringLiteral("ic_qy"),
                                 &PersonalCenterVC::friendControlAction);
    m_line1 = makeLine(QStringLiteral("line1"));
    m_line2 = makeLine(QStringLiteral("line2"));
    m_line3 = makeLine(QStringLiteral("line3"));
    layoutColumns();
}

bool PersonalCenterVC::showsOwnUser() const {
    const QString loginUser = Session::current().signedInPatientId();
    // With no signed-in patient the answer is false, so the friends column stays hidden.
    return !loginUser.isEmpty() && loginUser == m_patient.id;
}

void PersonalCenterVC::layoutColumns() {
    if (!m_topView)
        return;
    const int width = platform::Screen::bounds().width();
    const bool own = showsOwnUser();
    const int columnWidth = own ? width / 3 : width / 2;
    const int top = m_columnsTop;
    const auto place = [&](platform::Button* control, int x, int w) {
        control->setGeometry(x, top, w, 50);
        for (QObject* child : control->children()) {
            if (auto* icon = qobject_cast<platform::Button*>(child))
                icon->setGeometry((w - 22) / 2, 0, 22, 22);
            else if (auto* label = qobject_cast<QLabel*>(child))
                label->setGeometry(0, 30, w, 20);
        }
    };
    place(m_fileControl, 0, columnWidth);
    place(m_deviceControl, columnWidth, columnWidth);
    // The friends column is always placed in the last third, even while hidden.
    place(m_friendControl, 2 * (width / 3), width / 3);
    m_friendControl->setVisible(own);
    m_line1->setGeometry(0, top, 1, 50);
    m_line2->setGeometry(columnWidth, top, 1, 50);
    m_line1->setVisible(own);
    m_line2->setVisible(own);
    m_line3->setGeometry(own ? 2 * (width / 3) : width / 2, top, 1, 50);
    m_line3->show();
}

void PersonalCenterVC::loadAvatar() {
    if (!m_headerImage)
        return;
    // The placeholder is set first, then the picture address of the current m_patient.
    m_headerImage->setImage(platform::Image::named(QStringLiteral("user_man")));
    m_headerImage->setImageURL(m_patient.pictureUrl);
}

void PersonalCenterVC::getData() {
    YMNetLib::getInstance().connectWithAction(profilePath(), QStringLiteral("GET"),
                                              QueryItems{{QStringLiteral("patientId"), m_patient.id}}, {},
                                              profileRequestFor(m_patient.id));
}

// Its answer is the profile of the patient it asked for, whoever is shown when it comes.
OneAnswer* PersonalCenterVC::profileRequestFor(const QString& patientId) {
    return new OneAnswer(
        this, [this, patientId](QVariant reply, const NetRequest&) { showProfile(std::move(reply), patientId); },
        [this](const QVariantMap& error, const NetRequest& request) { NetDoOverFaild(error, request); });
}

void PersonalCenterVC::getIntegralMallData() {
    YMNetLib::getInstance().connectWithAction(
        pointsPath(), QStringLiteral("GET"),
        QueryItems{{QStringLiteral("userId"), Session::current().userId()}}, {}, this);
}

void PersonalCenterVC::NetDoOverSuccess(QVariant reply, const NetRequest& request) {
    // Only points replies are handled here; profile replies go through showProfile.
    if (request.is(QStringLiteral("GET"), pointsPath()))
        openMall(reply);
}

void PersonalCenterVC::NetDoOverFaild(const QVariantMap&, const NetRequest&) {
    YMUIUtil::getInstance().showNetworkFailure();
}

// Kept under the patient asked for; shown only while that patient is still the one shown.
void PersonalCenterVC::showProfile(QVariant reply, const QString& patientId) {
    // Anything but success 1 is dropped without a message.
    if (YMNetDataUtil::integerValue(reply.toMap().value(QStringLiteral("success"))) != 1)
        return;
    const QVariantMap profile = Tool::changeType(std::move(reply)).toMap();
    keepHealthProfile(patientId, profile);
    if (!m_nameLbl || patientId != m_patient.id)
        return;
    const auto name = profile.constFind(QStringLiteral("patientName"));
    // A missing name shows "暂无"; a name present but empty leaves the label empty.
    m_nameLbl->setText(name == profile.constEnd() ? QStringLiteral("暂无") : YMNetDataUtil::textValue(*name));
}

void PersonalCenterVC::openMall(const QVariant& reply) {
    if (YMNetDataUtil::integerValue(reply.toMap().value(QStringLiteral("success"))) != 1)
        return;
    push(makePointsMallScreen(reply.toMap().value(QStringLiteral("patientPointList"))));
}

void PersonalCenterVC::push(platform::ViewController* screen) {
    // Without a navigation controller the screen is deleted rather than left unowned; a null
    // screen is ignored.
    if (platform::NavigationController* nav = navigationController(); nav && screen)
        nav->pushViewController(screen, true);
    else
        delete screen;
}

void PersonalCenterVC::onClickImage() {
    push(ScreenRegistry::create(QStringLiteral("MDVMyInfoViewController"), m_patient));
}

void PersonalCenterVC::fileControlAction() {
    push(ScreenRegistry::create(QStringLiteral("FileViewController"), m_patient));
}

void PersonalCenterVC::deviceControlAction() {
    // "PersonCenter": the binding screen acts for the shown patient.
    push(makeBindingScreen(m_patient, QStringLiteral("PersonCenter")));
}

void PersonalCenterVC::friendControlAction() {
    push(ScreenRegistry::create(QStringLiteral("RelativesAndFriendsListVC")));
}

int PersonalCenterVC::getAllUnreadCount() {
    return unreadChatMessageCount();
}

QString PersonalCenterVC::unreadBadgeText(int count) {
    // Example: 150 gives "99+", 7 gives "7", and zero or less gives an empty badge.
    if (count >= 100)
        return QStringLiteral("99+");
    if (count >= 1)
        return QString::number(count);
    return QString();
}

QWidget* PersonalCenterVC::showUnreadMessageNumber() {
    auto* badge = new QWidget;
    badge->resize(30, 20);
    // The count is read when the row's cell is built, so the badge shows the count at that moment.
    const int count = getAllUnreadCount();
    auto* label = new QLabel(unreadBadgeText(count), badge);
    label->setObjectName(QStringLiteral("unreadBadge"));
    label->setGeometry(0, 0, 20, 20);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color:white;font-size:10px;border-radius:10px;background:%1;")
                             .arg(count >= 1 ? QStringLiteral("#F96729") : QStringLiteral("white")));
    auto* arrow = new platform::ImageView(platform::Image::named(QStringLiteral("ic_right"), QSize(5, 13)), badge);
    arrow->setGeometry(25, 4, 5, 13);
    return badge;
}

int PersonalCenterVC::numberOfRowsInSection(platform::TableView*, int) {
    return int(std::size(kRows));
}

qreal PersonalCenterVC::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) {
    return IconRowCell::height;
}

platform::TableViewCell* PersonalCenterVC::cellForRowAtIndexPath(platform::TableView*,
                                                                 const platform::IndexPath& indexPath) {
    // An out-of-range row is clamped to the nearest entry of kRows.
    platform::TableViewCell* cell = IconRowCell::make(kRows[std::clamp(indexPath.row, 0, int(std::size(kRows)) - 1)]);
    if (indexPath.row == 0)
        cell->setAccessoryView(showUnreadMessageNumber());
    return cell;
}

void PersonalCenterVC::didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) {
    switch (indexPath.row) {
    case 0:
        push(ScreenRegistry::create(QStringLiteral("SessionViewController"), m_patient));
        break;
    case 1:
        // The mall screen is pushed only after the points reply arrives, in openMall.
        getIntegralMallData();
        break;
    case 2:
        // Pushed only if the customer service client supplies a chat screen; the tab bar is hidden
        // first.
        if (platform::ViewController* chat = platform::CustomerServiceClient::shared().chatViewController()) {
            CDBaseVC::dressForeignScreen(chat);
            platform::NotificationCenter::defaultCenter().post(events::hiddenTabBar());
            push(chat);
        }
        break;
    case 3:
        push(ScreenRegistry::create(QStringLiteral("MDVSettingViewController")));
        break;
    default:
        break;
    }
}

platform::TableView* PersonalCenterVC::myTable() const {
    return m_myTable;
}

QLabel* PersonalCenterVC::nameLbl() const {
    return m_nameLbl;
}

QWidget* PersonalCenterVC::friendControl() const {
    return m_friendControl;
}
