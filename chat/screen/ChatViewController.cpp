/*
 * Drives one conversation screen: a table of message rows paged from DeviceDBHelper, an input bar,
 * a recording level view, the shared emoji view and a long-press edit menu. m_rows holds the rows.
 * A head row at index 0 means older messages may remain, and showing it schedules loadMoreMessage,
 * which inserts the next older page below it without moving what is on screen. Notifications
 * registered in observe() keep the rows current: chatMessageChanged appends a row, and send and
 * download completions update the row with the same message id. Every send path ends in
 * sendMessage, which posts chatMessageChanged, so own messages arrive the same way as incoming
 * ones.
 */
#include "chat/screen/ChatViewController.h"

#include "chat/ChatEvents.h"
#include "chat/consult/ContactDetailViewController.h"
#include "chat/incoming/DeviceDelegateHelper.h"
#include "chat/road/DeviceChatHelper.h"
#include "chat/screen/ChatInputBar.h"
#include "chat/screen/ChatViewFileCell.h"
#include "chat/screen/ChatViewImageCell.h"
#include "chat/screen/ChatViewTextCell.h"
#include "chat/screen/RecordingLevelView.h"
#include "chat/session/DeviceDBHelper.h"
#include "chat/store/IMMsgDBAccess.h"
#include "chat/tools/CommonTools.h"
#include "core/YMUIUtil.h"
#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/GrowingTextView.h"
#include "platform/Image.h"
#include "platform/ImagePicker.h"
#include "platform/ImageView.h"
#include "platform/MediaPicker.h"
#include "platform/MoviePlayer.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/PhotoBrowser.h"
#include "platform/VideoExporter.h"
#include "platform/widgets/TableView.h"

#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QSaveFile>
#include <QTimer>

#include <limits>

using platform::ECFileMessageBody;
using platform::ECMessage;
using platform::ECMessageState;
using platform::ECTextMessageBody;
using platform::IndexPath;
using platform::MessageBodyType;
using platform::NotificationCenter;

namespace {

// Reuse identifier of the head row. willDisplayCell also uses it to tell the head row from message
// rows.
const QString kHeadRowId = QStringLiteral("cellrefresscellid");
constexpr int kHeadRowHeight = 44;
// Pause between the head row coming into sight and the older page being read.
constexpr int kLoadMoreDelayMs = 1000;
// Delay so the scroll happens after the table has laid out the reloaded rows.
constexpr int kScrollDelayMs = 300;

QColor backgroundGray() {
    return QColor::fromRgbF(0.93, 0.93, 0.93);
}

qint64 timeOf(const ECMessage& message) {
    return message.timestamp.toLongLong();
}

// The bubble class of a body: its name (part of the reuse identifier) and its row height.
QString bubbleKind(MessageBodyType type) {
    switch (type) {
    case MessageBodyType::Image:
        return QStringLiteral("ChatViewImageCell");
    case MessageBodyType::Text:
        return QStringLiteral("ChatViewTextCell");
    // Every body other than image and text falls to the file cell, matching bubbleHeight and
    // cellForRowAtIndexPath.
    default:
        return QStringLiteral("ChatViewFileCell");
    }
}

// Height of the bubble part only. heightForRowAtIndexPath adds the time line and group name.
int bubbleHeight(const ECMessage& message) {
    switch (message.bodyType()) {
    case MessageBodyType::Image:
        return ChatViewImageCell::getHightOfCellViewWith(message.messageBody.get());
    case MessageBodyType::Text:
        return ChatViewTextCell::getHightOfCellViewWith(message.messageBody.get());
    default:
        return ChatViewFileCell::getHightOfCellViewWith(message.messageBody.get());
    }
}

// Where an attachment sent from here is kept: named after the local time now.
QString newAttachmentPath(const QString& extension) {
    // The file name is the local time down to milliseconds followed by the given extension, such
    // as ".jpg".
    return QDir(DeviceChatHelper::attachmentsFolder())
        .filePath(platform::Clock::now().toString(QStringLiteral("yyyyMMddHHmmsszzz")) + extension);
}

// A name to show for an attachment without one.
void prepareBody(ECMessage& message) {
    // Only file bodies get a name. An existing name is kept, otherwise the local file name, then
    // the remote URL's last path part, then a fixed placeholder.
    auto* file = message.bodyAs<ECFileMessageBody>();
    if (!file || !file->displayName.isEmpty())
        return;
    if (!file->localPath.isEmpty())
        file->displayName = QFileInfo(file->localPath).fileName();
    else if (!file->remotePath.isEmpty())
        file->displayName = QUrl(file->remotePath).fileName();
    else
        file->displayName = QStringLiteral("无名字");
}

// The load-more head row: a spinner in the middle.
class HeadRowCell : public platform::TableViewCell {
public:
    // Built with kHeadRowId so dequeueing and willDisplayCell both recognise it.
    HeadRowCell() : platform::TableViewCell(CellStyle::Default, kHeadRowId) {
        setObjectName(QStringLiteral("loadMoreRow"));
        setBackgroundColor(backgroundGray());
        setSelectionStyle(SelectionStyle::None);
        auto* label = new QLabel(QStringLiteral("…"), contentView());
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(0, 0, 320, kHeadRowHeight);
    }
};

} // namespace

