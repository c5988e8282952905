/*
 * Lists the signed-in user's conversations as table rows and keeps them current. The controller is
 * the table's data source and delegate. Message and group-notice notifications call
 * prepareDisplay, which rebuilds m_sessionArray from DeviceDBHelper's session cache on the event
 * loop and reloads the table. Connection notifications and viewWillAppear set the header band
 * through updateLoginStates. Loading asks ConsultantDirectory for the consultants, and either
 * answer leads to a rebuild. A tap opens a chat or, for the desk account, waits for a consultation
 * guarded by the m_consultation counter; a long press confirms and then deletes a conversation
 * through the store's worker.
 */
#include "chat/consult/SessionViewController.h"

#include "chat/Chat.h"
#include "chat/ChatEvents.h"
#include "chat/consult/ConsultantDirectory.h"
#include "chat/consult/ContactListViewController.h"
#include "chat/consult/SessionViewCell.h"
#include "chat/session/DeviceDBHelper.h"
#include "chat/settings/DemoGlobalClass.h"
#include "chat/store/IMMsgDBAccess.h"
#include "core/Events.h"
#include "core/YMUIUtil.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/LongPressGestureRecognizer.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/ProgressHUD.h"
#include "platform/messaging/ECDevice.h"
#include "platform/widgets/TableView.h"

#include <QDateTime>
#include <QTimeZone>
#include <QLabel>
#include <QVBoxLayout>

using platform::ECSessionPtr;

namespace {
// Separate reuse identifiers keep the placeholder cell and the session cells from being dequeued
// in each other's place.
const QString kSessionCell = QStringLiteral("sessionCellidentifier");
const QString kEmptyCell = QStringLiteral("sessionnomessageCellidentifier");
// Height of the single placeholder row; its label sits at y 100 with height 50, inside these 170.
constexpr int kEmptyRowHeight = 170;

QString consultantsFailedText() {
    return QStringLiteral("拉取好友信息失败");
}
} // namespace

// m_patient is kept as a const member and handed to every chat and contact list this screen opens.
SessionViewController::SessionViewController(const Patient& patient, QObject* parent)
    : CDBaseVC(parent), m_patient(patient) {
    setObjectName(QStringLiteral("SessionViewController"));
}

// A consultation start still waiting must not leave the shared progress view up, or open a chat
// for a screen that is gone.
SessionViewController::~SessionViewController() {
    endConsultationWait();
}

void SessionViewController::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    setNavTitle(QStringLiteral("我要咨询"));
    setTitle(QStringLiteral("我要咨询"));

    auto* contacts = new platform::Button;
    contacts->setObjectName(QStringLiteral("entryMoreContacts"));
    contacts->resize(22, 22);
    contacts->setBackgroundImage(platform::Image::named(QStringLiteral("nav_medi")));
    contacts->setBackgroundImage(platform::Image::named(QStringLiteral("nav_medi_pre")), platform::Button::Highlighted);
    connect(contacts, &platform::Button::clicked, this, &SessionViewController::entryMoreContacts);
    navigationItem()->setRightBarItem(contacts);

    auto* layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    m_tableView = new platform::TableView(view());
    m_tableView->setObjectName(QStringLiteral("sessionTable"));
    m_tableView->setTableFooterView(new QWidget);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    layout->addWidget(m_tableView);

    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    // Both events lead to the same coalesced rebuild, so a burst of messages costs one reload.
    for (const QString& name : {events::chatMessageChanged(),
                                events::chatReceivedGroupNotice()})
        center.addObserver(this, name, [this](const platform::Notification&) { prepareDisplay(); });
    // The event's object carries an ECError: 200 maps to Connected, 100 to Connecting, and any
    // other code, such as a failure's own code, to NotConnected.
    center.addObserver(this, events::chatConnected(), [this](const platform::Notification& n) {
        const int code = n.object.value<platform::ECError>().errorCode;
        updateLoginStates(code == 200 ? Connected : code == 100 ? Connecting : NotConnected);
    });
    // The table is the observer object here; the lambda still checks it, since it is held by
    // QPointer and may already be null.
    center.addObserver(m_tableView, events::chatReloadSessionGroup(), [this](const platform::Notification&) {
        if (m_tableView)
            m_tableView->reloadData();
    });
    // No rows are built here directly: the first rebuild comes when the directory answers, through
    // the posted message event on success or prepareDisplay on failure.
    reloadFriendsList();
}

