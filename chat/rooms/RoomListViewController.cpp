/*
 * Fetches the voice rooms from the meeting manager, lists them in a table (or an empty panel with
 * create buttons when there are none) and opens a room when a row is tapped. Appearing and
 * pull-to-refresh both call getMultiVoiceMeetingRoomFromService, whose answer replaces
 * m_chatroomsArray and calls viewRefresh. A row tap stores the room in m_curSelectRoom, which the
 * owner's action sheet and the password prompt read later when their buttons fire. Joining pushes
 * a ChatRoomViewController with this screen as its back view, and creating pushes
 * RoomNameViewController.
 */
#include "chat/rooms/RoomListViewController.h"

#include "chat/rooms/ChatRoomViewController.h"
#include "chat/rooms/RoomNameViewController.h"
#include "chat/rooms/RoomSupport.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/TextField.h"
#include "platform/messaging/ECMeetingManager.h"
#include "platform/widgets/RefreshControl.h"
#include "platform/widgets/TableView.h"
#include "platform/widgets/TableViewCell.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

using platform::ECMeetingRoom;

namespace {
const QString kRoomCell = QStringLiteral("chatroom_cellid");
const QColor kScreenGrey = QColor::fromRgbF(0.93, 0.93, 0.93);

// The last four characters; the whole text when it has fewer than five.
QString lastFour(const QString& text) {
    // For example "abcdef" gives "cdef" and "ab" stays "ab".
    return text.size() < 5 ? text : text.right(4);
}
} // namespace

RoomListViewController::RoomListViewController(QObject* parent) : CDBaseVC(parent) {
    setObjectName(QStringLiteral("RoomListViewController"));
}

void RoomListViewController::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    setNavTitle(QStringLiteral("语音群聊列表"));
    setTitle(QStringLiteral("语音群聊列表"));
    QPalette pal = view()->palette();
    pal.setColor(QPalette::Window, kScreenGrey);
    view()->setPalette(pal);

    auto* create = new platform::Button;
    create->setObjectName(QStringLiteral("startCharRoom"));
    create->setTitle(QStringLiteral("创建房间"));
    create->setTitleColor(Qt::white);
    create->resize(70, 30);
    connect(create, &platform::Button::clicked, this, &RoomListViewController::startCharRoom);
    navigationItem()->setRightBarItem(create);

    // The empty panel and the table both go into cell 0,0 and overlap; viewRefresh shows exactly
    // one of them.
    auto* grid = new QGridLayout(view());
    grid->setContentsMargins(0, 0, 0, 0);

    auto* below = new QWidget(view());
    auto* column = new QVBoxLayout(below);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* strip = new QLabel(QStringLiteral("点击即可加入语音群聊"), below);
    strip->setObjectName(QStringLiteral("roomListHint"));
    strip->setFixedHeight(29);
    strip->setAlignment(Qt::AlignCenter);
    strip->setStyleSheet(QStringLiteral("color:white;font-size:13px;background:rgb(120,170,220);"));
    column->addWidget(strip);

    m_noneView = new QWidget(below);
    m_noneView->setObjectName(QStringLiteral("noneView"));
    auto* none = new QLabel(QStringLiteral("还没有群聊房间，请先创建一个"), m_noneView);
    // Fixed geometry inside m_noneView; these children are not placed by a layout.
    none->setGeometry(0, 30, 320, 25);
    none->setAlignment(Qt::AlignCenter);
    none->setStyleSheet(QStringLiteral("font-size:15px;color:rgb(150,150,150);"));
    platform::Button* createRoom = rooms::makeMainButton(m_noneView, QStringLiteral("createRoomButton"),
                                                         QStringLiteral("创建语音房间"), QRect(82, 70, 136, 38));
    connect(createRoom, &platform::Button::clicked, this, &RoomListViewController::startCharRoom);
    column->addWidget(m_noneView, 1);
    grid->addWidget(below, 0, 0);

    m_roomListView = new platform::TableView(view());
    m_roomListView->setObjectName(QStringLiteral("roomListView"));
    m_roomListView->setSeparatorStyle(platform::TableView::SeparatorStyle::SingleLine);
    m_roomListView->setBackgroundColor(Qt::white);
    m_roomListView->setTableFooterView(new QWidget);
    // This screen answers the table's row count, height, cell and selection calls below.
    m_roomListView->setDataSource(this);
    m_roomListView->setDelegate(this);
    grid->addWidget(m_roomListView, 0, 0);

    m_refreshView = new platform::RefreshControl(m_roomListView);
    // The spinner does not wait for the answer.
    connect(m_refreshView, &platform::RefreshControl::valueChanged, this, [this] {
        getMultiVoiceMeetingRoomFromService();
        m_refreshView->endRefreshing();
    });
    // At this point the array is still empty, so the empty panel shows until the first answer
    // arrives.
    viewRefresh();
}

