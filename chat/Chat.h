#pragma once

// What the chat offers the rest of the application: the per-user chat store, the session cache that the
// login opens, and the session record.
#include "chat/session/DeviceDBHelper.h"
#include "chat/store/IMMsgDBAccess.h"
#include "platform/messaging/records/ECSession.h"
