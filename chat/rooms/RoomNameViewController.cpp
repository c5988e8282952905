/*
 * Builds the room-creation form from widgets at fixed positions and keeps its choices in members
 * that createCharRoom reads. The two selectors report through segmentAction, which tells them
 * apart by tag and turns the index into the stored voice mode or auto-delete flag. Each check box
 * keeps its state in its own tag and mirrors it into m_isAutoClose or m_isAutoJoin. With auto-join
 * set, createCharRoom pushes a ChatRoomViewController and leaves the creation to it; otherwise the
 * form sends the creation itself with the wait up and goes back on success. The text-field
 * delegate caps the name and password lengths.
 */
#include "chat/rooms/RoomNameViewController.h"

#include "chat/rooms/ChatRoomViewController.h"
#include "chat/rooms/RoomSupport.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/NavigationController.h"
#include "platform/TextField.h"
#include "platform/messaging/ECMeetingManager.h"
#include "platform/widgets/SegmentedControl.h"

#include <QLabel>

namespace {
// Tags only segmentAction reads to tell the two selectors apart; they need only differ from each
// other.
constexpr int kVoiceSelector = 1001;
constexpr int kRoomTypeSelector = 1002;

// Check-box picture for each state, drawn at 22×22.
QPixmap checkBoxPicture(bool ticked) {
    return platform::Image::named(ticked ? QStringLiteral("choose_on") : QStringLiteral("choose"), QSize(22, 22));
}
} // namespace

RoomNameViewController::RoomNameViewController(QObject* parent) : CDBaseVC(parent) {
    setObjectName(QStringLiteral("RoomNameViewController"));
}

void RoomNameViewController::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    setNavTitle(QStringLiteral("创建房间"));
    setTitle(QStringLiteral("创建房间"));
    QWidget* form = view();
    QPalette pal = form->palette();
    pal.setColor(QPalette::Window, QColor::fromRgbF(0.93, 0.93, 0.93));
    form->setPalette(pal);

    const QStringList captions{QStringLiteral("房间名称"), QStringLiteral("房间密码"), QStringLiteral("声音设置"),
                               QStringLiteral("房间类型")};
    // Each caption sits 5 px below the top of the control beside it: fields at 3 and 50, selectors
    // at 90 and 130.
    const int captionY[] = {8, 55, 95, 135};
    for (int i = 0; i < captions.size(); ++i) {
        auto* caption = new QLabel(captions[i], form);
        caption->setGeometry(10, captionY[i], 80, 20);
        caption->setStyleSheet(QStringLiteral("color:gray;background:transparent;"));
    }
    // Captures by reference, so it is used only inside viewDidLoad; both fields get this screen as
    // delegate, and textFieldShouldChangeCharacters tells them apart by pointer.
    auto makeField = [&](const QString& name, const QString& placeholder, int y) {
        auto* field = new platform::TextField(form);
        field->setObjectName(name);
        field->setGeometry(90, y, 210, 35);
        field->setPlaceholderText(placeholder);
        field->setStyleSheet(QStringLiteral("background:white;border:none;"));
        field->setDelegate(this);
        return field;
    };
    m_nameTextField = makeField(QStringLiteral("nameTextField"), QStringLiteral("请输入房间名"), 3);
    m_pwdTextField = makeField(QStringLiteral("pwdTextField"), QStringLiteral("请输入1-8位密码（可选）"), 50);
    m_pwdTextField->setSecureTextEntry(true);

    // Each selector passes itself to segmentAction, where its tag picks the member that changes.
    auto makeSelector = [&](const QStringList& titles, int tag, int selected, int y) {
        auto* selector = new platform::SegmentedControl(titles, form);
        selector->setGeometry(90, y, 220, 35);
        selector->setTag(tag);
        selector->setSelectedSegmentIndex(selected);
        connect(selector, &platform::SegmentedControl::valueChanged, this,
                [this, selector](int index) { segmentAction(selector, index); });
    };
    // Initial index 1 matches the member default m_iVoiceMod = 2, since the stored mode is index +
    // 1.
    makeSelector({QStringLiteral("仅有背景音"), QStringLiteral("全部提示音"), QStringLiteral("无声")}, kVoiceSelector, 1,
                 90);
    // Initial index 0 matches the member default m_bAutoDelete = 1.
    makeSelector({QStringLiteral("自动删除房间"), QStringLiteral("不自动删除")}, kRoomTypeSelector, 0, 130);

    auto makeCheckBox = [&](const QString& name, const QString& title, bool ticked, int y, int width) {
        auto* box = new platform::Button(form);
        box->setObjectName(name);
        box->setGeometry(0, y, width, 30);
        // The tag holds the box's state, 1 ticked and 0 not; flipCheckBox reads and writes only
        // that.
        box->setTag(ticked ? 1 : 0);
        box->setImage(checkBoxPicture(ticked));
        box->setTitle(title);
        box->setTitleColor(Qt::gray);
        box->setTitleFontSize(17);
        return box;
    };
    // Starts ticked, matching m_isAutoClose = true; the auto-join box below starts unticked,
    // matching m_isAutoJoin = false.
    platform::Button* autoClose = makeCheckBox(QStringLiteral("autoCloseBox"),
                                               QStringLiteral("创建人退出时自动解散(单击选择)"), true, 170, 290);
    connect(autoClose, &platform::Button::clicked, this, [this, autoClose] { m_isAutoClose = flipCheckBox(autoClose); });
    platform::Button* autoJoin = makeCheckBox(QStringLiteral("autoJoinBox"),
                                              QStringLiteral("创建后自动加入会议(单击选择)"), false, 205, 272);
    connect(autoJoin, &platform::Button::clicked, this, [this, autoJoin] {
        dismissKeyBoard();
        m_isAutoJoin = flipCheckBox(autoJoin);
    });

    platform::Button* create =
        rooms::makeMainButton(form, QStringLiteral("createCharRoom"), QStringLiteral("创建"), QRect(82, 240, 136, 38));
    connect(create, &platform::Button::clicked, this, &RoomNameViewController::createCharRoom);
}

