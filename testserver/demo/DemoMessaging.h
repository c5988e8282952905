#pragma once

#include <QString>
#include <QtGlobal>

namespace testserver::demo {

class DemoState;

// The demo's messaging service: the chat accounts of the demo state sign in with the application key and
// token of the build (or MDV_IM_APP_KEY / MDV_IM_APP_TOKEN), and MDV_IM_DESK_ACCOUNT names the desk.
class DemoMessaging {
public:
    // The demo's doctor: answers every message sent to him.
    static QString doctorAccount();
    // Starts the service on 127.0.0.1:port for the life of the program; false when it cannot listen.
    static bool start(DemoState& state, quint16 port);
};

} // namespace testserver::demo