void SessionViewController::showBars(bool animated) {
    // Runs on every appearance, from both viewWillAppear and viewDidAppear: the tab bar is hidden
    // and the navigation bar shown.
    platform::NotificationCenter::defaultCenter().post(events::hiddenTabBar());
    if (platform::NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(false, animated);
}

void SessionViewController::viewWillAppear(bool animated) {
    CDBaseVC::viewWillAppear(animated);
    showBars(animated);
    // The login may have ended before this screen listened for changes.
    switch (platform::ECDevice::sharedInstance().connectState()) {
    case platform::ECConnectState::Success:
        updateLoginStates(Connected);
        break;
    case platform::ECConnectState::Connecting:
        updateLoginStates(Connecting);
        break;
    case platform::ECConnectState::Failed:
        updateLoginStates(NotConnected);
        break;
    }
}

void SessionViewController::viewWillDisappear(bool animated) {
    CDBaseVC::viewWillDisappear(animated);
    // Leaving the screen drops the wait for a desk consultation, so its answer no longer pushes a
    // chat.
    endConsultationWait();
}

void SessionViewController::viewDidAppear(bool animated) {
    CDBaseVC::viewDidAppear(animated);
    showBars(animated);
}

void SessionViewController::entryMoreContacts() {
    if (platform::NavigationController* nav = navigationController())
        nav->pushViewController(new ContactListViewController(m_patient), true);
}

void SessionViewController::reloadFriendsList() {
    ConsultantDirectory::request(this);
}

void SessionViewController::NetDoOverSuccess(QVariant reply, const NetRequest& request) {
    // The screen acts on its own directory request only; answers to any other request sent with
    // this delegate are ignored.
    if (!ConsultantDirectory::answers(request))
        return;
    // A reply that cannot be read keeps whatever consultants were stored before and only shows the
    // tip.
    if (const auto consultants = ConsultantDirectory::read(reply))
        ConsultantDirectory::store(*consultants);
    else
        YMUIUtil::getInstance().showTipViewAutoDis(consultantsFailedText());
    // Posted in both cases, so the observer from viewDidLoad rebuilds the rows through
    // prepareDisplay.
    platform::NotificationCenter::defaultCenter().post(events::chatMessageChanged());
}

void SessionViewController::NetDoOverFaild(const QVariantMap&, const NetRequest& request) {
    if (!ConsultantDirectory::answers(request))
        return;
    // The conversations are in the store whatever the server says.
    YMUIUtil::getInstance().showTipViewAutoDis(consultantsFailedText());
    prepareDisplay();
}

void SessionViewController::prepareDisplay() {
    // Coalesces: while a rebuild is queued, further calls add nothing. Three events in one loop
    // pass give one read of the cache and one reload.
    if (m_displayQueued)
        return;
    m_displayQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared first, so an event arriving during the reload queues a fresh rebuild instead
            // of being lost.
            m_displayQueued = false;
            m_sessionArray = DeviceDBHelper::sharedInstance().getMyCustomSession();
            if (m_tableView)
                m_tableView->reloadData();
        },
        Qt::QueuedConnection);
}

void SessionViewController::updateLoginStates(int state) {
    // Without a table, either not loaded yet or already destroyed, the state is dropped.
    if (!m_tableView)
        return;
    // Connected removes the band; each other state builds a new band, which replaces the earlier
    // header.
    if (state == Connected) {
        m_tableView->setTableHeaderView(nullptr);
        m_linkview = nullptr;
        return;
    }
    auto* band = new QWidget;
    band->setObjectName(QStringLiteral("linkview"));
    band->resize(320, 45);
    band->setAttribute(Qt::WA_StyledBackground);
    band->setStyleSheet(QStringLiteral("QWidget#linkview{background:rgb(255,222,222);}"));
    const QString labelStyle = QStringLiteral("font-size:14px;background:transparent;color:rgb(117,102,102);");
    auto* label = new QLabel(band);
    label->setObjectName(QStringLiteral("linkLabel"));
    label->setStyleSheet(labelStyle);
    // Connecting shows text alone from x 15; NotConnected moves the text to x 50 to leave room for
    // the 30-pixel failure icon at x 10.
    if (state == Connecting) {
        label->setGeometry(15, 0, 310, 45);
        label->setText(QStringLiteral("连接中..."));
    } else {
        auto* failed = new platform::ImageView(platform::Image::named(QStringLiteral("messageSendFailed")), band);
        failed->setGeometry(10, 8, 30, 30);
        label->setGeometry(50, 0, 270, 45);
        label->setText(QStringLiteral("无法连接到服务器"));
    }
    m_tableView->setTableHeaderView(band);
    // Kept so linkview() reports the current band; cleared again once the connection is up.
    m_linkview = band;
}

