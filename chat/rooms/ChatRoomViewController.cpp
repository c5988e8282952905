/*
 * Runs the voice chat room screen. It builds a status line, a member list, a bar animation and a
 * level meter around the microphone button, and drives the room through rooms::manager(). Creating
 * and joining both end in roomRequestDone, which on success records the room number and queries
 * the members. The manager's room notices then add or remove members, or close the screen when the
 * room is dissolved or this user is removed. Every asynchronous callback holds a QPointer to the
 * screen and drops its result if the screen is gone, but always ends the wait it began. The meters
 * show random levels, not the microphone's.
 */
#include "chat/rooms/ChatRoomViewController.h"

#include "chat/rooms/RoomMemberViewController.h"
#include "chat/rooms/RoomSupport.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/TextField.h"
#include "platform/Window.h"
#include "platform/messaging/ECMeetingManager.h"

#include <QLabel>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>

using platform::ECError;
using platform::ECMeetingMember;
using platform::ECMeetingNotice;

namespace {
const QColor kScreenColour(35, 47, 60);
// Seven dots sit on each side of the microphone; buildAmplitude and showAmplitude split them at
// index 7.
constexpr int kDots = 14;
constexpr int kBarHeights[] = {14, 24, 34, 44};

// Returns a value from 0 to 2^30 − 1 and is never negative, so callers can use % or & on it as an
// index without a sign check.
int randomValue() {
    return int(QRandomGenerator::global()->bounded(1 << 30));
}

platform::Button* barButton(const QString& name, const QString& title) {
    auto* button = new platform::Button;
    button->setObjectName(name);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->resize(56, 30);
    return button;
}

// The creator's menu: covers the window; a tap beside the box closes it.
class MenuCover : public QWidget {
public:
    std::function<void()> onTapOutside;

protected:
    // Accepts every press that reaches the cover, so the press goes no further up the widget chain
    // before the menu closes.
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        if (onTapOutside)
            onTapOutside();
    }
};
} // namespace

ChatRoomViewController::ChatRoomViewController(QObject* parent) : CDBaseVC(parent) {
    setObjectName(QStringLiteral("ChatRoomViewController"));
}

// The menu cover is created without a parent, so it is not freed along with the screen and is
// deleted here explicitly.
ChatRoomViewController::~ChatRoomViewController() {
    if (m_menuView)
        m_menuView->deleteLater();
}

void ChatRoomViewController::setRoomname(const QString& name) {
    m_roomname = name;
    setNavTitle(name);
    setTitle(name);
}

