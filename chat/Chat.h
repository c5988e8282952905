#pragma once

// What the chat offers the rest of the application: the per-user chat store, the session cache that the
// login opens, the messaging client's delegate that the login installs, and the session record.
#include "chat/incoming/DeviceDelegateHelper.h"
#include "chat/session/DeviceDBHelper.h"
#include "chat/store/IMMsgDBAccess.h"
#include "platform/messaging/records/ECSession.h"