ChatViewController::ChatViewController(const Patient& patient, const QString& sessionId, const Contacts& contact,
                                       QObject* parent)
    : CDBaseVC(parent), m_sessionId(sessionId), m_contact(contact), m_senderPicture(patient.pictureUrl) {
    setObjectName(QStringLiteral("ChatViewController"));
}

void ChatViewController::setSession(const QString& sessionId, const Contacts& contact) {
    m_sessionId = sessionId;
    m_contact = contact;
}

ChatViewController::~ChatViewController() {
    // No conversation is on show any more (unless another screen took its place meanwhile).
    if (DeviceDelegateHelper::sharedInstance().sessionId() == m_sessionId)
        DeviceDelegateHelper::sharedInstance().setSessionId(QString());
}

int ChatViewController::messageCount() const {
    // The head row is not a message, so it is left out of the count when hasHeadRow reports one.
    return int(m_rows.size()) - (hasHeadRow() ? 1 : 0);
}

void ChatViewController::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    setNavTitle(m_contact.userName);
    // Marks this session as the one on show. The destructor clears it again.
    DeviceDelegateHelper::sharedInstance().setSessionId(m_sessionId);
    QPalette palette = view()->palette();
    palette.setColor(QPalette::Window, backgroundGray());
    view()->setPalette(palette);

    // Behind the list: shows only when a recording makes room for it.
    m_recordingLevel = new RecordingLevelView(view());

    m_table = new platform::TableView(view());
    m_table->setObjectName(QStringLiteral("messageTable"));
    // No row is in sight until the view is sized and the table with it (layoutForInput).
    m_table->setGeometry(0, 0, 0, 0);
    m_table->setBackgroundColor(backgroundGray());
    m_table->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    connect(m_table, &platform::TableView::contentOffsetChanged, this, [this] {
        // Only drags the user makes close the input panel and menu. Offset changes made by code,
        // such as scrolling to the bottom, leave them alone.
        if (m_table && m_table->isDragging() && m_input) {
            m_input->lowerPanel();
            hideMenu();
        }
    });

    auto* doctorButton = new platform::Button;
    doctorButton->setObjectName(QStringLiteral("doctorButton"));
    doctorButton->resize(22, 22);
    doctorButton->setImage(platform::Image::named(QStringLiteral("user_big"), QSize(22, 22)));
    connect(doctorButton, &QAbstractButton::clicked, this, [this] {
        if (!navigationController())
            return;
        auto* detail = new ContactDetailViewController;
        detail->setContact(m_contact);
        navigationController()->pushViewController(detail, true);
    });
    navigationItem()->setRightBarItem(doctorButton);

    m_input = new ChatInputBar(view());
    // Every change in the input bar's visible height moves the bar and resizes the table above it.
    connect(m_input, &ChatInputBar::visibleHeightChanged, this, &ChatViewController::layoutForInput);
    connect(m_input, &ChatInputBar::sendText, this, &ChatViewController::sendTextMessage);
    connect(m_input, &ChatInputBar::didBeginEditing, this, &ChatViewController::hideMenu);
    connect(m_input, &ChatInputBar::pictureTapped, this, [this] {
        m_input->endOperation();
        platform::ImagePicker::pickWithFile(
            platform::ImagePicker::Source::PhotoLibrary, this,
            [this](const platform::ImagePicker::Picked& picked) { sendFromLibrary(picked.image, picked.filePath); });
    });
    connect(m_input, &ChatInputBar::cameraTapped, this, [this] {
        m_input->endOperation();
        platform::MediaPicker::pick(this, [this](const QString& path) { sendCameraFile(path); });
    });
    // Laid out from the size the view is given: the first resize comes as it is first shown.
    view()->installEventFilter(this);
    // Rows load before the first resize. The table still has zero height then, which
    // layoutForInput uses to spot its first sizing.
    loadFirstPage();
}

bool ChatViewController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view() && event->type() == QEvent::Resize) {
        // The size is kept so later calls from the input bar can lay out without a resize event.
        m_viewSize = static_cast<QResizeEvent*>(event)->size();
        layoutForInput();
    }
    return CDBaseVC::eventFilter(watched, event);
}

