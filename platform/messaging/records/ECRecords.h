#pragma once

// Every record type of the messaging client in one include.
#include "platform/messaging/records/ECError.h"
#include "platform/messaging/records/ECGroup.h"
#include "platform/messaging/records/ECGroupNoticeMessage.h"
#include "platform/messaging/records/ECMessage.h"
#include "platform/messaging/records/ECPersonInfo.h"
#include "platform/messaging/records/ECSession.h"
