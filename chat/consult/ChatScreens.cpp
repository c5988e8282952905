/*
 * Links the chat's screen classes to the core's screen registry by name, and opens a conversation
 * on a navigation stack. registerChatScreens stores four factories, each with a title and a flag.
 * The two conversation screens are built for the patient in the ScreenContext, and the other two
 * take no context. startChat builds "ChatViewController" through that registry, so the
 * registration has to run first.
 */
#include "chat/Chat.h"

#include "chat/consult/SessionViewController.h"
#include "chat/message/MDVMessageViewController.h"
#include "chat/rooms/RoomListViewController.h"
#include "chat/screen/ChatViewController.h"
#include "core/ScreenRegistry.h"
#include "platform/NavigationController.h"

void registerChatScreens() {
    // The conversations act for the patient they are opened for: the account's side shows its picture.
    ScreenRegistry::registerScreen(QStringLiteral("SessionViewController"),
                                   {QStringLiteral("我要咨询"), false,
                                    [](const ScreenContext& c) { return new SessionViewController(c.patient); }});
    ScreenRegistry::registerScreen(QStringLiteral("ChatViewController"),
                                   {QStringLiteral("聊天"), false,
                                    [](const ScreenContext& c) { return new ChatViewController(c.patient); }});
    ScreenRegistry::registerScreen(QStringLiteral("RoomListViewController"),
                                   {QStringLiteral("语音群聊列表"), false, [] { return new RoomListViewController; }});
    ScreenRegistry::registerScreen(QStringLiteral("MDVMessageViewController"),
                                   {QStringLiteral("短消息"), false, [] { return new MDVMessageViewController; }});
}

platform::ViewController* startChat(platform::ViewController* from, const Patient& patient, const QString& sessionId,
                                    const Contacts& contact) {
    // The caller may pass the navigation controller itself, or a screen that sits on one; a null
    // `from` falls through to the null check.
    platform::NavigationController* navigation = qobject_cast<platform::NavigationController*>(from);
    if (!navigation && from)
        navigation = from->navigationController();
    // Without a stack or a session id, nothing is built or pushed, and the caller gets nullptr.
    if (!navigation || sessionId.isEmpty())
        return nullptr;
    platform::ViewController* screen = ScreenRegistry::create(QStringLiteral("ChatViewController"), patient);
    // The session and the peer's record are handed over only when the created screen is a
    // ChatSessionScreen.
    if (auto* chat = dynamic_cast<ChatSessionScreen*>(screen))
        chat->setSession(sessionId, contact);
    navigation->pushViewController(screen, true);
    return screen;
}
