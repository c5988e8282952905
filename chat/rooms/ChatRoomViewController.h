#pragma once

#include "core/CDBaseVC.h"
#include "platform/messaging/records/ECMeetingRecords.h"

#include <QList>
#include <QPointer>

class QLabel;
class QTimer;

namespace platform {
class Button;
struct ECError;
} // namespace platform

// One voice room: creates or joins it through the messaging client, shows its state and members, animates
// the bars and the level meter, mutes the microphone, switches loudspeaker and earpiece and leaves. The
// creator's menu invites, manages members and dissolves. Room notices of the client keep the members and
// close the screen when the room goes.
class ChatRoomViewController : public CDBaseVC {
    Q_OBJECT
public:
    static constexpr int kBarCount = 24;

    explicit ChatRoomViewController(QObject* parent = nullptr);
    ~ChatRoomViewController() override;

    // The screen to go back to when the user leaves (the list); not owned.
    void setBackView(platform::ViewController* screen) { m_backView = screen; }
    void setCurChatroomId(const QString& roomNo) { m_curChatroomId = roomNo; }
    QString curChatroomId() const { return m_curChatroomId; }
    void setRoomname(const QString& name);
    QString roomname() const { return m_roomname; }
    void setIsCreator(bool creator) { m_isCreator = creator; }
    bool isCreator() const { return m_isCreator; }
    void setIsJoin(bool join) { m_isJoin = join; }
    bool isJoin() const { return m_isJoin; }

    void createChatroomWithChatroomName(const QString& name, const QString& password, int square,
                                        const QString& keywords, bool isAutoClose, int voiceMod, bool autoDelete,
                                        bool isAutoJoin);
    void joinChatroomInRoom(const QString& roomNo, const QString& password);

    void querymeetingmember();
    void reloadMembersData();
    void management();
    void clearView();
    void menuListBtnClicked(int tag);
    void addMember(bool byPhone);
    void kickOff();
    void dissolve();
    void muteMic();
    // Without a sender no bar button changes.
    void loudSperker(platform::Button* sender);
    void playAmplitude();
    void stopAmplitude();
    void showAmplitude();
    void updateAnimationBox();
    void showExitAlert();
    void exitCurChatroom();
    void backToView();
    void onReceiveChatroomMsg(const platform::ECMeetingNotice& notice);

    QList<platform::ECMeetingMember> membersArray() const { return m_membersArray; }
    QString statusText() const;
    QString tipsText() const;
    // How many level-meter dots are lit.
    int litDots() const;
    QWidget* menuView() const { return m_menuView; }
    QWidget* membersListView() const { return m_membersListView; }
    bool isMute() const { return m_isMute; }
    bool isLoud() const { return m_isLoud; }
    bool isCreatorExit() const { return m_isCreatorExit; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void showBarButtons();
    void setStatus(const QString& text);
    // The end of a create (creating) or join request.
    void roomRequestDone(bool creating, const platform::ECError& error, const QString& answeredNo,
                         const QString& askedNo);
    void dissolveDone(const platform::ECError& error);
    void alertThenLeave(const QString& title, const QString& message);
    void notify(const QString& title, const QString& message);
    void buildAnimation(QWidget* parent);
    void buildAmplitude(QWidget* parent);

    QPointer<platform::ViewController> m_backView;
    QString m_curChatroomId;
    QString m_roomname;
    bool m_isCreator = false;
    bool m_isJoin = false;
    bool m_leftExits = false; // the left bar button leaves the room ("退出") rather than the screen ("返回")
    QList<platform::ECMeetingMember> m_membersArray;
    QPointer<QWidget> m_menuView;
    QTimer* m_timer = nullptr;
    QTimer* m_animationBoxTimer = nullptr;
    QPointer<QLabel> m_statusView;
    QPointer<QWidget> m_membersListView;
    QPointer<QLabel> m_tipsLabel;
    QPointer<QWidget> m_amplitudeView;
    QPointer<QWidget> m_animBackview;
    QList<QWidget*> m_litDots;
    bool m_isMute = false;
    bool m_isLoud = true;
    bool m_isCreatorExit = false;
};
