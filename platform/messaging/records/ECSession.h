#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

namespace platform {

// One conversation of the session list: its last message's time (ms since 1970), body kind and preview,
// and its unread count. The group-notice entry uses type 100.
struct ECSession {
    static constexpr int GroupNoticeType = 100;

    QString sessionId;
    qint64 dateTime = 0;
    int type = 0;
    QString text;
    qint64 unreadCount = 0;
    int sumCount = 0;
};

// The session cache hands out shared entries, so a change made by one holder is seen by all.
using ECSessionPtr = std::shared_ptr<ECSession>;

} // namespace platform