QString SessionViewController::getDateDisplayString(qint64 milliseconds) {
    // In the device's time zone, which the clock knows.
    const QTimeZone zone = platform::Clock::timeZone();
    // The instant and today's date are both taken in the same zone, so the day boundaries agree.
    const QDateTime date = QDateTime::fromMSecsSinceEpoch(milliseconds, zone);
    const QDate day = date.date();
    const QDate today = platform::Clock::now().toTimeZone(zone).date();
    QString format;
    // Checked in order: another year, then the same day, then the day before within the same
    // month. With today the 15th, a time on the 14th gets the yesterday prefix and one on the 10th
    // shows as MM-dd.
    if (day.year() != today.year())
        format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    else if (day.month() == today.month() && day.day() == today.day())
        format = QStringLiteral("今天 HH:mm:ss");
    else if (day.month() == today.month() && today.day() - day.day() == 1)
        format = QStringLiteral("昨天 HH:mm:ss");
    else
        format = QStringLiteral("MM-dd HH:mm:ss");
    return date.toString(format);
}

QString SessionViewController::errorText(int code, const QString& description) {
    // An empty description leaves only the code: errorText(5, "") gives "errorCode:5", while
    // errorText(5, "busy") gives "errorCode:5\rerrorDescription:busy".
    const QString suffix =
        description.isEmpty() ? QString() : QStringLiteral("\rerrorDescription:%1").arg(description);
    return QStringLiteral("errorCode:%1%2").arg(code).arg(suffix);
}

int SessionViewController::numberOfRowsInSection(platform::TableView*, int) {
    // An empty list still gives one row: the placeholder that says there are no messages.
    return m_sessionArray.isEmpty() ? 1 : int(m_sessionArray.size());
}

qreal SessionViewController::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) {
    // Real rows use SessionViewCell::kHeight; the placeholder row uses kEmptyRowHeight.
    return m_sessionArray.isEmpty() ? kEmptyRowHeight : SessionViewCell::kHeight;
}

platform::TableViewCell* SessionViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                      const platform::IndexPath& indexPath) {
    const int width = tableView->width();
    if (m_sessionArray.isEmpty()) {
        // The separator style follows the list: none around the placeholder, and single lines
        // between conversations.
        tableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
        platform::TableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(kEmptyCell);
        // The label is built only with a new cell, so its width is the table's width at that time;
        // a reused placeholder keeps its old width.
        if (!cell) {
            cell = new platform::TableViewCell(platform::TableViewCell::CellStyle::Default, kEmptyCell);
            cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
            auto* label = new QLabel(QStringLiteral("暂无聊天消息"), cell->contentView());
            label->setObjectName(QStringLiteral("noMessageLabel"));
            label->setGeometry(0, 100, width, 50);
            label->setAlignment(Qt::AlignCenter);
            label->setStyleSheet(QStringLiteral("color:darkgray;background:transparent;"));
        }
        return cell;
    }

    tableView->setSeparatorStyle(platform::TableView::SeparatorStyle::SingleLine);
    auto* cell = qobject_cast<SessionViewCell*>(tableView->dequeueReusableCellWithIdentifier(kSessionCell));
    if (!cell) {
        // The long-press connection is made once, when the cell is created, and a reused cell
        // keeps it. That is why cellLongPress looks up the row at press time instead of capturing
        // one.
        cell = new SessionViewCell(kSessionCell, width);
        auto* press = new platform::LongPressGestureRecognizer(cell->contentView());
        connect(press, &platform::LongPressGestureRecognizer::began, this, [this, cell] { cellLongPress(cell); });
    }
    // value() gives a null pointer for a row outside the list, and such a cell is returned showing
    // whatever it last showed.
    const ECSessionPtr session = m_sessionArray.value(indexPath.row);
    if (!session)
        return cell;
    IMMsgDBAccess& store = IMMsgDBAccess::sharedInstance();
    const Contacts contact = store.getContact(session->sessionId);
    // Group-notice rows show the session id with a fixed logo. Other rows show the stored
    // contact's name and load its head image over a placeholder.
    if (session->type == platform::ECSession::GroupNoticeType) {
        cell->nameLabel()->setText(session->sessionId);
        cell->portraitImg()->setImage(platform::Image::named(QStringLiteral("logo80x80")));
    } else {
        cell->nameLabel()->setText(contact.userName);
        cell->portraitImg()->setImage(platform::Image::named(QStringLiteral("pic_kong")));
        cell->portraitImg()->setImageURL(contact.headUrl);
    }
    cell->contentLabel()->setText(session->text.trimmed());
    cell->dateLabel()->setText(getDateDisplayString(session->dateTime));

    // For a group whose notices are off, the mute icon shows and the unread badge is hidden
    // whatever the count. Other groups and single chats show the badge only when the count is not
    // zero.
    if (IMMsgDBAccess::getGroupFlag(session->sessionId)) {
        const bool noticesOff = !store.isNoticeOfGroupId(session->sessionId);
        cell->noPushImg()->setVisible(noticesOff);
        if (noticesOff) {
            cell->unReadLabel()->hide();
            return cell;
        }
    } else {
        cell->noPushImg()->hide();
    }
    cell->unReadLabel()->setText(QString::number(session->unreadCount));
    cell->unReadLabel()->setVisible(session->unreadCount != 0);
    return cell;
}

