#pragma once

// What the chat offers the rest of the application: starting the chat after a login, the per-user chat
// store, the session cache, the messaging client's delegate, and the session record.
#include "chat/incoming/DeviceDelegateHelper.h"
#include "chat/session/DeviceDBHelper.h"
#include "chat/start/ChatStart.h"
#include "chat/store/IMMsgDBAccess.h"
#include "platform/messaging/records/ECSession.h"
