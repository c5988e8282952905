/*
 * Receives the messaging client's callbacks and turns them into stored records, settings and
 * notifications. Incoming messages and group notices are stored through DeviceDBHelper first. Only
 * a stored one is announced through NotificationCenter, sounds a tone and is acknowledged by
 * returning true. Connection, network and version callbacks update DemoGlobalClass or post events
 * for the screens. m_sessionId, the open conversation, goes to the store with each message and
 * decides whether its tone plays; m_offlineCount, set by onOfflineMessageCount, decides whether
 * onGetOfflineMessage announces history.
 */
#include "chat/incoming/DeviceDelegateHelper.h"

#include "chat/ChatEvents.h"
#include "chat/emoji/EmojiConvertor.h"
#include "chat/road/DeviceChatHelper.h"
#include "chat/session/DeviceDBHelper.h"
#include "chat/settings/DemoGlobalClass.h"
#include "chat/store/IMMsgDBAccess.h"
#include "core/AppSettings.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/messaging/ECDevice.h"

#include <QDebug>
#include <QTimer>
#include <QUrl>
#include <QVariant>

#include <utility>

using platform::ECError;
using platform::ECMessage;
using platform::NotificationCenter;

namespace {

void post(const QString& name, const QVariant& object = QVariant()) {
    NotificationCenter::defaultCenter().post(name, object);
}

// Posted from the event loop, after the current callback has returned.
void postLater(const QString& name) {
    QTimer::singleShot(0, &DeviceDelegateHelper::sharedInstance(), [name] { post(name); });
}

} // namespace

DeviceDelegateHelper& DeviceDelegateHelper::sharedInstance() {
    static DeviceDelegateHelper* helper = new DeviceDelegateHelper; // lives as long as the process
    return *helper;
}

DeviceDelegateHelper::DeviceDelegateHelper() {
    // The sound needs no file in this build; see platform::SystemSound.
    m_receiveSound = platform::SystemSound::create(QStringLiteral("receive_msg"), QStringLiteral("caf"));
    // Unless told otherwise, the client finds the messaging service next to the application server.
    platform::ECDevice::sharedInstance().setServerBaseSource(
        [] { return AppSettings::instance().serverBase(); });
}

DeviceDelegateHelper::~DeviceDelegateHelper() {
    platform::SystemSound::dispose(m_receiveSound);
}

QString DeviceDelegateHelper::nowText() {
    return QString::number(platform::Clock::now().toMSecsSinceEpoch());
}

// --- connection ---------------------------------------------------------------------------------------

void DeviceDelegateHelper::onConnectState(platform::ECConnectState state, const ECError& error) {
    switch (state) {
    case platform::ECConnectState::Success:
        // Success and connecting get synthesized errors with codes 200 and 100, which listeners
        // read as connected and connecting; a failure passes the client's own error on.
        post(events::chatConnected(), QVariant::fromValue(ECError(200)));
        break;
    case platform::ECConnectState::Connecting:
        post(events::chatConnected(), QVariant::fromValue(ECError(100)));
        break;
    case platform::ECConnectState::Failed:
        post(events::chatConnected(), QVariant::fromValue(error));
        break;
    }
}

void DeviceDelegateHelper::onNetworkChanged(platform::ECNetworkType type) {
    // The type is kept as an int in the global settings and also sent with the event.
    DemoGlobalClass::sharedInstance().setNetType(int(type));
    post(events::chatNetworkChanged(), QVariant(int(type)));
}

void DeviceDelegateHelper::onServicePersonVersion(quint64 version) {
    DemoGlobalClass& global = DemoGlobalClass::sharedInstance();
    const quint64 stored = global.dataVersion();
    // Both versions zero means no profile has been set, so the user is asked for a name instead of
    // a fetch.
    if (stored == 0 && version == 0) {
        global.setIsNeedSetData(true);
        post(events::chatNeedInputName());
        return;
    }
    // Fetches only for a newer version: stored 3 with reported 5 fetches, while stored 5 with
    // reported 5 does nothing.
    if (stored >= version)
        return;
    platform::ECDevice::sharedInstance().getPersonInfo(
        [](const ECError& error, const platform::ECPersonInfo& info) {
            if (error.errorCode != 200)
                return; // kept as it was; the next version callback asks again
            DemoGlobalClass& settings = DemoGlobalClass::sharedInstance();
            // The stored version moves up only with a successful fetch, together with the profile
            // fields it came with.
            settings.setDataVersion(info.dataVersion);
            settings.setBirth(info.birth);
            settings.setNickName(info.nickName);
            settings.setSex(info.sex);
            settings.setSign(info.sign);
        });
}

void DeviceDelegateHelper::onSoftVersion(const QString& version, int mode) {
    // The comparison below goes character by character: "5.2" is above "5.1.6r", but "5.1.10" is
    // below it, since '1' sorts before '6'.
    qDebug().noquote() << QStringLiteral("SoftVersion=%1 mode=%2").arg(version).arg(mode);
    // A plain text comparison, as the service's version texts have always been compared.
    if (version > QLatin1String("5.1.6r"))
        DemoGlobalClass::sharedInstance().setIsNeedUpdate(true);
}

// --- messages -----------------------------------------------------------------------------------------

bool DeviceDelegateHelper::onReceiveMessage(const ECMessage& message) {
    // Online and desk messages take the same path; only offline ones are dated and sounded
    // differently.
    return receive(message, false);
}

