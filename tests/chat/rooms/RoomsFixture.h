/*
 * Shared setup and helpers for the voice-room test suites. Free functions seed the messaging
 * client's room manager and read its members, alerts and bar titles, and RoomsFixture adds
 * per-case setup on top of ScreenFixture. The calls must come in order: startSuite once, then
 * startCase before each case. startCase resets the manager, signs in as kSelf and clears list.
 * openList must run before rowTexts or tapRow, because both dereference list without checking it.
 * endCase resets the manager again, so each case starts from the reset state no matter what the
 * previous case left behind.
 */
#pragma once

// The voice-room screens on a navigation stack over a plain root, against the messaging client's in-memory
// room manager, signed in to the chat as kSelf.
#include "chat/Chat.h"
#include "chat/rooms/ChatRoomViewController.h"
#include "chat/rooms/RoomListViewController.h"
#include "chat/settings/DemoGlobalClass.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/NavigationItem.h"
#include "platform/NavigationController.h"
#include "platform/ProgressHUD.h"
#include "platform/Window.h"
#include "platform/messaging/ECMeetingManager.h"
#include "platform/widgets/TableView.h"
#include "platform/widgets/TableViewCell.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/platform/Ui.h"

#include <QLabel>
#include <QtTest>

namespace roomstest {

using platform::ECAccountInfo;
using platform::ECError;
using platform::ECMeetingManager;
using platform::ECMeetingMember;
using platform::ECMeetingRoom;
using testsupport::Ui;

// The single signed-in account: startCase gives it to the manager as its account and to the demo
// settings as the user name, and tests look for it among room members.
inline const QString kSelf = QStringLiteral("8001000100010001");

inline ECMeetingManager& manager() {
    return ECMeetingManager::sharedInstance();
}

// Role defaults to 0 and the VoIP flag to true; the room tests seed a room's creator with role 1.
inline ECMeetingMember member(const QString& account, int role = 0, bool voip = true) {
    return ECMeetingMember{ECAccountInfo{account, voip}, role};
}

// A room in the manager; its count comes from the members.
inline ECMeetingRoom seedRoom(const QString& roomNo, const QString& name, const QString& creator, int square = 30,
                              const QString& password = QString(), const QList<ECMeetingMember>& members = {}) {
    // Only these four fields are set here; the password and the member list go to addRoom as
    // separate arguments.
    ECMeetingRoom room;
    room.roomNo = roomNo;
    room.roomName = name;
    room.creator = creator;
    room.square = square;
    manager().addRoom(room, password, members);
    return room;
}

// Accounts come back in the manager's member order; a room with no members gives an empty list.
inline QStringList memberAccounts(const QString& roomNo) {
    QStringList accounts;
    for (const ECMeetingMember& m : manager().members(roomNo))
        accounts << m.account.account;
    return accounts;
}

// Returns the first open alert whose title matches exactly, or nullptr, so callers check the
// result before using it.
inline platform::AlertView* alertTitled(const QString& title) {
    for (platform::AlertView* alert : Ui::alerts()) {
        if (alert->title() == title)
            return alert;
    }
    return nullptr;
}

// Gives an empty string when the bar item is missing or is not a platform::Button, because
// qobject_cast then yields null.
inline QString barTitle(platform::ViewController* screen, bool left) {
    auto* button = qobject_cast<platform::Button*>(left ? screen->navigationItem()->leftBarItem()
                                                        : screen->navigationItem()->rightBarItem());
    return button ? button->currentTitle() : QString();
}

class RoomsFixture : public testsupport::ScreenFixture {
public:
    // Null at the start of every case; only openList sets it.
    RoomListViewController* list = nullptr;

    void startSuite() {
        // QVERIFY returns from this function on failure, so the chat screens are not registered if
        // the base suite failed to start.
        QVERIFY(ScreenFixture::startSuite());
        registerChatScreens();
    }

    void startCase() {
        ScreenFixture::startCase();
        // The reset comes before setAccount, so the account chosen here is the one the case runs
        // with.
        manager().reset();
        manager().setAccount(kSelf);
        DemoGlobalClass::sharedInstance().setUserName(kSelf);
        list = nullptr;
    }

    void endCase() {
        ScreenFixture::endCase();
        manager().reset();
    }

    // The list pushed over a plain root, its first listing answered.
    void openList() {
        list = new RoomListViewController;
        push(list);
        // Waits first for the list to be on top, then for the progress HUD to close, which marks
        // the end of the list's first request for rooms.
        QVERIFY(waitForTop(QStringLiteral("RoomListViewController")));
        QVERIFY(Ui::waitFor([] { return !Ui::progressShown(); }));
    }

    ChatRoomViewController* room() const { return qobject_cast<ChatRoomViewController*>(top()); }

    QStringList rowTexts(int row) const {
        // Reads section 0 only; with no cell at the row it returns an empty list, so comparisons
        // fail instead of dereferencing null.
        platform::TableViewCell* cell = list->roomListView()->cellForRowAtIndexPath({0, row});
        if (!cell)
            return {};
        QStringList texts;
        for (const char* name : {"roomName", "roomDetail"})
            texts << cell->contentView()->findChild<QLabel*>(QLatin1String(name))->text();
        // The third entry is "lock" when the roomLock label is visible and empty otherwise; a
        // seeded room with password "1234" gives {"晨练", "1人加入,由9876创建", "lock"}.
        texts << (cell->contentView()->findChild<QLabel*>(QStringLiteral("roomLock"))->isVisible() ? "lock" : "");
        return texts;
    }

    bool tapRow(int row) const {
        // Taps the cell at section 0 and returns Ui::tap's result; the cell may be null when the
        // row does not exist.
        return Ui::tap(list->roomListView()->cellForRowAtIndexPath({0, row}));
    }
};

} // namespace roomstest