void ChatViewController::layoutForInput() {
    // Does nothing until the input bar, the table and a non-empty view size all exist.
    // viewWillAppear may call it before the first resize.
    if (!m_input || !m_table || m_viewSize.isEmpty())
        return;
    const int height = m_viewSize.height();
    const int inputTop = height - m_input->visibleHeight();
    m_input->move(0, inputTop);
    m_input->raise();
    // A table height above zero means it was sized before. After this resize it is then scrolled
    // back to its last row, so the newest message stays in sight when the input grows.
    const bool wasAtBottom = m_table->height() > 0;
    // Sized for the first time: the conversation opens on its newest message. The offset goes to the end
    // before the table takes its height (which keeps it within the content), so the first rows it lays out
    // are the newest, not the head row, whose showing would bring the older page in unasked.
    if (!wasAtBottom)
        m_table->setContentOffset(QPoint(0, std::numeric_limits<int>::max()));
    const int width = m_viewSize.width();
    m_table->setGeometry(0, 0, width, inputTop);
    // The recording level is centred in the whole view, not the table, and stays behind the table
    // until a recording makes room.
    m_recordingLevel->move((width - m_recordingLevel->width()) / 2, (height - m_recordingLevel->height()) / 2);
    // The emoji keyboard waits just below the bottom edge.
    if (m_emojiView && m_emojiView->parentWidget() == view())
        m_emojiView->move(0, height);
    if (wasAtBottom)
        scrollToBottom();
}

void ChatViewController::viewWillAppear(bool animated) {
    CDBaseVC::viewWillAppear(animated);
    // Rows may have changed under another screen, since only the amplitude observer is dropped on
    // disappearing, so the table is reloaded on each appearance.
    layoutForInput();
    observe();
    m_table->reloadData();
    if (!m_appearedBefore)
        scrollToBottom();
}

void ChatViewController::viewDidAppear(bool animated) {
    CDBaseVC::viewDidAppear(animated);
    if (!m_appearedBefore) {
        m_emojiView = &CustomEmojiView::shardInstance();
        m_emojiView->setDelegate(this);
        // The emoji view is shared. It is taken over only when no other widget is its parent yet.
        if (!m_emojiView->parentWidget()) {
            m_emojiView->setParent(view());
            layoutForInput();
            m_emojiView->show();
        }
    }
    m_appearedBefore = true;
    // Marks the session read on every appearance, not just the first.
    DeviceDBHelper::sharedInstance().markMessagesAsReadOfSession(m_sessionId);
}

void ChatViewController::observe() {
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // Removing first keeps repeated appearances from registering each handler twice.
    center.removeObserver(this);
    center.addObserver(this, events::chatMessageChanged(),
                       [this](const platform::Notification& n) { onMessageChanged(n); });
    center.addObserver(this, events::chatSendMessageCompletion(),
                       [this](const platform::Notification& n) { onSendCompletion(n); });
    center.addObserver(this, events::chatDownloadMessageCompletion(),
                       [this](const platform::Notification& n) { onDownloadCompletion(n); });
    center.addObserver(this, events::chatDeleteLocalSessionMessage(),
                       [this](const platform::Notification& n) {
                           // Only a deletion of this session's messages clears the table.
                           if (n.object.toString() == m_sessionId)
                               clearTableView();
                       });
    center.addObserver(this, events::chatRecordingAmplitude(),
                       [this](const platform::Notification& n) { recordingAmplitude(n.object.toDouble()); });
}

void ChatViewController::viewWillDisappear(bool animated) {
    CDBaseVC::viewWillDisappear(animated);
    // The list keeps following the conversation under another screen; the recording level does not.
    NotificationCenter::defaultCenter().removeObserver(this, events::chatRecordingAmplitude());
}

// Resetting the anchor makes the next older-page read start from now.
void ChatViewController::clearTableView() {
    m_rows.clear();
    m_anchorTime.reset();
    if (m_table)
        m_table->reloadData();
}

void ChatViewController::clearBtnClicked() {
    if (m_input)
        m_input->endOperation();
    YMUIUtil::getInstance().showLoadingWithTitle(QStringLiteral("正在清除聊天内容"));
    clearTableView();
    // The session id is copied so the store's task does not need the controller.
    const QString sessionId = m_sessionId;
    // The progress view goes even when the screen is gone by then.
    DeviceDBHelper::sharedInstance().post(
        [sessionId](DeviceDBHelper& cache) { cache.deleteAllMessageOfSession(sessionId); }, qApp,
        [] { QTimer::singleShot(1000, qApp, [] { YMUIUtil::getInstance().hideLoadingView(); }); });
}

void ChatViewController::recordingAmplitude(double amplitude) {
    if (m_recordingLevel)
        m_recordingLevel->setAmplitude(amplitude);
}

// These two handlers swap the hint text as the finger leaves or re-enters the record button.
void ChatViewController::recordDragOutside() {
    if (m_recordingLevel)
        m_recordingLevel->hintLabel()->setText(QStringLiteral("松开手指,取消发送"));
}

void ChatViewController::recordDragInside() {
    if (m_recordingLevel)
        m_recordingLevel->hintLabel()->setText(QStringLiteral("手指上划,取消发送"));
}

