#include "chat/road/DeviceChatHelper.h"

#include "chat/store/IMMsgDBAccess.h"
#include "platform/Folders.h"
#include "platform/NotificationCenter.h"
#include "platform/messaging/ECDevice.h"

#include <QDebug>
#include <QDir>
#include <QVariant>

using platform::ECError;
using platform::ECFileMessageBody;
using platform::ECMessage;

DeviceChatHelper& DeviceChatHelper::sharedInstance() {
    static DeviceChatHelper helper;
    return helper;
}

QString DeviceChatHelper::downloadPath(const QString& displayName, const QString& messageId) {
    // The name comes from the sender; it must never reach outside the caches folder.
    QString name = displayName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.section(QLatin1Char('/'), -1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) {
        QString safeId = messageId;
        safeId.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
        name = QStringLiteral("attachment_") +
               (safeId.isEmpty() || safeId.startsWith(QLatin1Char('.')) ? QStringLiteral("file") : safeId);
    }
    return QDir(platform::Folders::caches()).filePath(name);
}

void DeviceChatHelper::downloadMediaMessage(const ECMessage& message, Completion completion) {
    ECMessage target = message;
    if (auto* body = target.bodyAs<ECFileMessageBody>())
        body->localPath = downloadPath(body->displayName, target.messageId);

    platform::ECDevice::sharedInstance().downloadMediaMessage(
        target, this, [completion](const ECError& error, const ECMessage& result) {
            ECMessage downloaded = result;
            auto* body = downloaded.bodyAs<ECFileMessageBody>();
            if (body) {
                if (!error.isSuccess())
                    body->localPath.clear();
                IMMsgDBAccess::sharedInstance().updateMessageLocalPath(
                    downloaded.messageId, error.isSuccess() ? body->localPath : QStringLiteral(""),
                    int(body->mediaDownloadStatus), downloaded.sessionId);
            }
            if (completion)
                completion(error, downloaded);
            platform::NotificationCenter::defaultCenter().post(
                QStringLiteral("KNOTIFICATION_DownloadMessageCompletion"), QVariant(),
                QVariantMap{{QStringLiteral("kerrorkey"), QVariant::fromValue(error)},
                            {QStringLiteral("kmessagekey"), QVariant::fromValue(downloaded)}});
        });
}

void DeviceChatHelper::setProgress(float progress, const ECMessage& message) {
    qDebug().noquote() << QStringLiteral(
                              "DeviceChatHelper setprogress %1,messageId=%2,from=%3,to=%4,session=%5")
                              .arg(progress, 0, 'f', 6)
                              .arg(message.messageId, message.from, message.to, message.sessionId);
}