void RoomListViewController::viewWillAppear(bool animated) {
    CDBaseVC::viewWillAppear(animated);
    getMultiVoiceMeetingRoomFromService();
}

void RoomListViewController::navigationBack() {
    if (platform::NavigationController* nav = navigationController())
        nav->popToRootViewControllerAnimated(true);
}

void RoomListViewController::getMultiVoiceMeetingRoomFromService() {
    // The matching endWait runs in the callback before the screen check, so the wait indicator
    // ends even if the screen is gone.
    rooms::beginWait(this);
    // The request is asynchronous; the QPointer turns null if the screen is deleted before the
    // answer comes.
    QPointer<RoomListViewController> screen(this);
    rooms::manager().listAllMultMeetingsByMeetingType(
        rooms::kVoiceRoom, QString(), [screen](const platform::ECError& error, const QList<ECMeetingRoom>& list) {
            rooms::endWait();
            if (!screen)
                return;
            if (!error.isSuccess())
                return rooms::showToast(rooms::failureText(error));
            screen->m_chatroomsArray = list;
            screen->viewRefresh();
        });
}

void RoomListViewController::viewRefresh() {
    // Does nothing before viewDidLoad has built the table; m_noneView is built in the same method,
    // so it is set whenever the table is.
    if (!m_roomListView)
        return;
    const bool any = !m_chatroomsArray.isEmpty();
    m_roomListView->setVisible(any);
    m_noneView->setVisible(!any);
    m_roomListView->reloadData();
}

void RoomListViewController::startCharRoom() {
    // The form gets this screen as its back view; with no navigation controller nothing would own
    // it, so it is deleted.
    auto* form = new RoomNameViewController;
    form->setBackView(this);
    if (platform::NavigationController* nav = navigationController())
        nav->pushViewController(form, true);
    else
        delete form;
}

QString RoomListViewController::displayName(const ECMeetingRoom& room) {
    if (!room.roomName.isEmpty())
        return room.roomName;
    // An unnamed room uses the end of its number, e.g. roomNo "800012345" gives "2345房间".
    return QStringLiteral("%1房间").arg(lastFour(room.roomNo));
}

QString RoomListViewController::detailText(const ECMeetingRoom& room) {
    // Full only when joined equals square exactly: joined 5 of square 5 with creator "13800001111"
    // reads "5人加入(已满),由1111创建".
    const QString joined = room.joined == room.square ? QStringLiteral("%1人加入(已满)").arg(room.joined)
                                                      : QStringLiteral("%1人加入").arg(room.joined);
    return QStringLiteral("%1,由%2创建").arg(joined, lastFour(room.creator));
}

platform::TableView* RoomListViewController::roomListView() const {
    return m_roomListView;
}

platform::RefreshControl* RoomListViewController::refreshView() const {
    return m_refreshView;
}

int RoomListViewController::numberOfRowsInSection(platform::TableView*, int) {
    return int(m_chatroomsArray.size());
}

qreal RoomListViewController::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) {
    return 44;
}

platform::TableViewCell* RoomListViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                       const platform::IndexPath& indexPath) {
    // A new cell gets labels with fixed object names; the findChild lookups below depend on those
    // names and would return null if they were changed.
    platform::TableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(kRoomCell);
    if (!cell) {
        cell = new platform::TableViewCell(platform::TableViewCell::CellStyle::Value1, kRoomCell);
        QWidget* content = cell->contentView();
        auto* name = new QLabel(content);
        name->setObjectName(QStringLiteral("roomName"));
        name->setGeometry(15, 0, 232, 24);
        name->setStyleSheet(QStringLiteral("font-size:17px;background:transparent;"));
        auto* detail = new QLabel(content);
        detail->setObjectName(QStringLiteral("roomDetail"));
        detail->setGeometry(15, 24, 232, 15);
        detail->setStyleSheet(QStringLiteral("font-size:14px;color:gray;background:transparent;"));
        auto* lock = new QLabel(content);
        lock->setObjectName(QStringLiteral("roomLock"));
        lock->setPixmap(platform::Image::named(QStringLiteral("lock_closed"), QSize(14, 16)));
        lock->setGeometry(269, 12, 14, 16);
        auto* icon = new QLabel(content);
        icon->setPixmap(platform::Image::named(QStringLiteral("icon02"), QSize(16, 16)));
        icon->setGeometry(290, 14, 16, 16);
    }
    // value() yields a default room for a row outside the array instead of failing.
    const ECMeetingRoom room = m_chatroomsArray.value(indexPath.row);
    QWidget* content = cell->contentView();
    content->findChild<QLabel*>(QStringLiteral("roomName"))->setText(displayName(room));
    content->findChild<QLabel*>(QStringLiteral("roomDetail"))->setText(detailText(room));
    // The lock marks rooms that need a password; joinSelectedRoom asks for one on the same flag.
    content->findChild<QLabel*>(QStringLiteral("roomLock"))->setVisible(room.isValidate);
    return cell;
}