void ChatViewController::loadFirstPage() {
    m_rows.clear();
    const QList<ECMessage> page =
        DeviceDBHelper::sharedInstance().getLatestHundredMessageOfSessionId(m_sessionId, kPageSize);
    // A full page means older messages may remain, so the head row goes first.
    if (page.size() == kPageSize)
        m_rows.append(Row{true, {}, {}});
    for (const ECMessage& message : page)
        m_rows.append(Row{false, message, {}});
    // The first message of the page is the top row. Its time is where the next older page starts.
    if (!page.isEmpty())
        m_anchorTime = page.first().timestamp;
    m_table->reloadData();
    if (messageCount() > 0)
        QTimer::singleShot(kScrollDelayMs, this, &ChatViewController::scrollToBottom);
}

void ChatViewController::loadMoreMessage() {
    // Cleared first so a later showing of the head row can schedule another load.
    m_loadMoreScheduled = false;
    if (!hasHeadRow())
        return;
    // Anchored on the oldest time paged in, kept apart from the rows: deleted rows do not move it.
    const QString before = m_anchorTime.value_or(QString::number(platform::Clock::now().toMSecsSinceEpoch()));
    const QList<ECMessage> page =
        DeviceDBHelper::sharedInstance().getMessageOfSessionId(m_sessionId, before, kPageSize);
    const int heightBefore = m_table->contentSize().height();
    const int offsetBefore = m_table->contentOffset().y();
    // Inserted just below the head row in page order, so the rows stay oldest-first.
    for (int i = 0; i < page.size(); ++i)
        m_rows.insert(1 + i, Row{false, page[i], {}});
    if (!page.isEmpty())
        m_anchorTime = page.first().timestamp;
    // A short page means nothing older remains, so the head row at index 0 goes.
    if (page.size() < kPageSize)
        m_rows.removeFirst();
    m_table->reloadData();
    // Keeps the distance from the bottom. With content height 2000 and offset 1500 (500 from the
    // bottom), a new height of 3200 gives offset 2700, so the same messages stay in view.
    m_table->setContentOffset(QPoint(0, m_table->contentSize().height() - (heightBefore - offsetBefore)));
}

int ChatViewController::numberOfRowsInSection(platform::TableView*, int) {
    return int(m_rows.size());
}

bool ChatViewController::showTimeForRow(int row) {
    Row& entry = m_rows[row];
    // The first row, and any row right below the head row, always shows its time.
    if (row == 0 || m_rows[row - 1].head)
        entry.showTime = true;
    else if (!entry.showTime)
        entry.showTime = timeOf(entry.message) - timeOf(m_rows[row - 1].message) > kTimeLineGapMs;
    return *entry.showTime;
}

qreal ChatViewController::heightForRowAtIndexPath(platform::TableView*, const IndexPath& indexPath) {
    const int row = indexPath.row;
    if (row < 0 || row >= m_rows.size())
        return 0;
    if (m_rows[row].head)
        return kHeadRowHeight;
    // The stored message gets its display name before measuring, so the cell later shows the same
    // name.
    prepareBody(m_rows[row].message);
    const ECMessage& message = m_rows[row].message;
    int height = bubbleHeight(message);
    if (showTimeForRow(row))
        height += 30;
    if (message.messageState == ECMessageState::Receive && message.isGroup)
        height += 15;
    return height;
}

platform::TableViewCell* ChatViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                   const IndexPath& indexPath) {
    const int row = indexPath.row;
    if (row < 0 || row >= m_rows.size())
        return new platform::TableViewCell;
    if (m_rows[row].head) {
        if (auto* cell = tableView->dequeueReusableCellWithIdentifier(kHeadRowId))
            return cell;
        return new HeadRowCell;
    }
    const ECMessage& message = m_rows[row].message;
    // Any state other than Receive, including sending and failed, is laid out as the user's own
    // message.
    const bool sender = message.messageState != ECMessageState::Receive;
    const QString kind = bubbleKind(message.bodyType());
    // A sent text message gives "issender_ChatViewTextCell_" followed by the body type's number,
    // so sent and received cells of a kind are never swapped.
    const QString identifier = QStringLiteral("%1_%2_%3")
                                   .arg(sender ? QStringLiteral("issender") : QStringLiteral("isreceiver"), kind)
                                   .arg(int(message.bodyType()));
    auto* cell = static_cast<ChatViewCell*>(tableView->dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        if (message.bodyType() == MessageBodyType::Image)
            cell = new ChatViewImageCell(sender, identifier);
        else if (message.bodyType() == MessageBodyType::Text)
            cell = new ChatViewTextCell(sender, identifier);
        else
            cell = new ChatViewFileCell(sender, identifier);
        if (sender)
            cell->portraitImg()->setImageURL(m_senderPicture);
        // If the cell is deleted, the handler passes null, and handleCellEvent then skips the
        // resend.
        QPointer<ChatViewCell> weakCell(cell);
        cell->setEventHandler([this, weakCell](const QString& event, const QVariantMap& info) {
            handleCellEvent(weakCell, event, info);
        });
        cell->onLongPress = [this](ChatViewCell* pressed) {
            // The row is looked up from the cell at press time, since reused cells move between
            // rows.
            if (const auto path = m_table->indexPathForCell(pressed))
                showMenuForRow(path->row);
        };
    }
    // Reads the time-line choice kept by heightForRowAtIndexPath. If it was never worked out, no
    // time line shows.
    cell->bubbleViewWithData(message, m_rows[row].showTime.value_or(false));
    return cell;
}

