/*
 * Lists the user's relatives above a fixed footer of shortcut buttons. viewDidLoad builds the
 * table and footer, then requests the list. NetDoOverSuccess replaces the rows with what
 * Relatives::read returns and reloads the table. Selecting a row pushes a detail screen with that
 * relative's patient and record. A shortcut pushes the add-relative screen with a preset name, or
 * an empty one for "更多".
 */
#include "account/relatives/RelativesAndFriendsListVC.h"

#include "account/AccountScreens.h"
#include "core/Events.h"
#include "core/YMUIUtil.h"
#include "account/relatives/RelativesAndFriendsDetailVC.h"
#include "account/relatives/RelativesListCell.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/widgets/TableView.h"
#include "platform/Screen.h"

#include <QDebug>
#include <QLabel>

namespace {
// The table fills the screen height less 64 and this footer, and the footer sits right below it.
// For example, on a 667-high screen the table is 385 high and the footer starts at y 385.
constexpr int kFooterHeight = 218;
constexpr int kRowHeight = 84;

struct Shortcut {
    const char* text;
    int tag;
};
// Tags are 2, 4, 6 and 8. controlActin maps 2, 4 and 6 back to these names, and any other tag, 8
// included, to an empty name.
constexpr Shortcut kShortcuts[] = {{"妈妈", 2}, {"爷爷", 4}, {"外公", 6}, {"更多", 8}};
} // namespace

RelativesAndFriendsListVC::RelativesAndFriendsListVC(QObject* parent) : CDBaseVC(parent) {
    setObjectName(QStringLiteral("RelativesAndFriendsListVC"));
}

void RelativesAndFriendsListVC::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    setNavTitle(QStringLiteral("亲友"));
    setTitle(QStringLiteral("亲友"));
    initTableView();
    initFooterView();
    getFriendsList();
}

