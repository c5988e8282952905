#include "chat/Chat.h"

#include "chat/consult/SessionViewController.h"
#include "chat/message/MDVMessageViewController.h"
#include "chat/rooms/RoomListViewController.h"
#include "chat/screen/ChatViewController.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "platform/NavigationController.h"

void registerChatScreens() {
    ScreenRegistry::registerScreen(QStringLiteral("SessionViewController"),
                                   {QStringLiteral("我要咨询"), false, [] { return new SessionViewController; }});
    // The account's side of a conversation shows the picture of the person the application shows.
    ScreenRegistry::registerScreen(
        QStringLiteral("ChatViewController"),
        {QStringLiteral("聊天"), false,
         [] { return new ChatViewController(Session::current().shownPatient().pictureUrl); }});
    ScreenRegistry::registerScreen(QStringLiteral("RoomListViewController"),
                                   {QStringLiteral("语音群聊列表"), false, [] { return new RoomListViewController; }});
    ScreenRegistry::registerScreen(QStringLiteral("MDVMessageViewController"),
                                   {QStringLiteral("短消息"), false, [] { return new MDVMessageViewController; }});
}

platform::ViewController* startChat(platform::ViewController* from, const QString& sessionId,
                                    const Contacts& contact) {
    platform::NavigationController* navigation = qobject_cast<platform::NavigationController*>(from);
    if (!navigation && from)
        navigation = from->navigationController();
    if (!navigation || sessionId.isEmpty())
        return nullptr;
    platform::ViewController* screen = ScreenRegistry::create(QStringLiteral("ChatViewController"));
    if (auto* chat = dynamic_cast<ChatSessionScreen*>(screen))
        chat->setSession(sessionId, contact);
    navigation->pushViewController(screen, true);
    return screen;
}