void ChatViewController::willDisplayCell(platform::TableView*, platform::TableViewCell* cell, const IndexPath&) {
    // Message rows are ignored. The flag stops a second timer while the head row stays in sight.
    if (cell->reuseIdentifier() != kHeadRowId || m_loadMoreScheduled)
        return;
    m_loadMoreScheduled = true;
    QTimer::singleShot(kLoadMoreDelayMs, this, &ChatViewController::loadMoreMessage);
}

void ChatViewController::scrollToBottom() {
    if (!m_table || m_rows.isEmpty())
        return;
    m_table->scrollToRowAtIndexPath(IndexPath{0, int(m_rows.size()) - 1},
                                    platform::TableView::ScrollPosition::Bottom);
}

int ChatViewController::rowOfMessage(const QString& messageId) const {
    // Searches from the bottom, where recently sent messages are, and returns the lowest match or
    // -1.
    for (int row = int(m_rows.size()) - 1; row >= 0; --row) {
        if (!m_rows[row].head && m_rows[row].message.messageId == messageId)
            return row;
    }
    return -1;
}

void ChatViewController::reloadRow(int row) {
    Q_UNUSED(row);
    // The whole table reloads, so heights and time lines are measured again.
    m_table->reloadData();
}

void ChatViewController::onMessageChanged(const platform::Notification& notification) {
    if (!notification.object.canConvert<ECMessage>())
        return;
    const ECMessage message = notification.object.value<ECMessage>();
    // Messages of other sessions, or without an id, are ignored.
    if (message.sessionId != m_sessionId || message.messageId.isEmpty())
        return;
    // Both incoming messages and this screen's own sends arrive here and are added as the newest
    // row.
    m_rows.append(Row{false, message, {}});
    m_table->reloadData();
    QTimer::singleShot(kScrollDelayMs, this, &ChatViewController::scrollToBottom);
}

// Completions are matched on the main thread, which alone changes the rows.
void ChatViewController::onSendCompletion(const platform::Notification& notification) {
    const ECMessage message = notification.userInfo.value(QStringLiteral("kmessagekey")).value<ECMessage>();
    if (message.sessionId != m_sessionId)
        return;
    const int row = rowOfMessage(message.messageId);
    if (row < 0)
        return;
    // Only the state is copied, so the spinner or retry button of that row changes on reload.
    m_rows[row].message.messageState = message.messageState;
    reloadRow(row);
}

void ChatViewController::onDownloadCompletion(const platform::Notification& notification) {
    const auto error = notification.userInfo.value(QStringLiteral("kerrorkey")).value<platform::ECError>();
    const ECMessage message = notification.userInfo.value(QStringLiteral("kmessagekey")).value<ECMessage>();
    if (!error.isSuccess() || message.sessionId != m_sessionId)
        return;
    const int row = rowOfMessage(message.messageId);
    if (row < 0)
        return;
    // The whole message is replaced so the row picks up the downloaded local path. Failed
    // downloads change nothing.
    m_rows[row].message = message;
    reloadRow(row);
}

void ChatViewController::handleCellEvent(ChatViewCell* cell, const QString& event, const QVariantMap& info) {
    const ECMessage message = info.value(ChatCellEvent::MessageKey).value<ECMessage>();
    // A resend event carries the cell rather than a message, so its message comes from
    // displayMessage.
    if (event == ChatCellEvent::Resend && cell)
        askToResend(cell->displayMessage());
    else if (event == ChatCellEvent::ImageBubbleTap)
        openPicture(message);
    else if (event == ChatCellEvent::FileBubbleTap)
        YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("无法打开该文件"));
    else if (event == QLatin1String("KResponderCustomChatViewTextCellLinkEvent"))
        openLink(info.value(QStringLiteral("url")).toUrl());
}

void ChatViewController::askToResend(const ECMessage& message) {
    auto* alert = new platform::AlertView(QString(), QStringLiteral("重发该消息？"), QStringLiteral("取消"),
                                          {QStringLiteral("重发")});
    const QString id = message.messageId;
    QPointer<ChatViewController> self(this);
    // Index 1 is the resend button. The id is captured instead of the row because rows may move
    // while the alert is open, and the guarded pointer skips the resend if the screen is gone.
    alert->onButton = [self, id](int index) {
        if (self && index == 1)
            self->resend(id);
    };
    alert->show(window());
}