void ChatRoomViewController::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    // The loudspeaker starts on and the mic unmuted. The left button exits, rather than goes back,
    // only when m_isJoin is set; after a successful creation roomRequestDone switches it as well.
    m_isLoud = true;
    m_leftExits = m_isJoin;
    QWidget* screen = view();
    QPalette pal = screen->palette();
    pal.setColor(QPalette::Window, kScreenColour);
    screen->setPalette(pal);

    auto* column = new QVBoxLayout(screen);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_statusView = new QLabel(screen);
    m_statusView->setObjectName(QStringLiteral("statusView"));
    m_statusView->setFixedHeight(29);
    m_statusView->setContentsMargins(5, 0, 0, 0);
    m_statusView->setStyleSheet(QStringLiteral("color:white;font-size:13px;background:rgb(60,80,100);"));
    setStatus(QStringLiteral("正在%1房间").arg(m_curChatroomId));
    column->addWidget(m_statusView);
    column->addSpacing(11);
    auto* membersCaption = new QLabel(QStringLiteral("成员列表"), screen);
    membersCaption->setContentsMargins(15, 0, 0, 0);
    membersCaption->setFixedHeight(15);
    membersCaption->setStyleSheet(QStringLiteral("color:white;background:transparent;"));
    column->addWidget(membersCaption);
    m_membersListView = new QWidget(screen);
    m_membersListView->setObjectName(QStringLiteral("membersListView"));
    m_membersListView->setFixedHeight(80);
    column->addWidget(m_membersListView);
    column->addStretch(1);
    auto* bars = new QWidget(screen);
    bars->setFixedSize(320, 70);
    buildAnimation(bars);
    column->addWidget(bars, 0, Qt::AlignHCenter);
    column->addStretch(1);

    auto* speak = new QLabel(QStringLiteral("您的发言能让成员都听到"), screen);
    speak->setAlignment(Qt::AlignCenter);
    speak->setFixedHeight(30);
    speak->setStyleSheet(QStringLiteral("color:white;font-size:20px;background:transparent;"));
    column->addWidget(speak);
    m_tipsLabel = new QLabel(QStringLiteral("点击下方麦克风静音"), screen);
    m_tipsLabel->setObjectName(QStringLiteral("tipsLabel"));
    m_tipsLabel->setAlignment(Qt::AlignCenter);
    m_tipsLabel->setFixedHeight(16);
    m_tipsLabel->setStyleSheet(QStringLiteral("color:gray;font-size:13px;background:transparent;"));
    column->addWidget(m_tipsLabel);
    column->addSpacing(6);

    // The level meter with the microphone between its two groups of dots.
    m_amplitudeView = new QWidget(screen);
    m_amplitudeView->setObjectName(QStringLiteral("amplitudeView"));
    m_amplitudeView->setFixedHeight(61);
    buildAmplitude(m_amplitudeView);
    // Sits over the gap between the two dot groups: the left dots end at x 112, the right ones
    // start at 214, and the button spans x 115 to 204.
    auto* mike = new platform::Button(m_amplitudeView);
    mike->setObjectName(QStringLiteral("muteMic"));
    mike->setGeometry(115, 0, 89, 61);
    mike->setTitle(QStringLiteral("麦克风"));
    mike->setTitleColor(Qt::white);
    mike->setCornerRadius(30);
    mike->setBackgroundColor(QColor(72, 160, 220));
    connect(mike, &platform::Button::clicked, this, &ChatRoomViewController::muteMic);
    column->addWidget(m_amplitudeView);
    column->addSpacing(44);
    m_isMute = false;

    connect(&rooms::manager(), &platform::ECMeetingManager::meetingNotice, this,
            &ChatRoomViewController::onReceiveChatroomMsg);
    // The bar animation ticks once a second. Nothing in this file stops it, while the level meter
    // is paused on mute and on exit.
    m_animationBoxTimer = new QTimer(this);
    m_animationBoxTimer->setInterval(1000);
    connect(m_animationBoxTimer, &QTimer::timeout, this, &ChatRoomViewController::updateAnimationBox);
    m_animationBoxTimer->start();
    // The meter starts at once because the mic starts unmuted.
    playAmplitude();
}

void ChatRoomViewController::buildAnimation(QWidget* parent) {
    m_animBackview = new QWidget(parent);
    m_animBackview->setObjectName(QStringLiteral("animBackview"));
    m_animBackview->setGeometry(2, 5, 316, 60);
    // Each bar gets one of the four heights at random, since & 3 picks an index from 0 to 3. All
    // bars stand on a common baseline at y 55, so a 34-pixel bar spans y 21 to 55. Bar i starts at
    // x 13i + 2.
    for (int i = 0; i < kBarCount; ++i) {
        const int h = kBarHeights[randomValue() & 3];
        auto* bar = new QWidget(m_animBackview);
        bar->setObjectName(QStringLiteral("animationBox"));
        bar->setGeometry(13 * i + 2, 55 - h, 9, h);
        bar->setAttribute(Qt::WA_StyledBackground);
        bar->setStyleSheet(QStringLiteral("background:rgb(90,170,230);"));
    }
}

void ChatRoomViewController::buildAmplitude(QWidget* parent) {
    for (int j = 0; j < kDots; ++j) {
        // The left dots sit at x 7, 23 … 103 for j 0–6. The right group jumps ahead by 95, so j 7
        // lands at 214 and j 13 at 310, leaving room for the microphone.
        const int x = j < 7 ? 16 * j + 7 : 16 * j + 102;
        // Each position has a grey dot that always shows and a green dot on top that the meter
        // hides and shows. Only the green dots go into m_litDots, in index order.
        auto* off = new QLabel(parent);
        off->setGeometry(x, 26, 9, 9);
        off->setStyleSheet(QStringLiteral("background:rgb(70,80,90);border-radius:4px;"));
        auto* on = new QLabel(parent);
        on->setObjectName(QStringLiteral("dotOn%1").arg(j));
        on->setGeometry(x, 26, 9, 9);
        on->setStyleSheet(QStringLiteral("background:rgb(90,220,120);border-radius:4px;"));
        on->hide();
        m_litDots.append(on);
    }
}

