#include "chat/Chat.h"

#include "chat/consult/SessionViewController.h"
#include "core/CDBaseVC.h"
#include "core/ScreenRegistry.h"
#include "platform/NavigationController.h"

void registerChatScreens() {
    ScreenRegistry::registerScreen(QStringLiteral("SessionViewController"),
                                   {QStringLiteral("我要咨询"), false, [] { return new SessionViewController; }});
    if (!ScreenRegistry::has(QStringLiteral("ChatViewController")))
        ScreenRegistry::registerScreen(QStringLiteral("ChatViewController"), {QStringLiteral("聊天"), false, {}});
}

void startChat(platform::ViewController* from, const QString& sessionId, const Contacts& contact) {
    platform::NavigationController* navigation = from ? from->navigationController() : nullptr;
    if (!navigation)
        return;
    platform::ViewController* screen = ScreenRegistry::create(QStringLiteral("ChatViewController"));
    if (auto* chat = dynamic_cast<ChatSessionScreen*>(screen)) {
        chat->setSession(sessionId, contact);
    } else if (auto* plain = qobject_cast<CDBaseVC*>(screen)) {
        // Until the chat screen is built: a plain screen titled with the peer.
        const QString title = contact.userName.isEmpty() ? sessionId : contact.userName;
        plain->setNavTitle(title);
        plain->setTitle(title);
    }
    navigation->pushViewController(screen, true);
}