void SessionViewController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                    const platform::IndexPath& indexPath) {
    const ECSessionPtr session = m_sessionArray.value(indexPath.row);
    if (!session)
        return;
    tableView->deselectRowAtIndexPath(indexPath, true);
    // Cleared before the reload at the end, so the badge is gone when the row is drawn again.
    session->unreadCount = 0;
    const QString sessionId = session->sessionId;
    // Only the desk account goes through a consultation start; every other id opens its chat at
    // once.
    if (sessionId == DemoGlobalClass::deskAccount())
        startDeskConsultation(sessionId);
    else
        startChat(this, m_patient, sessionId, IMMsgDBAccess::sharedInstance().getContact(sessionId));
    tableView->reloadData();
}

void SessionViewController::startDeskConsultation(const QString& deskAccount) {
    platform::ProgressHUD::shared().show(QStringLiteral("请稍等..."), window());
    m_waitView = platform::ProgressHUD::shared().view();
    // Guarded pointer, because the answer may come after the screen is destroyed.
    QPointer<SessionViewController> screen(this);
    // Each start takes a new number from m_consultation. A start gets 1; if the screen then
    // disappears, endConsultationWait raises the counter to 2, and the answer carrying 1 returns
    // at the guard without opening anything.
    platform::ECDevice::sharedInstance().startConsultationWithAgent(
        deskAccount, [screen, deskAccount, consultation = ++m_consultation](const platform::ECError& error) {
            // A screen that went has taken its wait view down and wants no chat opened.
            if (!screen || consultation != screen->m_consultation)
                return;
            // This raises the counter too, so a second answer for the same start is ignored.
            screen->endConsultationWait();
            if (error.isSuccess())
                startChat(screen, screen->m_patient, deskAccount, IMMsgDBAccess::sharedInstance().getContact(deskAccount));
            else
                YMUIUtil::getInstance().showTipViewAutoDis(errorText(error.errorCode, error.errorDescription));
        });
}

void SessionViewController::endConsultationWait() {
    // The progress view is shared. It is hidden only while it still shows this screen's wait view,
    // so a view another screen has put up since stays.
    if (m_waitView && platform::ProgressHUD::shared().view() == m_waitView)
        platform::ProgressHUD::shared().hide();
    m_waitView = nullptr;
    ++m_consultation; // an answer still to come opens nothing
}

void SessionViewController::cellLongPress(platform::TableViewCell* cell) {
    if (!m_tableView)
        return;
    const std::optional<platform::IndexPath> indexPath = m_tableView->indexPathForCell(cell);
    // The row is found from the cell at press time, since the cell may have been reused for
    // another row after it was created.
    const ECSessionPtr session = indexPath ? m_sessionArray.value(indexPath->row) : nullptr;
    auto* sessionCell = qobject_cast<SessionViewCell*>(cell);
    if (!session || !sessionCell)
        return;
    const QString name = sessionCell->nameLabel()->text();
    m_tableView->reloadData(); // the pressed row's highlight goes; the press is no tap
    auto* sheet = new platform::AlertView(name, QString(), QStringLiteral("取消"), {QStringLiteral("删除")});
    QPointer<SessionViewController> screen(this);
    // Index 1 is the delete button. The session itself is captured, not its row, and the guard
    // skips the delete if the screen is gone.
    sheet->onButton = [screen, session](int index) {
        if (index == 1 && screen)
            screen->deleteSession(session);
    };
    sheet->show(window());
}

void SessionViewController::deleteSession(const ECSessionPtr& session) {
    platform::ProgressHUD::shared().show(QStringLiteral("删除该会话"), window());
    const QString sessionId = session->sessionId;
    // A group-notice row stands for the whole group message table, so deleting it clears that
    // table; any other row deletes only its session's messages.
    const bool groupNotices = session->type == platform::ECSession::GroupNoticeType;
    // The first lambda is handed to the store together with the DeviceDBHelper to work on. The
    // second, given this screen as context, takes down the progress view and drops the row.
    DeviceDBHelper::sharedInstance().post(
        [sessionId, groupNotices](DeviceDBHelper& cache) {
            if (groupNotices)
                cache.clearGroupMessageTable();
            else
                cache.deleteAllMessageOfSession(sessionId);
        },
        this,
        [this, sessionId] {
            platform::ProgressHUD::shared().hide();
            // By id: rows may have been rebuilt while the store worked.
            m_sessionArray.removeIf([&sessionId](const ECSessionPtr& s) { return s && s->sessionId == sessionId; });
            if (m_tableView)
                m_tableView->reloadData();
        });
}

platform::TableView* SessionViewController::tableView() const {
    return m_tableView;
}
