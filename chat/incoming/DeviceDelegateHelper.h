#pragma once

#include "platform/SystemSound.h"
#include "platform/messaging/ECDeviceDelegate.h"

#include <QObject>
#include <QString>

// The messaging client's one delegate: stores every received and offline message and group notice in the
// chat store (a message or notice the store cannot take is not kept, so the client leaves it with the service),
// starts the download of attachments, plays the receive sound and vibration as the chat settings allow,
// and passes the connection state and chat events on as named notifications. The login installs the
// shared instance as the client's delegate; it lives as long as the process.
class DeviceDelegateHelper : public QObject, public platform::ECDeviceDelegate {
    Q_OBJECT
public:
    static DeviceDelegateHelper& sharedInstance();

    // The session of the chat screen on show; empty when none.
    QString sessionId() const { return m_sessionId; }
    void setSessionId(const QString& sessionId) { m_sessionId = sessionId; }
    quint64 offlineCount() const { return m_offlineCount; }

    // Plays the receive sound (unless the session is the one on show) and the vibration, as the chat
    // settings allow, when the session's notices are on.
    void playRecMsgSound(const QString& sessionId);

    void onConnectState(platform::ECConnectState state, const platform::ECError& error) override;
    void onNetworkChanged(platform::ECNetworkType type) override;
    void onServicePersonVersion(quint64 version) override;
    void onSoftVersion(const QString& version, int mode) override;
    bool onReceiveMessage(const platform::ECMessage& message) override;
    bool onReceiveDeskMessage(const platform::ECMessage& message) override;
    void onOfflineMessageCount(quint64 count) override;
    int onGetOfflineMessage() override;
    bool onReceiveOfflineMessage(const platform::ECMessage& message) override;
    void onReceiveOfflineCompletion(bool isCompletion) override;
    bool onReceiveGroupNoticeMessage(const platform::ECGroupNoticeMessage& notice) override;
    void onRecordingAmplitude(double amplitude) override;

private:
    DeviceDelegateHelper();
    ~DeviceDelegateHelper() override;

    bool receive(const platform::ECMessage& message, bool offline);
    static QString nowText();

    QString m_sessionId;
    quint64 m_offlineCount = 0;
    bool m_storeFailureLogged = false; // once per spell of failures, not once per delivery
    platform::SystemSound::SoundId m_receiveSound = 0;
};