void ChatViewController::resend(const QString& messageId) {
    const int row = rowOfMessage(messageId);
    if (row < 0)
        return;
    // The message is moved to the end, as the resend makes it the newest in the list.
    Row entry = m_rows.takeAt(row);
    DeviceChatHelper::sharedInstance().resendMessage(entry.message);
    m_rows.append(entry);
    m_table->reloadData();
    scrollToBottom();
}

QStringList ChatViewController::imageMessageLocalPaths() const {
    QStringList paths;
    for (const auto& body :
         DeviceDBHelper::sharedInstance().getAllTypeMessageOfSessionId(m_sessionId, int(MessageBodyType::Image))) {
        // Only bodies with a local file are collected, so undownloaded pictures are left out of
        // the browser.
        const auto* file = dynamic_cast<const ECFileMessageBody*>(body.get());
        if (file && !file->localPath.isEmpty())
            paths.append(file->localPath);
    }
    return paths;
}

void ChatViewController::openPicture(const ECMessage& message) {
    const auto* body = message.bodyAs<ECFileMessageBody>();
    if (!body || int(message.bodyType()) <= 1)
        return;
    // The browser opens on this picture among all local pictures of the session. If it is not
    // among them, index -1 becomes 0, and with none at all only this path is shown.
    auto showLocal = [this](const QString& path) {
        const QStringList paths = imageMessageLocalPaths();
        const int index = int(paths.lastIndexOf(path));
        showPhotoBrowser(paths.isEmpty() ? QStringList{path} : paths, std::max(0, index));
    };
    if (!body->localPath.isEmpty() && QFileInfo::exists(body->localPath)) {
        showLocal(body->localPath);
        return;
    }
    // When no local file exists, only received messages with a remote path are downloaded.
    if (message.messageState != ECMessageState::Receive || body->remotePath.isEmpty())
        return;
    YMUIUtil::getInstance().showLoadingWithTitle(QStringLiteral("正在获取文件"));
    QPointer<ChatViewController> self(this);
    DeviceChatHelper::sharedInstance().downloadMediaMessage(
        message, [self, showLocal](const platform::ECError& error, const ECMessage& result) {
            YMUIUtil::getInstance().hideLoadingView();
            if (!self)
                return;
            if (!error.isSuccess()) {
                YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("获取文件失败"));
                return;
            }
            const auto* file = result.bodyAs<ECFileMessageBody>();
            const QString suffix = file ? QFileInfo(file->localPath).suffix().toLower() : QString();
            // After the download, only jpg and png files open in the browser.
            if (suffix == QLatin1String("jpg") || suffix == QLatin1String("png"))
                showLocal(file->localPath);
        });
}

void ChatViewController::showPhotoBrowser(const QStringList& paths, int index) {
    if (!navigationController())
        return;
    auto* browser = new platform::PhotoBrowser(paths, index);
    navigationController()->pushViewController(browser, true);
}

void ChatViewController::openLink(const QUrl& url) {
    // Only web addresses, and only once the person agrees.
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return;
    auto* alert = new platform::AlertView(QString(), QStringLiteral("打开链接 %1 ？").arg(url.toDisplayString()),
                                          QStringLiteral("取消"), {QStringLiteral("打开")});
    alert->onButton = [url](int index) {
        if (index == 1)
            platform::Application::shared().openURL(url);
    };
    alert->show(window());
}

void ChatViewController::showMenuForRow(int row) {
    // Only one menu exists at a time.
    hideMenu();
    if (row < 0 || row >= m_rows.size() || m_rows[row].head)
        return;
    // Scrolling first makes sure the row's cell exists, so its bubble's position can be read.
    m_table->scrollToRowAtIndexPath(IndexPath{0, row}, platform::TableView::ScrollPosition::None);
    auto* cell = qobject_cast<ChatViewCell*>(m_table->cellForRowAtIndexPath(IndexPath{0, row}));
    if (!cell)
        return;
    auto* menu = new QWidget(view());
    menu->setObjectName(QStringLiteral("editMenu"));
    menu->setStyleSheet(QStringLiteral("#editMenu { background: rgb(40, 40, 40); border-radius: 6px; }"));
    auto* layout = new QHBoxLayout(menu);
    layout->setContentsMargins(4, 2, 4, 2);
    const QString messageId = m_rows[row].message.messageId;
    auto addItem = [&](const QString& title, std::function<void(int)> action) {
        auto* item = new platform::Button(menu);
        item->setTitle(title);
        item->setTitleColor(Qt::white);
        item->setTitleFontSize(14);
        item->setFixedSize(48, 32);
        layout->addWidget(item);
        // Items keep the message id and find its row again on click, since rows may shift while
        // the menu is open.
        connect(item, &QAbstractButton::clicked, this, [this, messageId, action] {
            hideMenu();
            const int current = rowOfMessage(messageId);
            if (current >= 0)
                action(current);
        });
    };
    if (m_rows[row].message.bodyType() == MessageBodyType::Text)
        addItem(QStringLiteral("复制"), [this](int r) { copyRow(r); });
    addItem(QStringLiteral("删除"), [this](int r) { deleteRow(r); });
    menu->adjustSize();
    const QRect bubble(cell->bubbleView()->mapTo(view(), QPoint(0, 0)), cell->bubbleView()->size());
    // Centred over the bubble and kept inside the view. A bubble centred at x 200 with a 104-wide
    // menu gives 148, and a 320-wide view caps x at 216.
    const int x = std::clamp(bubble.center().x() - menu->width() / 2, 0, std::max(0, m_viewSize.width() - menu->width()));
    // Above the bubble with a 4-pixel gap when it fits below the top edge, otherwise below the
    // bubble.
    const int y = bubble.top() - menu->height() - 4 >= 0 ? bubble.top() - menu->height() - 4 : bubble.bottom() + 4;
    menu->move(x, y);
    menu->show();
    menu->raise();
    m_menu = menu;
}