bool RoomListViewController::isOwnRoom(const ECMeetingRoom& room) const {
    const QString account = rooms::currentAccount();
    // An empty account never counts as the creator, even for a room whose creator is empty.
    return !account.isEmpty() && room.creator == account;
}

void RoomListViewController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                     const platform::IndexPath& indexPath) {
    tableView->deselectRowAtIndexPath(indexPath, true);
    // Guards against a row index that does not match the current array, for instance after a
    // reload.
    if (indexPath.row < 0 || indexPath.row >= m_chatroomsArray.size())
        return;
    // Stored before the checks below, so a refused tap still replaces the selection.
    m_curSelectRoom = m_chatroomsArray.at(indexPath.row);
    // A full room is not entered from the list.
    if (m_curSelectRoom.roomNo.isEmpty() || m_curSelectRoom.joined >= m_curSelectRoom.square)
        return;
    // Only the creator gets the choice sheet; everyone else goes straight to joining.
    if (isOwnRoom(m_curSelectRoom))
        showOwnerChoices();
    else
        joinSelectedRoom();
}

void RoomListViewController::joinSelectedRoom() {
    // A room without a password is joined with an empty one.
    if (m_curSelectRoom.isValidate)
        showIpuntPassWord();
    else
        joinChatroomInRoomWithSelectRoom(m_curSelectRoom, QString(), true);
}

void RoomListViewController::showOwnerChoices() {
    auto* sheet = new platform::AlertView(QStringLiteral("选择"), QString(), QStringLiteral("取消"),
                                          {QStringLiteral("IP加入会议"), QStringLiteral("解散会议"),
                                           QStringLiteral("管理会议")});
    QPointer<RoomListViewController> screen(this);
    // Indexes 1 to 3 follow the order of the three titles; any other index does nothing.
    sheet->onButton = [screen](int index) {
        if (!screen)
            return;
        if (index == 1)
            screen->joinSelectedRoom();
        else if (index == 2)
            screen->dissolveSelectedRoom();
        else if (index == 3)
            screen->joinChatroomInRoomWithSelectRoom(screen->m_curSelectRoom, QString(), false);
    };
    sheet->show(window());
}

void RoomListViewController::dissolveSelectedRoom() {
    // On success the list is fetched again from the service rather than edited locally.
    rooms::beginWait(this);
    QPointer<RoomListViewController> screen(this);
    rooms::manager().deleteMultMeetingByMeetingType(rooms::kVoiceRoom, m_curSelectRoom.roomNo,
                                                    [screen](const platform::ECError& error) {
                                                        rooms::endWait();
                                                        if (!screen)
                                                            return;
                                                        if (error.isSuccess())
                                                            screen->getMultiVoiceMeetingRoomFromService();
                                                        else
                                                            rooms::showToast(rooms::failureText(error));
                                                    });
}

void RoomListViewController::showIpuntPassWord() {
    auto* prompt = new platform::AlertView(QStringLiteral("输入密码"), QStringLiteral("该聊天室设置了身份验证, 请输入密码"),
                                           QStringLiteral("取消"), {QStringLiteral("确定")});
    platform::TextField* field = prompt->addTextField(QStringLiteral("请输入密码"));
    field->setSecureTextEntry(true);
    QPointer<RoomListViewController> screen(this);
    QPointer<platform::TextField> input(field);
    prompt->onButton = [screen, input](int index) {
        // Only the confirm button (index 1) proceeds; any other index or a deleted screen ends
        // here.
        if (!screen || index != 1)
            return;
        // The field is guarded too; if it is gone the password counts as empty.
        const QString password = input ? input->text() : QString();
        // An empty password shows a notice and sends no join request.
        if (password.isEmpty()) {
            auto* notice = new platform::AlertView(QStringLiteral("提示"), QStringLiteral("请输入密码"), QString(),
                                                   {QStringLiteral("确定")});
            notice->show(screen->window());
            return;
        }
        // Uses the room stored by the last row tap, read when the button is pressed.
        screen->joinChatroomInRoomWithSelectRoom(screen->m_curSelectRoom, password, true);
    };
    prompt->show(window());
}

void RoomListViewController::joinChatroomInRoomWithSelectRoom(const ECMeetingRoom& room, const QString& password,
                                                              bool isJoin) {
    platform::NavigationController* nav = navigationController();
    // Without a navigation controller no room screen is created.
    if (!nav)
        return;
    auto* chatroom = new ChatRoomViewController;
    chatroom->setRoomname(room.roomName);
    chatroom->setBackView(this);
    // Creator status comes from the signed-in account, not from isJoin.
    chatroom->setIsCreator(isOwnRoom(room));
    chatroom->setCurChatroomId(room.roomNo);
    chatroom->setIsJoin(isJoin);
    // The room screen is pushed first; only when isJoin is set is the join request sent.
    nav->pushViewController(chatroom, true);
    if (isJoin)
        chatroom->joinChatroomInRoom(room.roomNo, room.isValidate ? password : QString());
}
