/*
 * Lists the members handed in at construction in a one-section table and removes one each time its
 * row's button is pressed. A press maps its cell back to the row it shows now, kickOff copies that
 * member and sends the removal with the shared wait up, and removalDone applies the answer by
 * matching the account rather than the row. When the member removed is the current account with
 * role 1, dismissChatroom deletes the room instead and pops the navigation stack back to its
 * second screen. The table and the screen are held through QPointer, so an answer that arrives
 * after either is gone touches neither.
 */
#include "chat/rooms/RoomMemberViewController.h"

#include "chat/rooms/RoomSupport.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/messaging/ECMeetingManager.h"
#include "platform/widgets/TableView.h"
#include "platform/widgets/TableViewCell.h"

#include <QGridLayout>
#include <QLabel>

using platform::ECError;
using platform::ECMeetingMember;

namespace {
// One identifier for every member cell, so dequeueReusableCellWithIdentifier can hand an existing
// cell back; the kick button is built only together with a new cell.
const QString kMemberCell = QStringLiteral("chatroom_cellid");
} // namespace

RoomMemberViewController::RoomMemberViewController(const QString& roomNo, const QList<ECMeetingMember>& members,
                                                   QObject* parent)
    : CDBaseVC(parent), m_curRoomNo(roomNo), m_chatMemberArray(members) {
    setObjectName(QStringLiteral("RoomMemberViewController"));
}

void RoomMemberViewController::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    setNavTitle(QStringLiteral("成员管理"));
    setTitle(QStringLiteral("成员管理"));
    QPalette pal = view()->palette();
    pal.setColor(QPalette::Window, QColor::fromRgbF(0.93, 0.93, 0.93));
    view()->setPalette(pal);

    // The hint is placed by fixed geometry, outside the grid layout that sizes the table to the
    // whole view.
    auto* hint = new QLabel(QStringLiteral("可将指定成员踢出房间"), view());
    hint->setGeometry(20, 35, 200, 20);
    hint->setStyleSheet(QStringLiteral("color:gray;background:transparent;"));
    auto* grid = new QGridLayout(view());
    grid->setContentsMargins(0, 0, 0, 0);
    m_memberTable = new platform::TableView(view());
    m_memberTable->setObjectName(QStringLiteral("memberTable"));
    m_memberTable->setSeparatorStyle(platform::TableView::SeparatorStyle::SingleLine);
    m_memberTable->setTableFooterView(new QWidget);
    // This screen is both data source and delegate; every row comes from m_chatMemberArray.
    m_memberTable->setDataSource(this);
    m_memberTable->setDelegate(this);
    grid->addWidget(m_memberTable, 0, 0);
}

platform::TableView* RoomMemberViewController::memberTable() const {
    return m_memberTable;
}

// One row per member; the section is ignored, so every section asked reports the whole list.
int RoomMemberViewController::numberOfRowsInSection(platform::TableView*, int) {
    return int(m_chatMemberArray.size());
}

qreal RoomMemberViewController::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) {
    return 44;
}

platform::TableViewCell* RoomMemberViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                         const platform::IndexPath& indexPath) {
    platform::TableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(kMemberCell);
    if (!cell) {
        cell = new platform::TableViewCell(platform::TableViewCell::CellStyle::Value1, kMemberCell);
        cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
        auto* kick = new platform::Button(cell->contentView());
        kick->setObjectName(QStringLiteral("kickOff"));
        kick->setGeometry(240, 8, 60, 28);
        kick->setTitle(QStringLiteral("踢出"));
        kick->setTitleColor(QColor(21, 126, 251));
        kick->setBorder(QColor(21, 126, 251), 1);
        kick->setCornerRadius(5);
        // On the press itself; the row is read then, so a reused cell acts for the member it shows.
        connect(kick, &platform::Button::pressed, this, [this, cell] {
            // When the table is gone, or it gives no index path for the cell, the press removes
            // nobody.
            if (const auto indexPath = m_memberTable ? m_memberTable->indexPathForCell(cell) : std::nullopt)
                kickOff(indexPath->row);
        });
    }
    // QList::value yields a default member for a row out of range, so a stale index path shows an
    // empty account instead of reading past the list.
    cell->textLabel()->setText(m_chatMemberArray.value(indexPath.row).account.account);
    return cell;
}

void RoomMemberViewController::kickOff(int row) {
    // A row outside the list does nothing; with 3 members, row 3 is ignored.
    if (row < 0 || row >= m_chatMemberArray.size())
        return;
    // A copy, so the answer still names this member after the list has shrunk or been reordered.
    const ECMeetingMember member = m_chatMemberArray.at(row);
    rooms::beginWait(this);
    // The QPointer goes null if the screen is destroyed before the answer; the callback then only
    // closes its wait.
    QPointer<RoomMemberViewController> screen(this);
    rooms::manager().removeMemberFromMultMeetingByMeetingType(rooms::kVoiceRoom, m_curRoomNo, member.account,
                                                              [screen, member](const ECError& error) {
                                                                  if (!screen)
                                                                      return rooms::endWait();
                                                                  screen->removalDone(member, error);
                                                              });
}

void RoomMemberViewController::removalDone(const ECMeetingMember& member, const ECError& error) {
    // On failure the wait is closed and the error text is toasted; the list stays as it was.
    if (!error.isSuccess()) {
        rooms::endWait();
        return rooms::showToast(rooms::failureText(error));
    }
    // Matching by account rather than by the pressed row keeps overlapping removals right: kick
    // rows 0 and 1 back to back, and once row 0's answer removes it, row 1's member sits at index
    // 0 and is still found there.
    const auto found = std::find_if(m_chatMemberArray.cbegin(), m_chatMemberArray.cend(),
                                    [&](const ECMeetingMember& m) { return m.account == member.account; });
    // Not in the list any more, e.g. the same member kicked twice with the first answer already
    // applied: only the wait is closed.
    if (found == m_chatMemberArray.cend())
        return rooms::endWait();
    // Removing the room's creator, the user, ends the room; the wait stays up for it.
    if (member.role == 1 && !member.account.account.isEmpty() && member.account.account == rooms::currentAccount())
        return dismissChatroom();
    rooms::endWait();
    // The iterator's distance from cbegin is the index to remove.
    m_chatMemberArray.removeAt(found - m_chatMemberArray.cbegin());
    reloadTable();
}

void RoomMemberViewController::dismissChatroom() {
    QPointer<RoomMemberViewController> screen(this);
    rooms::manager().deleteMultMeetingByMeetingType(rooms::kVoiceRoom, m_curRoomNo, [screen](const ECError& error) {
        // Closed before the screen check, so the wait opened for the removal ends even when the
        // screen is gone.
        rooms::endWait();
        if (!screen)
            return;
        if (!error.isSuccess())
            return rooms::showToast(rooms::failureText(error));
        platform::NavigationController* nav = screen->navigationController();
        // Index 1 is the screen just above the root; with one screen or none on the stack nothing
        // is popped.
        if (nav && nav->viewControllers().size() > 1)
            nav->popToViewController(nav->viewControllers().at(1), true);
    });
}

void RoomMemberViewController::reloadTable() {
    // Does nothing before viewDidLoad has built the table or after it is destroyed.
    if (m_memberTable)
        m_memberTable->reloadData();
}