void ChatRoomViewController::viewWillAppear(bool animated) {
    CDBaseVC::viewWillAppear(animated);
    showBarButtons();
    // Until creating or joining has answered there is no room to query; roomRequestDone runs the
    // query at that point.
    if (!m_curChatroomId.isEmpty())
        querymeetingmember();
}

void ChatRoomViewController::showBarButtons() {
    platform::Button* left = m_leftExits ? barButton(QStringLiteral("leftBarButton"), QStringLiteral("退出"))
                                         : barButton(QStringLiteral("leftBarButton"), QStringLiteral("返回"));
    if (m_leftExits)
        connect(left, &platform::Button::clicked, this, &ChatRoomViewController::showExitAlert);
    else
        connect(left, &platform::Button::clicked, this, &ChatRoomViewController::backToView);
    navigationItem()->setLeftBarItem(left);
    navigationItem()->setHidesBackButton(true);

    // The right button is made only once per navigation item. Later calls, such as the one after a
    // successful creation, replace only the left button, so the first call fixes the creator or
    // speaker choice.
    if (navigationItem()->rightBarItem())
        return;
    if (m_isCreator) {
        platform::Button* manage = barButton(QStringLiteral("rightBarButton"), QStringLiteral("管理"));
        connect(manage, &platform::Button::clicked, this, &ChatRoomViewController::management);
        navigationItem()->setRightBarItem(manage);
    } else {
        // The title follows m_isLoud: " 听筒 " while it is true and "扬声器" while it is false.
        // loudSperker retitles this same button on each tap.
        platform::Button* speaker = barButton(QStringLiteral("rightBarButton"),
                                              m_isLoud ? QStringLiteral(" 听筒 ") : QStringLiteral("扬声器"));
        connect(speaker, &platform::Button::clicked, this, [this, speaker] { loudSperker(speaker); });
        navigationItem()->setRightBarItem(speaker);
    }
}

void ChatRoomViewController::setStatus(const QString& text) {
    if (m_statusView)
        m_statusView->setText(text);
}

// This reader and tipsText return empty text before viewDidLoad has built the labels.
QString ChatRoomViewController::statusText() const {
    return m_statusView ? m_statusView->text() : QString();
}

QString ChatRoomViewController::tipsText() const {
    return m_tipsLabel ? m_tipsLabel->text() : QString();
}

// Counts with isHidden rather than isVisible, so the result reflects the meter's own setting even
// while the window is not on screen.
int ChatRoomViewController::litDots() const {
    return int(std::count_if(m_litDots.cbegin(), m_litDots.cend(), [](QWidget* dot) { return !dot->isHidden(); }));
}

// --- creating and joining --------------------------------------------------------------------------

void ChatRoomViewController::createChatroomWithChatroomName(const QString& name, const QString& password, int square,
                                                            const QString& keywords, bool isAutoClose, int voiceMod,
                                                            bool autoDelete, bool isAutoJoin) {
    // The status changes and the wait begins before the request. The callback ends the wait
    // whether or not the screen still exists.
    setStatus(QStringLiteral("连接中，请稍后...."));
    rooms::beginWait(this);
    const platform::ECCreateMeetingParams params =
        rooms::creationParams(name, password, square, keywords, isAutoClose, voiceMod, autoDelete, isAutoJoin);
    QPointer<ChatRoomViewController> screen(this);
    rooms::manager().createMultMeetingByType(params, [screen](const ECError& error, const QString& roomNo) {
        rooms::endWait();
        if (screen)
            screen->roomRequestDone(true, error, roomNo, QString());
    });
}

void ChatRoomViewController::joinChatroomInRoom(const QString& roomNo, const QString& password) {
    setStatus(QStringLiteral("连接中，请稍后...."));
    rooms::beginWait(this);
    QPointer<ChatRoomViewController> screen(this);
    rooms::manager().joinMeeting(roomNo, rooms::kVoiceRoom, password,
                                 [screen, roomNo](const ECError& error, const QString& answeredNo) {
                                     rooms::endWait();
                                     if (!screen)
                                         return;
                                     screen->roomRequestDone(false, error, answeredNo, roomNo);
                                 });
}