void RelativesAndFriendsListVC::showBars(bool animated) {
    platform::NotificationCenter::defaultCenter().post(events::hiddenTabBar());
    if (platform::NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(false, animated);
}

void RelativesAndFriendsListVC::viewWillAppear(bool animated) {
    CDBaseVC::viewWillAppear(animated);
    showBars(animated);
}

void RelativesAndFriendsListVC::viewDidAppear(bool animated) {
    CDBaseVC::viewDidAppear(animated);
    showBars(animated);
}

void RelativesAndFriendsListVC::initTableView() {
    const QSize size = platform::Screen::bounds().size();
    m_myTable = new platform::TableView(view());
    m_myTable->setObjectName(QStringLiteral("myTable"));
    m_myTable->setGeometry(0, 0, size.width(), size.height() - 64 - kFooterHeight);
    m_myTable->setTableFooterView(new QWidget);
    m_myTable->setDataSource(this);
    m_myTable->setDelegate(this);
}

void RelativesAndFriendsListVC::initFooterView() {
    const QSize size = platform::Screen::bounds().size();
    const int width = size.width();
    m_footView = new QWidget(view());
    m_footView->setObjectName(QStringLiteral("footView"));
    m_footView->setGeometry(0, size.height() - 64 - kFooterHeight, width, kFooterHeight);
    // Three columns of width p with 15-pixel gaps. For width 375, p is 105, the buttons start at x
    // 15, 135 and 255, and the fourth sits under the first at y 65.
    const int p = (width - 60) / 3;
    const QRect frames[] = {{15, 15, p, 35}, {p + 30, 15, p, 35}, {2 * p + 45, 15, p, 35}, {15, 65, p, 35}};
    for (int i = 0; i < int(std::size(kShortcuts)); ++i) {
        auto* control = new platform::Button(m_footView);
        control->setObjectName(QStringLiteral("shortcut%1").arg(kShortcuts[i].tag));
        control->setTag(kShortcuts[i].tag);
        control->setGeometry(frames[i]);
        control->setCornerRadius(17);
        control->setBorder(Qt::gray, 1);
        auto* icon = new platform::ImageView(platform::Image::named(QStringLiteral("ic_and_Relatives"), QSize(12, 12)), control);
        // Icon and text are grouped around the button's middle. For p = 105 the icon spans x 25 to
        // 36 and the label starts at 52.
        icon->setGeometry(p / 2 - 27, 11, 12, 12);
        auto* label = new QLabel(QString::fromUtf8(kShortcuts[i].text), control);
        label->setGeometry(p / 2, 10, 30, 15);
        label->setStyleSheet(QStringLiteral("color:#656D78;font-size:13px;background:transparent;"));
        // The label lets clicks fall through to the button beneath it.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        const int tag = kShortcuts[i].tag;
        // The tag is captured by value, so each lambda keeps its own button's tag after the loop
        // moves on.
        connect(control, &platform::Button::clicked, this, [this, tag] { controlActin(tag); });
    }
    auto* picture = new platform::ImageView(platform::Image::named(QStringLiteral("text")), m_footView);
    // The 206-wide image is centred. For width 375, (375 - 205.5) / 2 = 84.75, truncated to x 84.
    picture->setGeometry(int((width - 205.5) / 2), 150, 206, 48);
}

void RelativesAndFriendsListVC::controlActin(int tag) {
    QString name;
    switch (tag) {
    case 2: name = QStringLiteral("妈妈"); break;
    case 4: name = QStringLiteral("爷爷"); break;
    case 6: name = QStringLiteral("外公"); break;
    default: break;
    }
    // When no navigation controller takes the new screen, it is deleted instead of left without an
    // owner.
    platform::ViewController* add = makeAddRelativeScreen(name);
    if (platform::NavigationController* nav = navigationController())
        nav->pushViewController(add, true);
    else
        delete add;
}

void RelativesAndFriendsListVC::getFriendsList() {
    Relatives::request(this);
}

void RelativesAndFriendsListVC::NetDoOverSuccess(QVariant reply, const NetRequest& request) {
    // Replies to other requests are ignored.
    if (!request.is(QStringLiteral("GET"), Relatives::path()))
        return;
    // A refused or malformed list is told; the rows shown stay. Rows that name nobody are told too.
    const std::optional<Relatives::List> read = Relatives::read(reply);
    if (!read || read->rowsLeftOut)
        YMUIUtil::getInstance().showRefusal();
    // A read that left rows out still replaces the list after the tip; only a failed read keeps
    // the old rows.
    if (!read)
        return;
    m_friendsList = read->relatives;
    if (m_myTable)
        m_myTable->reloadData();
}

void RelativesAndFriendsListVC::NetDoOverFaild(const QVariantMap&, const NetRequest&) {
    YMUIUtil::getInstance().showNetworkFailure();
}

int RelativesAndFriendsListVC::numberOfRowsInSection(platform::TableView*, int) {
    return int(m_friendsList.size());
}

qreal RelativesAndFriendsListVC::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) {
    return kRowHeight;
}

platform::TableViewCell* RelativesAndFriendsListVC::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                          const platform::IndexPath& indexPath) {
    // Cells are reused under "MyInfoCell". The accessory, selection style and setUpView run once,
    // when a cell is first made.
    auto* cell = qobject_cast<RelativesListCell*>(tableView->dequeueReusableCellWithIdentifier(QStringLiteral("MyInfoCell")));
    if (!cell) {
        cell = new RelativesListCell(QStringLiteral("MyInfoCell"));
        cell->setAccessoryType(platform::TableViewCell::AccessoryType::DisclosureIndicator);
        cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
        cell->setUpView();
    }
    // Always set: a reused row must not keep another relative's name.
    cell->titleLbl()->setText(m_friendsList.value(indexPath.row).name());
    return cell;
}

void RelativesAndFriendsListVC::didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) {
    // Rows outside the list, or a missing navigation controller, do nothing.
    if (indexPath.row < 0 || indexPath.row >= m_friendsList.size() || !navigationController())
        return;
    const Relative& relative = m_friendsList.at(indexPath.row);
    auto* detail = new RelativesAndFriendsDetailVC(relative.patient());
    // The detail screen gets the relative's full record, from which it reads the nickname and
    // telephone.
    detail->setInfoDic(relative.record);
    navigationController()->pushViewController(detail, false);
}

platform::TableView* RelativesAndFriendsListVC::myTable() const {
    return m_myTable;
}