void ChatViewController::hideMenu() {
    if (m_menu)
        m_menu->deleteLater();
    m_menu = nullptr;
}

void ChatViewController::copyRow(int row) {
    if (const auto* text = m_rows[row].message.bodyAs<ECTextMessageBody>())
        QGuiApplication::clipboard()->setText(text->text);
}

void ChatViewController::deleteRow(int row) {
    const ECMessage message = m_rows[row].message;
    const bool last = row == m_rows.size() - 1;
    if (last) {
        const bool hasPrevious = row > 0 && !m_rows[row - 1].head;
        if (hasPrevious) {
            // Deleting the last row passes the message that becomes the conversation's last, here
            // the row above it.
            DeviceDBHelper::sharedInstance().deleteMessage(message, &m_rows[row - 1].message);
        } else if (hasHeadRow()) {
            // Older messages stay in the store: the newest of them becomes the conversation's last.
            const QList<ECMessage> older = DeviceDBHelper::sharedInstance().getMessageOfSessionId(
                m_sessionId, m_anchorTime.value_or(message.timestamp), 1);
            DeviceDBHelper::sharedInstance().deleteMessage(message, older.isEmpty() ? nullptr : &older.first());
        } else {
            DeviceDBHelper::sharedInstance().deleteMessage(message, nullptr);
        }
    } else {
        // Any row but the last is deleted by id through the message store, with no replacement.
        IMMsgDBAccess::sharedInstance().deleteMessage(message.messageId, message.sessionId);
    }
    // Other rows keep their stored time-line choice, so a row below a deleted one is not
    // re-measured for it.
    m_rows.removeAt(row);
    m_table->reloadData();
}

void ChatViewController::sendTextMessage(const QString& text) {
    // Only spaces and tabs at either end are removed, so "  hi \t" becomes "hi", while line breaks
    // stay.
    static const QRegularExpression edges(QStringLiteral("^[ \\t]+|[ \\t]+$"));
    const QString trimmed = QString(text).remove(edges);
    if (trimmed.isEmpty()) {
        auto* alert = new platform::AlertView(QString(), QStringLiteral("不能发送空白消息"), QStringLiteral("确定"));
        alert->show(window());
        return;
    }
    sendMessage(DeviceChatHelper::sharedInstance().sendTextMessage(trimmed, m_sessionId));
}

void ChatViewController::sendPicture(const QImage& picture) {
    if (picture.isNull())
        return;
    const QString path = saveToDocument(picture);
    if (path.isEmpty()) {
        YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("图片保存失败"));
        return;
    }
    // The message the helper returns is posted, so it appears through onMessageChanged.
    sendMessage(DeviceChatHelper::sharedInstance().sendMediaMessage(
        std::make_shared<platform::ECImageMessageBody>(path, QFileInfo(path).fileName()), m_sessionId));
}

void ChatViewController::sendFromLibrary(const QImage& picture, const QString& filePath) {
    // A gif is sent from its file bytes, which keeps its frames. The decoded picture is not used
    // then.
    if (QFileInfo(filePath).suffix().toLower() == QLatin1String("gif")) {
        saveGifToDocument(filePath);
        return;
    }
    sendPicture(picture);
}

bool ChatViewController::saveGifToDocument(const QString& path) {
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError)
        return false;
    const QString target = newAttachmentPath(QStringLiteral(".gif"));
    QSaveFile file(target);
    // QSaveFile writes the copy only on commit, so a failed write leaves no partial file. Failures
    // return false with no tip shown.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return false;
    sendMessage(DeviceChatHelper::sharedInstance().sendMediaMessage(
        std::make_shared<platform::ECImageMessageBody>(target, QFileInfo(target).fileName()), m_sessionId));
    return true;
}

