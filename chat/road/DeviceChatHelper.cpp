/*
 * Sends chat messages through the messaging client and downloads their attachments, keeping the
 * chat store in step at each stage. A send fills in user data, time, a provisional id, the sender
 * and the sending state, stores the message, and hands it to the client. It then moves the stored
 * row to the id the message now carries. The client's completion writes the final state, plays the
 * sound or shows an alert, and posts the send notification. A download fixes the local path first.
 * Its completion stores the path and status, then runs the caller's completion, then posts the
 * download notification.
 */
#include "chat/road/DeviceChatHelper.h"

#include "chat/ChatEvents.h"
#include "chat/emoji/EmojiConvertor.h"
#include "chat/session/DeviceDBHelper.h"
#include "chat/settings/DemoGlobalClass.h"
#include "chat/store/IMMsgDBAccess.h"
#include "platform/AlertView.h"
#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/NotificationCenter.h"
#include "platform/SystemSound.h"
#include "platform/messaging/ECDevice.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>
#include <QUuid>
#include <QVariant>

using platform::ECError;
using platform::ECFileMessageBody;
using platform::ECMessage;
using platform::ECTextMessageBody;

namespace {

// The first two codes give the same muted alert in sendCompleted; the third shows the error's own
// description instead of a fixed text.
constexpr int kMutedCode = 580010;
constexpr int kMutedCodeAlso = 560073;
constexpr int kRefusedWithReason = 170001;

// Gives milliseconds since the epoch as decimal text; a clock 1500 ms past the epoch gives "1500".
// resendMessage reads this text back with toLongLong.
QString nowText() {
    return QString::number(platform::Clock::now().toMSecsSinceEpoch());
}

void showAlert(const QString& message) {
    auto* alert = new platform::AlertView(QString(), message, QStringLiteral("确定"));
    alert->show();
}

void postCompletion(const QString& name, const ECError& error, const ECMessage& message) {
    platform::NotificationCenter::defaultCenter().post(
        name, QVariant(),
        QVariantMap{{QStringLiteral("kerrorkey"), QVariant::fromValue(error)},
                    {QStringLiteral("kmessagekey"), QVariant::fromValue(message)}});
}

} // namespace

QString DeviceChatHelper::userData() {
    return QStringLiteral("sarvimtel");
}

DeviceChatHelper& DeviceChatHelper::sharedInstance() {
    static DeviceChatHelper helper;
    return helper;
}

DeviceChatHelper::DeviceChatHelper()
    : m_sendSound(platform::SystemSound::create(QStringLiteral("sendmsgsuc"), QStringLiteral("caf"))) {}

ECMessage DeviceChatHelper::sendTextMessage(const QString& text, const QString& to) {
    const QString converted = EmojiConvertor::sharedInstance().convertEmojiSoftbankToUnicode(text);
    return sendAndStore(ECMessage(to, std::make_shared<ECTextMessageBody>(converted)));
}

ECMessage DeviceChatHelper::sendMediaMessage(std::shared_ptr<ECFileMessageBody> body, const QString& to) {
    if (!body)
        return ECMessage();
    return sendAndStore(ECMessage(to, std::move(body)));
}

// Stored before it goes: a message the store cannot keep is not sent at all and shows as failed, so
// nothing appears as sent that the history will not have.
ECMessage DeviceChatHelper::sendAndStore(ECMessage message) {
    // Every field is set before the store sees the message, so the stored row already has its
    // sender, time and sending state.
    message.userData = userData();
    message.timestamp = nowText();
    message.messageId = QUuid::createUuid().toString(QUuid::WithoutBraces); // until the client gives its own
    message.from = platform::ECDevice::sharedInstance().account();
    message.messageState = platform::ECMessageState::Sending;
    DeviceDBHelper& cache = DeviceDBHelper::sharedInstance();
    if (!cache.addNewMessage(message, message.sessionId)) {
        message.messageState = platform::ECMessageState::SendFail;
        return message;
    }
    // The id is read before transmit so that updateMessageId can still find the row stored under
    // it after the send has run.
    const QString provisionalId = message.messageId;
    transmit(message);
    if (message.bodyType() != platform::MessageBodyType::Text)
        qDebug().noquote() << QStringLiteral("DeviceChatHelper sendMediaMessage messageid=%1").arg(message.messageId);
    cache.updateMessageId(message, IMMsgDBAccess::getDateInt(message.timestamp), provisionalId);
    return message;
}

void DeviceChatHelper::resendMessage(ECMessage& message) {
    if (!IMMsgDBAccess::sharedInstance().isOpen()) {
        // The new id could not be kept: the message stays as it was, failed.
        DeviceDBHelper::sharedInstance().tellHistoryCannotBeKept();
        return;
    }
    // Text is converted again on a resend, so stored text that still holds SoftBank emoji goes out
    // as Unicode; other bodies are sent as they are.
    if (auto* text = message.bodyAs<ECTextMessageBody>())
        text->text = EmojiConvertor::sharedInstance().convertEmojiSoftbankToUnicode(text->text);
    message.timestamp = nowText();
    // Read before transmit, as in sendAndStore, so the store row under the old id receives the
    // message's current id and the new time.
    const QString oldId = message.messageId;
    transmit(message);
    DeviceDBHelper::sharedInstance().updateMessageId(message, message.timestamp.toLongLong(), oldId);
}

