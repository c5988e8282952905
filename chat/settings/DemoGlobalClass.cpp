#include "chat/settings/DemoGlobalClass.h"

#include "chat/store/IMMsgDBAccess.h"
#include "platform/Image.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "platform/messaging/ECDevice.h"

using platform::UserDefaults;

namespace {

bool boolOr(const QString& key, bool fallback) {
    const QVariant value = UserDefaults::standard().objectForKey(key);
    return value.isValid() && !value.isNull() ? value.toBool() : fallback;
}

void write(const QString& key, const QVariant& value) {
    UserDefaults::standard().setObject(value, key);
    UserDefaults::standard().synchronize();
}

} // namespace

DemoGlobalClass& DemoGlobalClass::sharedInstance() {
    static DemoGlobalClass instance;
    return instance;
}

QString DemoGlobalClass::deskAccount() {
    const QString configured = qEnvironmentVariable("MDV_IM_DESK_ACCOUNT");
    return configured.isEmpty() ? QStringLiteral("KF4008000001") : configured;
}

QString DemoGlobalClass::getOtherNameWithPhone(const QString& account) {
    if (account.isEmpty())
        return QString(QLatin1String(""));
    if (account == QLatin1String("10089"))
        return QStringLiteral("系统通知");
    if (account == deskAccount())
        return QStringLiteral("在线客服");
    if (IMMsgDBAccess::getGroupFlag(account)) {
        const QString stored = IMMsgDBAccess::sharedInstance().getGroupNameOfId(account);
        if (!stored.isEmpty())
            return stored;
        requestGroupName(account);
        return account;
    }
    return account;
}

void DemoGlobalClass::requestGroupName(const QString& groupId) {
    platform::ECDevice::sharedInstance().getGroupDetail(
        groupId, [groupId](const platform::ECError& error, const platform::ECGroup& group) {
            if (error.errorCode != platform::ECError::Success || group.name.isEmpty())
                return;
            platform::ECGroup stored = group;
            if (stored.groupId.isEmpty())
                stored.groupId = groupId;
            IMMsgDBAccess::sharedInstance().addGroupIDs({stored});
            platform::NotificationCenter::defaultCenter().post(QStringLiteral("KNotice_ReloadSessionGroup"),
                                                               QVariant(groupId));
        });
}

QString DemoGlobalClass::getOtherImageNameWithPhone(const QString& account) const {
    return IMMsgDBAccess::getGroupFlag(account) ? QStringLiteral("group_head") : QStringLiteral("pic_kong");
}

QPixmap DemoGlobalClass::getOtherImageWithPhone(const QString& account) const {
    return platform::Image::named(getOtherImageNameWithPhone(account));
}

bool DemoGlobalClass::isSDKSupportVoIP() const {
    return platform::ECDevice::sharedInstance().voipManager() != nullptr;
}

bool DemoGlobalClass::isMessageSound() const {
    return boolOr(QStringLiteral("message_sound"), true);
}
void DemoGlobalClass::setIsMessageSound(bool on) {
    write(QStringLiteral("message_sound"), on);
}

bool DemoGlobalClass::isMessageShake() const {
    return boolOr(QStringLiteral("message_shake"), true);
}
void DemoGlobalClass::setIsMessageShake(bool on) {
    write(QStringLiteral("message_shake"), on);
}

QString DemoGlobalClass::userName() const {
    const QVariant value = UserDefaults::standard().objectForKey(QStringLiteral("UserDefault_Username"));
    return value.isNull() ? QString() : value.toString();
}
void DemoGlobalClass::setUserName(const QString& name) {
    write(QStringLiteral("UserDefault_Username"), name);
}

QString DemoGlobalClass::personKey(const char* suffix) const {
    const QString name = userName();
    return (name.isNull() ? QStringLiteral("(null)") : name) + QLatin1Char('_') + QLatin1String(suffix);
}

QString DemoGlobalClass::nickName() const {
    return UserDefaults::standard().stringForKey(personKey("nickName"));
}
void DemoGlobalClass::setNickName(const QString& name) {
    write(personKey("nickName"), name);
}

int DemoGlobalClass::sex() const {
    return UserDefaults::standard().objectForKey(personKey("UserSex")).toInt();
}
void DemoGlobalClass::setSex(int sex) {
    write(personKey("UserSex"), sex);
}

QString DemoGlobalClass::sign() const {
    return UserDefaults::standard().stringForKey(personKey("UserSign"));
}
void DemoGlobalClass::setSign(const QString& sign) {
    write(personKey("UserSign"), sign);
}

// Kept as decimal text: the defaults file is JSON, whose numbers would lose the low bits of a 64-bit value.
quint64 DemoGlobalClass::dataVersion() const {
    return UserDefaults::standard().objectForKey(personKey("UserDataVer")).toULongLong();
}
void DemoGlobalClass::setDataVersion(quint64 version) {
    write(personKey("UserDataVer"), QString::number(version));
}

QString DemoGlobalClass::birth() const {
    return UserDefaults::standard().stringForKey(personKey("UserBirth"));
}
void DemoGlobalClass::setBirth(const QString& birth) {
    write(personKey("UserBirth"), birth);
}

uint DemoGlobalClass::loginAuthType() const {
    const uint type =
        UserDefaults::standard().objectForKey(QStringLiteral("UserDefault_LoginAuthType")).toUInt();
    return type == 0 ? 1 : type;
}
void DemoGlobalClass::setLoginAuthType(uint type) {
    write(QStringLiteral("UserDefault_LoginAuthType"), type);
}

bool DemoGlobalClass::isSandBox() const {
    return boolOr(QStringLiteral("UserDefault_IsSandbox"), false);
}
void DemoGlobalClass::setIsSandBox(bool on) {
    write(QStringLiteral("UserDefault_IsSandbox"), on);
}

bool DemoGlobalClass::isPlayEar() const {
    return boolOr(QStringLiteral("playvoice_ear"), false);
}
void DemoGlobalClass::setIsPlayEar(bool on) {
    write(QStringLiteral("playvoice_ear"), on);
}