void RoomNameViewController::viewDidAppear(bool animated) {
    CDBaseVC::viewDidAppear(animated);
    // Puts the input focus in the name field once the form is in sight.
    if (m_nameTextField)
        m_nameTextField->becomeFirstResponder();
}

bool RoomNameViewController::flipCheckBox(platform::Button* box) {
    // Tag 0 means unticked, so the box becomes ticked: tag 0 gives tag 1 and "choose_on", tag 1
    // gives tag 0 and "choose".
    const bool ticked = box->tag() == 0;
    box->setTag(ticked ? 1 : 0);
    box->setImage(checkBoxPicture(ticked));
    return ticked;
}

void RoomNameViewController::segmentAction(platform::SegmentedControl* control, int index) {
    dismissKeyBoard();
    // Voice indexes 0–2 are stored as modes 1–3, and any other index leaves the mode as it was;
    // for room type, index 0 stores 1 and any other index stores 0.
    if (control->tag() == kVoiceSelector && index >= 0 && index <= 2)
        m_iVoiceMod = index + 1;
    else if (control->tag() == kRoomTypeSelector)
        m_bAutoDelete = index == 0 ? 1 : 0;
}

bool RoomNameViewController::textFieldShouldChangeCharacters(platform::TextField* field, int start, int length,
                                                             const QString& replacement) {
    // Replacing exactly one character is always allowed.
    if (length == 1)
        return true;
    const QString text = field->text();
    // The length the field would have after the edit: typing one character into a 7-character
    // password gives 7 - 0 + 1 = 8, allowed; one more gives 9, refused.
    const qsizetype after = text.size() - length + replacement.size();
    Q_UNUSED(start);
    // Any field other than the password field is held to kNameLimit, 50.
    return after <= (field == m_pwdTextField ? kPasswordLimit : kNameLimit);
}

void RoomNameViewController::createCharRoom() {
    const QString name = m_nameTextField ? m_nameTextField->text() : QString();
    // The name is required; the password may stay empty.
    if (name.isEmpty())
        return rooms::showToast(QStringLiteral("请输入会议名称"));
    const QString password = m_pwdTextField ? m_pwdTextField->text() : QString();
    platform::NavigationController* nav = navigationController();
    if (m_isAutoJoin) {
        // Without a navigation controller the room screen can't be shown, so nothing is created.
        if (!nav)
            return;
        auto* chatroom = new ChatRoomViewController;
        // An empty id, since the room does not exist yet; the back view lets the room screen
        // return to the list.
        chatroom->setCurChatroomId(QString());
        chatroom->setRoomname(name);
        chatroom->setBackView(m_backView);
        chatroom->setIsCreator(true);
        // Pushed before it is asked to create, so it is on the stack while the request runs.
        nav->pushViewController(chatroom, true);
        chatroom->createChatroomWithChatroomName(name, password, m_square, QString(), m_isAutoClose, m_iVoiceMod,
                                                 m_bAutoDelete != 0, m_isAutoJoin);
        return;
    }
    // Same arguments as the room screen gets, with empty keywords, built by the shared helper.
    const platform::ECCreateMeetingParams params = rooms::creationParams(
        name, password, m_square, QString(), m_isAutoClose, m_iVoiceMod, m_bAutoDelete != 0, m_isAutoJoin);
    rooms::beginWait(this);
    QPointer<RoomNameViewController> form(this);
    // The new room's id is not used; the wait closes even when the form is gone, and a failure
    // shows a fixed text rather than the error's details.
    rooms::manager().createMultMeetingByType(params, [form](const platform::ECError& error, const QString&) {
        rooms::endWait();
        if (!form)
            return;
        if (error.isSuccess())
            form->navigationBack();
        else
            rooms::showToast(QStringLiteral("创建会议失败"));
    });
}
