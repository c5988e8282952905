#include "chat/Chat.h"

#include "chat/store/IMMsgDBAccess.h"

int unreadChatMessageCount() {
    // Summed in 32 bits, wrapping as the phone's int does rather than overflowing.
    quint32 sum = 0;
    for (const platform::ECSession& session : IMMsgDBAccess::sharedInstance().loadAllSessions())
        sum += quint32(qint32(session.unreadCount));
    return qint32(sum);
}
