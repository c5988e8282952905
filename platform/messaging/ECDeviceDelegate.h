#pragma once

#include "platform/messaging/records/ECRecords.h"

#include <QString>
#include <QtGlobal>

namespace platform {

enum class ECConnectState : int {
    Success = 0,
    Connecting = 1,
    Failed = 2,
};

enum class ECNetworkType : int {
    None = 0,
    Wifi = 1,
    Mobile = 2,
    Lan = 3,
};

// What the messaging client tells its delegate. Every callback comes on the main thread, from the event
// loop, never from inside a call into the client. Each has a default that does nothing.
class ECDeviceDelegate {
public:
    virtual ~ECDeviceDelegate() = default;

    // Failed carries the reason; Success and Connecting carry a plain success record.
    virtual void onConnectState(ECConnectState state, const ECError& error) {}
    virtual void onNetworkChanged(ECNetworkType type) {}
    // The version of the signed-in person's info on the service.
    virtual void onServicePersonVersion(quint64 version) {}
    virtual void onSoftVersion(const QString& version, int mode) {}

    // The message callbacks answer whether the message is kept (stored, or dropped on purpose). Only a kept
    // message is acknowledged; one that is not stays with the service, which hands it out again at the
    // next connection.
    virtual bool onReceiveMessage(const ECMessage& message) { return true; }
    // A message of the customer-service desk account.
    virtual bool onReceiveDeskMessage(const ECMessage& message) { return true; }

    // Offline delivery at login, in this order: the count; when it is not 0 the question how many are
    // wanted (-1: all, the client's default; n: the newest n, the older ones are dropped), then each
    // message and the end of the delivery.
    virtual void onOfflineMessageCount(quint64 count) {}
    virtual int onGetOfflineMessage() { return -1; }
    virtual bool onReceiveOfflineMessage(const ECMessage& message) { return true; }
    virtual void onReceiveOfflineCompletion(bool isCompletion) {}

    // Answers whether the notice is kept; like a message, one not kept is not acknowledged and comes again.
    virtual bool onReceiveGroupNoticeMessage(const ECGroupNoticeMessage& notice) { return true; }
    virtual void onRecordingAmplitude(double amplitude) {}
};

} // namespace platform