void ChatRoomViewController::roomRequestDone(bool creating, const ECError& error, const QString& answeredNo,
                                             const QString& askedNo) {
    // Success needs both a success code and a room number; a success with an empty number is
    // treated as a failure and alerted.
    if (error.isSuccess() && !answeredNo.isEmpty()) {
        // Only a creation changes the left button: the creator can now exit the room, and
        // showBarButtons replaces the button.
        if (creating) {
            m_leftExits = true;
            showBarButtons();
        }
        // A join stays in the room it asked for.
        m_curChatroomId = creating ? answeredNo : askedNo;
        querymeetingmember();
        setStatus(QStringLiteral("正在%1房间").arg(m_curChatroomId));
        return;
    }
    // The error is copied so that only the shown text changes. For a missing room the text names
    // the number: the answered one for a creation, the asked one for a join. For example, joining
    // 8001 when that room is gone reads "房间8001已解散或者不存在！".
    ECError shown = error;
    if (error.errorCode == platform::ECMeetingManager::ErrorRoomNotFound)
        shown.errorDescription = QStringLiteral("房间%1已解散或者不存在！").arg(creating ? answeredNo : askedNo);
    else if (error.errorCode == platform::ECMeetingManager::ErrorWrongPassword)
        shown.errorDescription = QStringLiteral("密码验证失败！");
    alertThenLeave(creating ? QStringLiteral("创建语音群聊失败") : QStringLiteral("加入群组失败"),
                   rooms::failureText(shown));
}

// Whichever button is pressed, the screen leaves once the alert is answered, provided the screen
// still exists.
void ChatRoomViewController::alertThenLeave(const QString& title, const QString& message) {
    auto* alert = new platform::AlertView(title, message, QString(), {QStringLiteral("确定")});
    QPointer<ChatRoomViewController> screen(this);
    alert->onButton = [screen](int) {
        if (screen)
            screen->backToView();
    };
    alert->show(window());
}

void ChatRoomViewController::notify(const QString& title, const QString& message) {
    auto* alert = new platform::AlertView(title, message, QString(), {QStringLiteral("确定")});
    alert->show(window());
}

// --- members ---------------------------------------------------------------------------------------

void ChatRoomViewController::querymeetingmember() {
    rooms::beginWait(this);
    QPointer<ChatRoomViewController> screen(this);
    rooms::manager().queryMeetingMembersByMeetingType(
        rooms::kVoiceRoom, m_curChatroomId, [screen](const ECError& error, const QList<ECMeetingMember>& members) {
            rooms::endWait();
            if (!screen)
                return;
            // A failed query only shows a toast; the member list from before stays as it was.
            if (!error.isSuccess())
                return rooms::showToast(rooms::failureText(error));
            // The list is replaced whole. Then the own account, if found, is swapped to index 0 so
            // that reloadMembersData gives it the distinct dot; for example, [a, b, me] becomes
            // [me, b, a].
            screen->m_membersArray = members;
            const QString self = rooms::currentAccount();
            for (qsizetype i = 0; !self.isEmpty() && i < screen->m_membersArray.size(); ++i) {
                if (screen->m_membersArray.at(i).account.account == self) {
                    screen->m_membersArray.swapItemsAt(0, i);
                    break;
                }
            }
            screen->reloadMembersData();
        });
}

