#pragma once

#include "core/CDBaseVC.h"
#include "platform/messaging/records/ECMeetingRecords.h"
#include "platform/widgets/TableViewDataSource.h"
#include "platform/widgets/TableViewDelegate.h"

#include <QList>
#include <QPointer>

namespace platform {
struct ECError;
class TableView;
} // namespace platform

// "成员管理": the members of a voice room other than the user, each with a "踢出" button that removes the
// member from the room. Each removal's answer acts on the member it was for, whatever else changed meanwhile.
class RoomMemberViewController : public CDBaseVC,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate {
    Q_OBJECT
public:
    RoomMemberViewController(const QString& roomNo, const QList<platform::ECMeetingMember>& members,
                             QObject* parent = nullptr);

    // Removes the member of that row from the room.
    void kickOff(int row);
    void dismissChatroom();
    void reloadTable();

    QList<platform::ECMeetingMember> chatMemberArray() const { return m_chatMemberArray; }
    platform::TableView* memberTable() const;

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void removalDone(const platform::ECMeetingMember& member, const platform::ECError& error);

    QString m_curRoomNo;
    QList<platform::ECMeetingMember> m_chatMemberArray;
    QPointer<platform::TableView> m_memberTable;
};
