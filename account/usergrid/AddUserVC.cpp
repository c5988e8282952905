/*
 * Shows a grid of user tiles below a blue bar titled "请选择用户": two own-user tiles, one tile per
 * relative and a final add tile. The relatives list is requested on load and on every appearance,
 * and each usable answer rebuilds the grid. A tile's tag picks its action: the add tag pushes the
 * add-relatives screen, while an own-user tag or a relative's index switches the patient the
 * session shows and closes this screen.
 */
#include "account/usergrid/AddUserVC.h"

#include "account/relatives/Model.h"
#include "account/usergrid/MyLabel.h"
#include "account/usergrid/MyView.h"
#include "core/Events.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/YMUIUtil.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/widgets/ScrollView.h"

#include <QDebug>
#include <QLabel>

namespace {
constexpr int kBarHeight = 64;
constexpr int kTileWidth = 100;
constexpr int kTileHeight = 50;
constexpr int kFirstRowTop = 84;
// The vertical distance between tile rows: row tops are at 84, then 218, then 352.
constexpr int kRowStep = 134;
} // namespace

AddUserVC::AddUserVC(QObject* parent) : CDBaseVC(parent) {
    setObjectName(QStringLiteral("AddUserVC"));
}

void AddUserVC::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    view()->setAutoFillBackground(false);
    m_scrollView = new platform::ScrollView(view());
    m_scrollView->setObjectName(QStringLiteral("gridScrollView"));
    const QSize size = platform::Screen::bounds().size();
    m_scrollView->setGeometry(0, 0, size.width(), size.height());

    const int width = size.width();
    auto* bar = new QWidget(view());
    bar->setObjectName(QStringLiteral("gridBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("background:#2AC4FB;"));
    bar->setGeometry(0, 0, width, kBarHeight);
    m_titleLabel = new QLabel(QStringLiteral("请选择用户"), bar);
    m_titleLabel->setGeometry(0, 31, width, 22);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setStyleSheet(QStringLiteral("color:white;font-size:18px;background:transparent;"));
    // viewWillAppear requests the list again, so one showing can send two requests; each answer
    // rebuilds the grid.
    getFriendsList();
}

void AddUserVC::hideBars(bool animated) {
    platform::NotificationCenter::defaultCenter().post(events::hiddenTabBar());
    if (platform::NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(true, animated);
}

void AddUserVC::viewWillAppear(bool animated) {
    CDBaseVC::viewWillAppear(animated);
    hideBars(animated);
    getFriendsList();
}

void AddUserVC::viewDidAppear(bool animated) {
    CDBaseVC::viewDidAppear(animated);
    hideBars(animated);
}

void AddUserVC::getFriendsList() {
    Relatives::request(this);
}

void AddUserVC::NetDoOverSuccess(QVariant reply, const NetRequest& request) {
    qDebug().noquote() << "获取到的数据为KKKK" << request.path;
    if (!request.is(QStringLiteral("GET"), Relatives::path()))
        return;
    // A refused or malformed list is told; the tiles shown stay. Rows that name nobody are told too.
    const std::optional<Relatives::List> read = Relatives::read(reply);
    // A missing result and a partial one both show the refusal tip. Only a missing result keeps
    // the old tiles; a partial result still replaces them.
    if (!read || read->rowsLeftOut)
        YMUIUtil::getInstance().showRefusal();
    if (!read)
        return;
    m_friendsList = read->relatives;
    buildGrid();
}

void AddUserVC::NetDoOverFaild(const QVariantMap&, const NetRequest&) {
    YMUIUtil::getInstance().showNetworkFailure();
}

QRect AddUserVC::tileFrame(int p, int viewWidth) {
    // Two tiles per row with three equal gaps. On a 320-wide view, e = (320 - 200) / 3 = 40, so
    // even positions start at x 40 and odd ones at 40 + 140 = 180. Position 3 is in row 1, at y =
    // 84 + 134 = 218.
    const qreal e = (viewWidth - 2 * kTileWidth) / 3.0;
    const int x = qRound(e + (e + kTileWidth) * (p % 2));
    return QRect(x, kFirstRowTop + kRowStep * (p / 2), kTileWidth, kTileHeight);
}

QString AddUserVC::relativeTileName(const Relative& relative) {
    // An empty nickname shows "暂无"; the relative's name is not used here.
    return relative.nickName.isEmpty() ? QStringLiteral("暂无") : relative.nickName;
}

void AddUserVC::buildGrid() {
    if (!m_scrollView)
        return;
    // A new answer replaces the tiles: a tile left from an earlier list would pick by a stale index.
    delete m_grid.data();
    m_grid = new QWidget(m_scrollView->contentView());
    m_grid->setObjectName(QStringLiteral("grid"));
    const QString userIcon = QStringLiteral("user_big");
    addTile(0, userIcon, QStringLiteral("用户一"), UserOne);
    addTile(1, userIcon, QStringLiteral("用户二"), UserTwo);
    // Relatives take positions 2 onward but tags 0 onward, which is their index in m_friendsList
    // that viewAction uses to look them up. The add tile comes after the last relative.
    for (int i = 0; i < m_friendsList.size(); ++i)
        addTile(i + 2, userIcon, relativeTileName(m_friendsList.at(i)), i);
    addTile(int(m_friendsList.size()) + 2, QStringLiteral("user_and"), QStringLiteral("添加"), Add);
    m_grid->show();
}

void AddUserVC::addTile(int position, const QString& icon, const QString& name, int tag) {
    Model model;
    model.setIcon(icon);
    model.setName(name);
    const int width = platform::Screen::bounds().width();
    const QRect frame = tileFrame(position, width);
    // Each tile's callback deletes the previous m_myLabel and puts a new, hidden MyLabel on this
    // screen's view.
    auto* tile = new MyView(frame, model, [this] {
        delete m_myLabel.data();
        m_myLabel = new MyLabel(view());
        m_myLabel->hide();
    }, m_grid);
    tile->setTag(tag);
    connect(tile, &platform::Button::clicked, this, [this, tile] { viewAction(tile); });
    // The name and the button hang below the tile: the grid reaches as far as they do.
    const int bottom = tile->button()->geometry().bottom() + 1;
    m_grid->resize(width, qMax(m_grid->height(), bottom));
    m_scrollView->setContentSize(QSize(width, frame.bottom() + 1));
}

void AddUserVC::viewAction(MyView* tile) {
    if (!tile)
        return;
    const int tag = tile->tag();
    platform::NavigationController* nav = navigationController();
    switch (tag) {
    case Add:
        if (nav)
            nav->pushViewController(ScreenRegistry::create(QStringLiteral("AddRelativesAndFriendsVC")), true);
        return;
    case UserOne:
        Session::current().showOwnPatient(1);
        break;
    case UserTwo:
        Session::current().showOwnPatient(2);
        break;
    default:
        // Any other tag is a relative's index; an index outside the current list returns without
        // changing the session.
        if (tag < 0 || tag >= m_friendsList.size())
            return;
        qDebug("=======%d", tag);
        Session::current().showRelative(m_friendsList.at(tag).record);
        break;
    }
    // The second own user pops this screen off the navigation stack; the first own user and any
    // relative dismiss it instead.
    if (tag == UserTwo) {
        if (nav)
            nav->popViewControllerAnimated(true);
    } else {
        dismissViewController(true);
    }
}

QList<MyView*> AddUserVC::tiles() const {
    // Returns only the grid's direct children, which are the tiles made by addTile, or an empty
    // list before the first grid is built.
    return m_grid ? m_grid->findChildren<MyView*>(Qt::FindDirectChildrenOnly) : QList<MyView*>();
}

platform::ScrollView* AddUserVC::scrollView() const { return m_scrollView; }
MyLabel* AddUserVC::myLabel() const { return m_myLabel; }
