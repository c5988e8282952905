#pragma once

#include "core/CDBaseVC.h"
#include "platform/messaging/records/ECMeetingRecords.h"
#include "platform/widgets/TableViewDataSource.h"
#include "platform/widgets/TableViewDelegate.h"

#include <QList>
#include <QPointer>

namespace platform {
class RefreshControl;
class TableView;
} // namespace platform

// "语音群聊列表": the voice rooms the messaging client knows, listed each time the screen comes into view.
// A tap joins a room (asking for its password where it has one); the user's own room offers joining,
// dissolving and managing without joining; the bar button opens the creation form.
class RoomListViewController : public CDBaseVC,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate {
    Q_OBJECT
public:
    explicit RoomListViewController(QObject* parent = nullptr);

    void getMultiVoiceMeetingRoomFromService();
    void viewRefresh();
    void startCharRoom();
    void showIpuntPassWord();
    void joinChatroomInRoomWithSelectRoom(const platform::ECMeetingRoom& room, const QString& password, bool isJoin);
    // Back to the root of the navigation stack.
    void navigationBack() override;

    // The name shown for a room: its own, else the number's last four characters before "房间".
    static QString displayName(const platform::ECMeetingRoom& room);
    // "<n>人加入[(已满)],由<creator's last four>创建".
    static QString detailText(const platform::ECMeetingRoom& room);

    QList<platform::ECMeetingRoom> chatroomsArray() const { return m_chatroomsArray; }
    platform::TableView* roomListView() const;
    QWidget* noneView() const { return m_noneView; }
    platform::RefreshControl* refreshView() const;

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    bool isOwnRoom(const platform::ECMeetingRoom& room) const;
    void showOwnerChoices();
    void dissolveSelectedRoom();
    // Joins the selected room, asking for its password first when it has one.
    void joinSelectedRoom();

    QList<platform::ECMeetingRoom> m_chatroomsArray;
    platform::ECMeetingRoom m_curSelectRoom;
    QPointer<platform::TableView> m_roomListView;
    QPointer<QWidget> m_noneView;
    QPointer<platform::RefreshControl> m_refreshView;
};