void ChatViewController::voiceCellBubbleViewTap(const ECMessage& message) {
    const auto* body = message.bodyAs<ECFileMessageBody>();
    // Only received voice messages with a remote path are fetched. The tap downloads them and
    // shows only errors.
    if (!body || message.messageState != ECMessageState::Receive || body->remotePath.isEmpty())
        return;
    YMUIUtil::getInstance().showLoadingWithTitle(QStringLiteral("正在获取文件"));
    DeviceChatHelper::sharedInstance().downloadMediaMessage(
        message, [](const platform::ECError& error, const ECMessage&) {
            YMUIUtil::getInstance().hideLoadingView();
            if (!error.isSuccess())
                YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("获取文件失败"));
        });
}

void ChatViewController::videoCellPlayVideoTap(const ECMessage& message) {
    const auto* body = message.bodyAs<ECFileMessageBody>();
    if (!body || body->localPath.isEmpty())
        return;
    presentViewController(new platform::MoviePlayer(QUrl::fromLocalFile(body->localPath)), true);
}

void ChatViewController::sendCameraFile(const QString& path) {
    if (path.isEmpty())
        return;
    QImageReader reader(path);
    // Applies the orientation stored in the image file, so camera photos are sent upright.
    reader.setAutoTransform(true);
    if (reader.canRead()) {
        sendPicture(reader.read());
        return;
    }
    // Anything not readable as an image is treated as a clip, and only one export runs at a time.
    if (m_export)
        return;
    // The clip is exported in the background; only a finished file is sent.
    const QString target = newAttachmentPath(QStringLiteral(".mp4"));
    m_export = new platform::VideoExporter(path, target, this);
    YMUIUtil::getInstance().showLoadingWithTitle(QStringLiteral("正在处理视频"));
    connect(m_export, &platform::VideoExporter::progressChanged, this, [](double progress) {
        YMUIUtil::getInstance().showLoadingWithTitle(
            QStringLiteral("正在处理视频 %1%").arg(int(progress * 100)));
    });
    connect(m_export, &platform::VideoExporter::finished, this, [this, target](platform::VideoExporter::Status status) {
        YMUIUtil::getInstance().hideLoadingView();
        // Deleted later because this runs inside the exporter's own finished signal.
        m_export->deleteLater();
        m_export = nullptr;
        if (status != platform::VideoExporter::Status::Completed) {
            YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("视频处理失败"));
            return;
        }
        sendMessage(DeviceChatHelper::sharedInstance().sendMediaMessage(
            std::make_shared<platform::ECVideoMessageBody>(target, QFileInfo(target).fileName()), m_sessionId));
    });
    m_export->start();
}

void ChatViewController::sendMessage(const ECMessage& message) {
    NotificationCenter::defaultCenter().post(events::chatMessageChanged(),
                                             QVariant::fromValue(message));
}

// Returns the saved path, or an empty string when nothing could be saved.
QString ChatViewController::saveToDocument(const QImage& picture) {
    if (picture.isNull() || picture.height() <= 0)
        return QString();
    const QString path = newAttachmentPath(QStringLiteral(".jpg"));
    auto write = [](const QImage& image, const QString& to) {
        QSaveFile file(to);
        return file.open(QIODevice::WriteOnly) && image.save(&file, "JPEG", 50) && file.commit();
    };
    const auto scaled = [&](int height) {
        // Width follows the aspect ratio. A 1920x1080 picture gives 1706x960 and a 160x90
        // thumbnail, with qint64 keeping height times width from overflowing and at least 1 for
        // very tall pictures.
        return CommonTools::compressImage(
            picture, QSize(std::max(1, int(qint64(height) * picture.width() / picture.height())), height));
    };
    if (!write(scaled(960), path))
        return QString();
    // The thumbnail goes next to the picture. A failed thumbnail does not stop the send.
    write(scaled(90), path + QStringLiteral(".jpg_thum"));
    return path;
}

platform::VideoExporter* ChatViewController::videoExport() const {
    return m_export;
}

void ChatViewController::emojiBtnInput(int keyId) {
    // The emoji text is always added at the end of the text, wherever the cursor is.
    m_input->textView()->setText(m_input->textView()->text() + CommonTools::getExpressionStrById(keyId));
}

void ChatViewController::backspaceText() {
    if (!m_input->textView()->text().isEmpty())
        m_input->textView()->deleteBackward();
}

void ChatViewController::emojiSendBtn(platform::Button*) {
    sendTextMessage(m_input->textView()->text());
    // The field is cleared after the send attempt, also when sendTextMessage refused a blank text.
    m_input->textView()->setText(QString());
}

platform::TableView* ChatViewController::tableView() const {
    return m_table;
}

ChatInputBar* ChatViewController::inputBar() const {
    return m_input;
}

RecordingLevelView* ChatViewController::recordingLevelView() const {
    return m_recordingLevel;
}