bool DeviceDelegateHelper::onReceiveDeskMessage(const ECMessage& message) {
    return receive(message, false);
}

bool DeviceDelegateHelper::onReceiveOfflineMessage(const ECMessage& message) {
    return receive(message, true);
}

bool DeviceDelegateHelper::receive(const ECMessage& received, bool offline) {
    // Returns true so a message without a sender is acknowledged and not handed out again, though
    // nothing is stored.
    if (received.from.isEmpty())
        return true; // dropped on purpose
    ECMessage message = received;
    // Only text bodies are converted. SoftBank characters become standard emoji before storing, so
    // the store and the screens see the converted text.
    if (auto* text = message.bodyAs<platform::ECTextMessageBody>())
        text->text = EmojiConvertor::sharedInstance().convertEmojiSoftbankToUnicode(text->text);
    // An online message is dated by its arrival; an offline one keeps the time it was sent.
    if (offline) {
        if (message.timestamp.isEmpty())
            message.timestamp = nowText();
    } else if (!message.timestamp.isEmpty()) {
        message.timestamp = nowText();
    }
    // m_sessionId, the open conversation, is passed to the store with the message.
    if (!DeviceDBHelper::sharedInstance().addNewMessage(message, m_sessionId)) {
        // Neither shown nor acknowledged: the service hands it out again once the store works.
        if (!std::exchange(m_storeFailureLogged, true))
            qWarning("Chat: a received message could not be stored; it stays with the messaging service");
        return false;
    }
    // Cleared on success, so the std::exchange above logs only the first failure of each run of
    // failures.
    m_storeFailureLogged = false;
    // Offline messages get no tone each; onReceiveOfflineCompletion plays one for the whole batch.
    if (!offline)
        playRecMsgSound(message.sessionId);
    post(events::chatMessageChanged(), QVariant::fromValue(message));

    // After storing and announcing, a file body gets its display name from the last segment of the
    // remote path, and its download starts.
    if (auto* file = message.bodyAs<platform::ECFileMessageBody>()) {
        file->displayName = QUrl(file->remotePath).fileName();
        DeviceChatHelper::sharedInstance().downloadMediaMessage(message, nullptr);
    }
    return true;
}

void DeviceDelegateHelper::onOfflineMessageCount(quint64 count) {
    qDebug().noquote() << QStringLiteral("onOfflineMessageCount=%1").arg(count);
    m_offlineCount = count;
}

int DeviceDelegateHelper::onGetOfflineMessage() {
    // History is announced only when onOfflineMessageCount reported a non-zero count; postLater
    // lets the client's callback return first.
    if (m_offlineCount != 0)
        postLater(events::chatHaveHistoryMessage());
    return -1;
}

void DeviceDelegateHelper::onReceiveOfflineCompletion(bool isCompletion) {
    Q_UNUSED(isCompletion)
    postLater(events::chatHistoryMessageCompletion());
    playRecMsgSound(QString());
}

void DeviceDelegateHelper::playRecMsgSound(const QString& sessionId) {
    // A message for the conversation already open, matched by equal non-empty ids, gets no tone
    // but may still vibrate.
    const bool isOpen = !m_sessionId.isEmpty() && !sessionId.isEmpty() && m_sessionId == sessionId;
    // The group notice setting gates both the tone and the vibration.
    if (!IMMsgDBAccess::sharedInstance().isNoticeOfGroupId(sessionId))
        return;
    const DemoGlobalClass& settings = DemoGlobalClass::sharedInstance();
    if (settings.isMessageSound() && !isOpen)
        platform::SystemSound::play(m_receiveSound);
    if (settings.isMessageShake())
        platform::SystemSound::play(platform::SystemSound::Vibrate);
}

// --- group notices and the rest ------------------------------------------------------------------------

bool DeviceDelegateHelper::onReceiveGroupNoticeMessage(const platform::ECGroupNoticeMessage& received) {
    platform::ECGroupNoticeMessage notice = received;
    // Notices are dated by their arrival.
    notice.dateCreated = nowText();
    if (!DeviceDBHelper::sharedInstance().addNewGroupMessage(notice)) {
        // Like a message: neither shown nor acknowledged, so the service hands it out again.
        if (!std::exchange(m_storeFailureLogged, true))
            qWarning("Chat: a group notice could not be stored; it stays with the messaging service");
        return false;
    }
    const QString userName = DemoGlobalClass::sharedInstance().userName();
    // Removal concerns this user only when a user name is known and it is the removed member.
    const bool removedMe = notice.messageType == platform::ECGroupMessageType::RemoveMember &&
                           !userName.isEmpty() && notice.member == userName;
    // Dismissal, or this user's removal, deletes the group's messages only after the notice has
    // been stored.
    if (notice.messageType == platform::ECGroupMessageType::Dismiss || removedMe)
        DeviceDBHelper::sharedInstance().deleteAllMessageOfSession(notice.groupId);
    // An empty id is never the open conversation, so the tone depends only on the settings and the
    // notice check.
    playRecMsgSound(QString());
    post(events::chatReceivedGroupNotice(), QVariant::fromValue(notice));
    return true;
}

void DeviceDelegateHelper::onRecordingAmplitude(double amplitude) {
    // Passed on unchanged to whatever listens for the recording level.
    post(events::chatRecordingAmplitude(), QVariant(amplitude));
}