void DeviceChatHelper::transmit(ECMessage& message) {
    platform::ECDevice& device = platform::ECDevice::sharedInstance();
    auto done = [this](const ECError& error, const ECMessage& sent) { sendCompleted(error, sent); };
    if (message.to == DemoGlobalClass::deskAccount())
        device.sendToDeskMessage(message, this, done);
    else
        device.sendMessage(message, this, done);
}

void DeviceChatHelper::sendCompleted(const ECError& error, const ECMessage& message) {
    // Only success plays the sound. The stored state is written from the message whatever the
    // error, and the notification is posted only after that, so listeners that read the store see
    // the outcome.
    if (error.isSuccess())
        playSendMsgSound();
    else if (error.errorCode == kMutedCode || error.errorCode == kMutedCodeAlso)
        showAlert(QStringLiteral("您已被禁言"));
    else if (error.errorCode == kRefusedWithReason)
        showAlert(error.errorDescription);
    IMMsgDBAccess::sharedInstance().updateState(message.messageState, message.messageId, message.sessionId);
    postCompletion(events::chatSendMessageCompletion(), error, message);
}

void DeviceChatHelper::playSendMsgSound() {
    if (DemoGlobalClass::sharedInstance().isMessageSound())
        platform::SystemSound::play(m_sendSound);
}

QString DeviceChatHelper::attachmentsFolder() {
    const QString folder = QDir(platform::Folders::caches()).filePath(QStringLiteral("attachments"));
    platform::Folders::makePrivateFolder(folder);
    return folder;
}

QString DeviceChatHelper::downloadPath(const QString& displayName, const QString& messageId) {
    // The display name comes from the peer: it never chooses where the file goes, only its extension.
    const QString name = displayName.trimmed();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || messageId.isEmpty())
        return QString();
    // The extension is kept only if it is 1 to 8 ASCII letters or digits. "report.PDF" keeps
    // ".PDF", and "a.tar.gz" keeps ".gz" because suffix takes what follows the last dot. "README"
    // and "clip.m p4" get no extension.
    static const QRegularExpression plainExtension(QStringLiteral("^[A-Za-z0-9]{1,8}$"));
    const QString extension = QFileInfo(name).suffix();
    // The stem is the 32 hex digits of the MD5 of the message id, so one message always maps to
    // the same file name whatever the peer called it.
    const QString stem = QString::fromLatin1(
        QCryptographicHash::hash(messageId.toUtf8(), QCryptographicHash::Md5).toHex());
    const QString fileName =
        plainExtension.match(extension).hasMatch() ? stem + QLatin1Char('.') + extension : stem;
    return QDir(attachmentsFolder()).filePath(fileName);
}

void DeviceChatHelper::downloadMediaMessage(const ECMessage& message, Completion completion) {
    // The path and status are set on this copy, and the copy is what the client and the completion
    // receive.
    ECMessage target = message;
    auto* body = target.bodyAs<ECFileMessageBody>();
    const QString path = body ? downloadPath(body->displayName, target.messageId) : QString();
    // On failure the local path is cleared and stored as empty text. The download status is stored
    // either way. Then the caller's completion runs, and then the notification is posted.
    auto finish = [completion](const ECError& error, const ECMessage& result) {
        ECMessage downloaded = result;
        if (auto* file = downloaded.bodyAs<ECFileMessageBody>()) {
            if (!error.isSuccess())
                file->localPath.clear();
            IMMsgDBAccess::sharedInstance().updateMessageLocalPath(
                downloaded.messageId, error.isSuccess() ? file->localPath : QStringLiteral(""),
                int(file->mediaDownloadStatus), downloaded.sessionId);
        }
        if (completion)
            completion(error, downloaded);
        postCompletion(events::chatDownloadMessageCompletion(), error, downloaded);
    };
    // A message without a file body has no path and goes to the client unchanged. Only a file body
    // whose name was refused stops here.
    if (body && path.isEmpty()) {
        qWarning().noquote() << "Chat: an attachment with the name" << body->displayName << "is refused";
        body->mediaDownloadStatus = platform::ECMediaDownloadStatus::Failure;
        // Like the client's own completions: later, never inside this call.
        QTimer::singleShot(0, qApp, [finish, target] {
            finish(ECError(platform::ECDevice::ErrorTransferFailed, QStringLiteral("refused file name")),
                   target);
        });
        return;
    }
    if (body)
        body->localPath = path;
    platform::ECDevice::sharedInstance().downloadMediaMessage(target, this, finish);
}

void DeviceChatHelper::setProgress(float progress, const ECMessage& message) {
    qDebug().noquote() << QStringLiteral(
                              "DeviceChatHelper setprogress %1,messageId=%2,from=%3,to=%4,session=%5")
                              .arg(progress, 0, 'f', 6)
                              .arg(message.messageId, message.from, message.to, message.sessionId);
}