void ChatRoomViewController::reloadMembersData() {
    if (!m_membersListView)
        return;
    // The old icons and labels are deleted first; otherwise each reload would stack new ones over
    // them.
    qDeleteAll(m_membersListView->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    for (int k = 0; k < m_membersArray.size(); ++k) {
        // Members fill two per row: member 3 is in column 1, row 1, with its dot at (180, 40) and
        // its name at (192, 39).
        const int column = k % 2;
        const int row = k / 2;
        auto* icon = new QLabel(m_membersListView);
        icon->setGeometry(30 + 150 * column, 20 + 20 * row, 9, 9);
        icon->setStyleSheet(k == 0 ? QStringLiteral("background:rgb(240,180,60);border-radius:4px;")
                                   : QStringLiteral("background:rgb(90,220,120);border-radius:4px;"));
        auto* label = new QLabel(m_membersArray.at(k).account.account, m_membersListView);
        label->setObjectName(QStringLiteral("memberLabel"));
        label->setGeometry(42 + 150 * column, 19 + 20 * row, 100, 13);
        label->setStyleSheet(QStringLiteral("color:white;font-size:12px;background:transparent;"));
        // Widgets added to a parent that is already shown stay hidden until shown, so both are
        // shown explicitly.
        icon->show();
        label->show();
    }
}

// --- the creator's menu ----------------------------------------------------------------------------

void ChatRoomViewController::management() {
    platform::Window* host = window();
    if (!host)
        return;
    // The menu is built lazily. clearView deletes it after every use, so each opening rebuilds it
    // and the speaker entry's title matches m_isLoud at that moment.
    if (!m_menuView) {
        auto* cover = new MenuCover;
        cover->setObjectName(QStringLiteral("roomMenu"));
        cover->onTapOutside = [this] { clearView(); };
        auto* box = new QWidget(cover);
        box->setGeometry(160, 64, 150, 200);
        box->setAttribute(Qt::WA_StyledBackground);
        box->setStyleSheet(QStringLiteral("background:black;"));
        const QStringList titles{QStringLiteral("邀请用户(电话)"), QStringLiteral("邀请用户(VoIP)"),
                                 QStringLiteral("管理成员"), QStringLiteral("解散房间"),
                                 m_isLoud ? QStringLiteral("听筒") : QStringLiteral("扬声器")};
        // Each entry's index becomes its tag, and menuListBtnClicked switches on that index, so
        // the order of titles fixes what each entry does.
        for (int i = 0; i < titles.size(); ++i) {
            auto* entry = new platform::Button(box);
            entry->setGeometry(0, 40 * i, 150, 40);
            entry->setTitle(titles[i]);
            entry->setTitleColor(Qt::white);
            entry->setTag(i);
            connect(entry, &platform::Button::clicked, this, [this, i] { menuListBtnClicked(i); });
        }
        m_menuView = cover;
    }
    // If the menu is already open, the overlay is not added a second time.
    if (m_menuView->isVisible())
        return;
    m_menuView->setGeometry(host->rect());
    host->addOverlay(m_menuView);
    m_menuView->show();
}

void ChatRoomViewController::clearView() {
    if (m_menuView)
        m_menuView->deleteLater();
    m_menuView = nullptr;
}

// Every choice closes the menu afterwards. Tag 4 passes no button, so no title changes; the menu
// entry's title is taken from m_isLoud the next time the menu is built.
void ChatRoomViewController::menuListBtnClicked(int tag) {
    switch (tag) {
    case 0:
        addMember(true);
        break;
    case 1:
        addMember(false);
        break;
    case 2:
        kickOff();
        break;
    case 3:
        dissolve();
        break;
    case 4:
        loudSperker(nullptr);
        break;
    default:
        break;
    }
    clearView();
}

void ChatRoomViewController::addMember(bool byPhone) {
    auto* prompt = byPhone
                       ? new platform::AlertView(QStringLiteral("接听电话加入群聊"),
                                                 QStringLiteral("请输入要邀请加入聊天室的号码（固号需加区号），"
                                                                "对方接听免费电话后即可加入聊天。"),
                                                 QStringLiteral("取消"), {QStringLiteral("确定")})
                       : new platform::AlertView(QStringLiteral("VoIP加入群聊"),
                                                 QStringLiteral("请输入要邀请加入聊天室的VoIP账号，对方接听后即可加入聊天。"),
                                                 QStringLiteral("取消"), {QStringLiteral("确定")});
    platform::TextField* field = prompt->addTextField(byPhone ? QStringLiteral("请输入号码，固话需加拨区号")
                                                              : QStringLiteral("请输入VoIP号"));
    // Only the phone prompt limits input to dialable characters; the VoIP prompt accepts any text.
    if (byPhone)
        field->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    QPointer<ChatRoomViewController> screen(this);
    QPointer<platform::TextField> input(field);
    // An invitation sends nothing: the client has no call road for it.
    prompt->onButton = [screen, input](int index) {
        if (screen && index == 1 && (!input || input->text().isEmpty()))
            screen->notify(QStringLiteral("提示"), QStringLiteral("邀请的号码不能为空"));
    };
    prompt->show(window());
}

void ChatRoomViewController::kickOff() {
    // Works on a copy, so the screen's own list keeps the own account; only the other members go
    // to the member screen.
    QList<ECMeetingMember> others = m_membersArray;
    const QString self = rooms::currentAccount();
    for (qsizetype i = 0; !self.isEmpty() && i < others.size(); ++i) {
        if (others.at(i).account.account == self) {
            others.removeAt(i);
            break;
        }
    }
    // When the own account is the only member, or the list is empty, an alert is shown instead of
    // the member screen.
    if (others.isEmpty()) {
        auto* alert = new platform::AlertView(QStringLiteral("提示"), QStringLiteral("没有可以管理的成员"),
                                              QStringLiteral("取消"), {QStringLiteral("确定")});
        alert->show(window());
        return;
    }
    if (platform::NavigationController* nav = navigationController())
        nav->pushViewController(new RoomMemberViewController(m_curChatroomId, others), true);
}

void ChatRoomViewController::dissolve() {
    auto* alert = new platform::AlertView(QStringLiteral("解散确认"), QStringLiteral("你确定要解散房间吗？解散后不可恢复。"),
                                          QStringLiteral("取消"), {QStringLiteral("解散")});
    QPointer<ChatRoomViewController> screen(this);
    // Only the confirming button, index 1, dissolves. The request is made inside the alert
    // callback, so the screen may already be gone by the time it is pressed.
    alert->onButton = [screen](int index) {
        if (!screen || index != 1)
            return;
        rooms::beginWait(screen);
        rooms::manager().deleteMultMeetingByMeetingType(rooms::kVoiceRoom, screen->m_curChatroomId,
                                                        [screen](const ECError& error) {
                                                            rooms::endWait();
                                                            if (screen)
                                                                screen->dissolveDone(error);
                                                        });
    };
    alert->show(window());
}

void ChatRoomViewController::dissolveDone(const ECError& error) {
    // Success does not leave at once. It marks the exit as the creator's own, so the Dissolved
    // notice leaves without an alert. ErrorDissolveNoRoom and code 110183 leave straight away.
    // Code 170005 exits the meeting but stays on this screen.
    switch (error.errorCode) {
    case ECError::Success:
        // The room-dissolved notice closes the screen.
        m_isCreatorExit = true;
        break;
    case platform::ECMeetingManager::ErrorDissolveNoRoom:
    case 110183:
        backToView();
        break;
    case platform::ECMeetingManager::ErrorNotCreator:
        notify(QStringLiteral("提示"), QStringLiteral("解散会议失败，权限验证失败，只有创建者才能解散"));
        break;
    case 170005:
        rooms::manager().exitMeeting();
        break;
    default:
        rooms::showToast(rooms::failureText(error));
        break;
    }
}

// --- microphone, loudspeaker, meters ---------------------------------------------------------------

void ChatRoomViewController::muteMic() {
    // Needs viewDidLoad to have built m_tipsLabel. Muting stops the meter and hides every dot, and
    // unmuting restarts it, so no dots show while muted.
    m_isMute = !m_isMute;
    rooms::manager().setMute(m_isMute);
    if (m_isMute) {
        m_tipsLabel->setText(QStringLiteral("麦克风已关闭，可点击开启"));
        stopAmplitude();
    } else {
        m_tipsLabel->setText(QStringLiteral("可点击下方麦克风静音"));
        playAmplitude();
    }
}

// Flips m_isLoud and passes the new state to the manager. sender may be null, as it is from the
// menu, and then no title changes.
void ChatRoomViewController::loudSperker(platform::Button* sender) {
    m_isLoud = !m_isLoud;
    rooms::manager().setLoudsSpeakerStatus(m_isLoud);
    if (sender)
        sender->setTitle(m_isLoud ? QStringLiteral(" 听筒 ") : QStringLiteral("扬声器"));
}

void ChatRoomViewController::playAmplitude() {
    // The timer is made once and reused, so repeated unmutes restart the same timer rather than
    // adding new ones.
    if (!m_timer) {
        m_timer = new QTimer(this);
        m_timer->setInterval(500);
        connect(m_timer, &QTimer::timeout, this, &ChatRoomViewController::showAmplitude);
    }
    m_timer->start();
}

void ChatRoomViewController::stopAmplitude() {
    if (m_timer)
        m_timer->stop();
    for (QWidget* dot : std::as_const(m_litDots))
        dot->hide();
}

void ChatRoomViewController::showAmplitude() {
    // With r = 0, dots 2–6 and 7–11 show, five on each side. With r = 2, dots 4–6 and 7–9 show,
    // three on each side. Dots 6 and 7 are lit on every tick.
    const int r = randomValue() % 3;
    // 5 - r dots on each side, next to the microphone.
    for (int j = 0; j < m_litDots.size(); ++j)
        m_litDots[j]->setVisible(j < 7 ? j > 1 + r : j < 12 - r);
}

void ChatRoomViewController::updateAnimationBox() {
    if (!m_animBackview)
        return;
    // Rotates the bar pattern: the bars keep their heights but take consecutive slots from a
    // random start. With c = 5, the first bar found moves to slot 6 and the next to slot 7,
    // wrapping to slot 0 after the last slot.
    int c = randomValue() % kBarCount;
    for (QWidget* bar : m_animBackview->findChildren<QWidget*>(QStringLiteral("animationBox"))) {
        c = (c + 1) % kBarCount;
        bar->move(13 * c + 2, bar->y());
    }
}

// --- leaving ---------------------------------------------------------------------------------------

void ChatRoomViewController::showExitAlert() {
    // Only the creator is asked to confirm; anyone else exits at once.
    if (!m_isCreator)
        return exitCurChatroom();
    auto* alert = new platform::AlertView(QStringLiteral("退出选项"), QStringLiteral("真的要退出吗？"),
                                          QStringLiteral("取消"), {QStringLiteral("退出")});
    QPointer<ChatRoomViewController> screen(this);
    alert->onButton = [screen](int index) {
        if (screen && index == 1)
            screen->exitCurChatroom();
    };
    alert->show(window());
}

void ChatRoomViewController::exitCurChatroom() {
    stopAmplitude();
    rooms::manager().exitMeeting();
    backToView();
}

void ChatRoomViewController::backToView() {
    // Ends every wait and closes the menu first, so none started here stays open. It then pops
    // back to m_backView if that screen is still on the stack, and otherwise pops one level.
    rooms::endAllWaits();
    clearView();
    platform::NavigationController* nav = navigationController();
    if (!nav)
        return;
    if (m_backView && nav->viewControllers().contains(m_backView.data()))
        nav->popToViewController(m_backView, true);
    else
        nav->popViewControllerAnimated(true);
}

// --- room notices ----------------------------------------------------------------------------------

void ChatRoomViewController::onReceiveChatroomMsg(const ECMeetingNotice& notice) {
    if (notice.roomNo != m_curChatroomId)
        return;
    // Joined compares whole account records against the list, so an account already listed is not
    // added twice. Removed matches on the account text only.
    auto listed = [this](const platform::ECAccountInfo& account) {
        return std::any_of(m_membersArray.cbegin(), m_membersArray.cend(),
                           [&](const ECMeetingMember& m) { return m.account == account; });
    };
    switch (notice.kind) {
    case ECMeetingNotice::Joined:
        setStatus(QStringLiteral("有人加入房间"));
        for (const platform::ECAccountInfo& account : notice.joined) {
            if (!listed(account))
                m_membersArray.append(ECMeetingMember{account, 0});
        }
        reloadMembersData();
        break;
    case ECMeetingNotice::Left:
        setStatus(QStringLiteral("有人退出房间"));
        m_membersArray.removeIf([&](const ECMeetingMember& m) { return notice.left.contains(m.account); });
        reloadMembersData();
        break;
    case ECMeetingNotice::Dissolved:
        // After this screen's own successful dissolve, the notice just leaves. In every other case
        // an alert about the dissolved room comes first.
        if (m_isCreatorExit)
            backToView();
        else
            alertThenLeave(QStringLiteral("房间被解散"), QStringLiteral("抱歉，该房间已经被创建者解散，点击确定可以退出！"));
        break;
    case ECMeetingNotice::Removed:
        // The own-removal alert needs a VoIP removal of the own, non-empty account. The empty
        // check keeps an empty removed account from matching an empty current account. Any other
        // removal only drops that account from the list.
        if (notice.removed.isVoIP && notice.removed.account == rooms::currentAccount() &&
            !notice.removed.account.isEmpty()) {
            alertThenLeave(QStringLiteral("您已被请出房间"), QStringLiteral("抱歉，您被创建者请出房间了，点击确定以退出"));
            break;
        }
        setStatus(QStringLiteral("有人被踢出房间"));
        m_membersArray.removeIf(
            [&](const ECMeetingMember& m) { return m.account.account == notice.removed.account; });
        reloadMembersData();
        break;
    case ECMeetingNotice::Refused:
        notify(QStringLiteral("拒接"), QStringLiteral("抱歉，对方拒绝了你的请求"));
        break;
    default:
        break;
    }
}
