/*
 * Holds app-wide settings as one shared object: display names and pictures for accounts,
 * preferences in UserDefaults, and the app key and token read from a property list. Group names
 * missing from the chat store are fetched once through the device's group-detail call, stored, and
 * announced with a reload event. Per-person settings are stored under keys prefixed with the
 * signed-in account. readAppConfig must run before appKey or appToken, which otherwise read an
 * empty map.
 */
#include "chat/settings/DemoGlobalClass.h"

#include "chat/ChatEvents.h"
#include "chat/store/IMMsgDBAccess.h"
#include "core/AppSettings.h"
#include "core/SecretMask.h"
#include "platform/Folders.h"
#include "platform/Image.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "platform/messaging/ECDevice.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <utility>

using platform::UserDefaults;

namespace {

// An absent or null value gives the fallback, so sound and shake default on, sandbox and earpiece
// off.
bool boolOr(const QString& key, bool fallback) {
    const QVariant value = UserDefaults::standard().objectForKey(key);
    return value.isValid() && !value.isNull() ? value.toBool() : fallback;
}

void write(const QString& key, const QVariant& value) {
    UserDefaults::standard().setObject(value, key);
    // Flushed after each set, so the value persists before the setter returns.
    UserDefaults::standard().synchronize();
}

} // namespace

DemoGlobalClass& DemoGlobalClass::sharedInstance() {
    static DemoGlobalClass instance;
    return instance;
}

QString DemoGlobalClass::deskAccount() {
    // The environment variable overrides the built-in desk account.
    const QString configured = qEnvironmentVariable("MDV_IM_DESK_ACCOUNT");
    return configured.isEmpty() ? QStringLiteral("KF4008000001") : configured;
}

QString DemoGlobalClass::getOtherNameWithPhone(const QString& account) {
    // An empty account gives an empty, non-null string.
    if (account.isEmpty())
        return QString(QLatin1String(""));
    if (account == QLatin1String("10089"))
        return QStringLiteral("系统通知");
    if (account == deskAccount())
        return QStringLiteral("在线客服");
    // A group with no stored name shows its id for now; the fetched name arrives later through the
    // reload event.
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
    // One request per group at a time: a failure unmarks it so a later lookup asks again, while a
    // success with an empty name leaves it marked and unasked.
    if (m_askedGroups.contains(groupId))
        return;
    m_askedGroups.insert(groupId);
    platform::ECDevice::sharedInstance().getGroupDetail(
        groupId, [this, groupId](const platform::ECError& error, const platform::ECGroup& group) {
            if (error.errorCode != platform::ECError::Success) {
                m_askedGroups.remove(groupId);
                return;
            }
            if (group.name.isEmpty())
                return;
            platform::ECGroup stored = group;
            // The requested id fills a blank one, so the stored row matches the account that was
            // looked up.
            if (stored.groupId.isEmpty())
                stored.groupId = groupId;
            IMMsgDBAccess::sharedInstance().addGroupIDs({stored});
            platform::NotificationCenter::defaultCenter().post(events::chatReloadSessionGroup(),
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
    // VoIP counts as supported exactly when the device offers a VoIP manager.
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
    // A missing name gives a null string.
    return value.isNull() ? QString() : value.toString();
}
void DemoGlobalClass::setUserName(const QString& name) {
    write(QStringLiteral("UserDefault_Username"), name);
}

QString DemoGlobalClass::personKey(const char* suffix) const {
    const QString account = platform::ECDevice::sharedInstance().account();
    // Example: account "u1" gives "u1_nickName"; before sign-in the prefix is "(null)", so such
    // values are shared until an account exists.
    return (account.isEmpty() ? QStringLiteral("(null)") : account) + QLatin1Char('_') + QLatin1String(suffix);
}

QString DemoGlobalClass::nickName() const {
    return UserDefaults::standard().stringForKey(personKey("nickName"));
}
void DemoGlobalClass::setNickName(const QString& name) {
    write(personKey("nickName"), name);
}

int DemoGlobalClass::sex() const {
    // A missing value reads as 0.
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
    // Parses the decimal text back; missing or non-numeric text reads as 0.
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
    // Missing or 0 reads as type 1.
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

QString DemoGlobalClass::userPassword() const {
    return UserDefaults::standard().stringForKey(QStringLiteral("UserDefault_UserPwd"));
}
void DemoGlobalClass::setUserPassword(const QString& password) {
    write(QStringLiteral("UserDefault_UserPwd"), password);
}

namespace {

QString appConfigPath() {
    return QDir(platform::Folders::documents()).filePath(QStringLiteral("AppConfig.plist"));
}

// A property list holding one dictionary of texts.
bool writeAppConfig(const QString& path) {
    // Creates the documents folder when absent; QSaveFile writes to a temporary file and commit()
    // swaps it in, so a failed write leaves no partial file.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"));
    xml.writeStartElement(QStringLiteral("plist"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("dict"));
    // Key and string elements alternate, the pairing the reader expects.
    const std::pair<QString, QString> entries[] = {
        {QStringLiteral("AppKey"), AppSettings::instance().imAppKey()},
        {QStringLiteral("AppToken"), AppSettings::instance().imAppToken()},
    };
    for (const auto& [key, value] : entries) {
        xml.writeTextElement(QStringLiteral("key"), key);
        xml.writeTextElement(QStringLiteral("string"), value);
    }
    // Closes the dictionary, then the plist element.
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return file.commit();
}

// The texts of the top dictionary; other value kinds are skipped.
QVariantMap readAppConfigFile(const QString& path) {
    QVariantMap dictionary;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return dictionary;
    QXmlStreamReader xml(&file);
    QString key;
    // Example: in plist, dict, key, the key element is at depth 3; readElementText consumes its
    // end tag, so depth is lowered by hand instead of by an EndElement token.
    int depth = 0; // 1: plist, 2: the top dictionary, 3: its entries
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        ++depth;
        if (depth < 3)
            continue;
        const bool isKey = xml.name() == QLatin1String("key");
        const bool isText = xml.name() == QLatin1String("string");
        if (!isKey && !isText) {
            // Any other element at entry level, such as a nested dictionary, is skipped whole, and
            // the pending key is dropped so the next string cannot pair with it.
            xml.skipCurrentElement();
            --depth;
            key.clear();
            continue;
        }
        const QString text = xml.readElementText(); // ends on the element's end
        --depth;
        if (isKey) {
            key = text;
        } else if (!key.isNull()) {
            dictionary.insert(key, text);
            key.clear();
        }
    }
    if (xml.hasError())
        qWarning() << "AppConfig.plist unreadable:" << xml.errorString();
    return dictionary;
}

} // namespace

void DemoGlobalClass::readAppConfig() {
    const QString path = appConfigPath();
    // The file is written only when absent; an existing one is read as it stands, and even after a
    // failed write the read still runs and gives an empty map.
    if (!QFile::exists(path) && !writeAppConfig(path))
        qWarning() << "AppConfig.plist could not be written";
    m_appinfoDic = readAppConfigFile(path);
}

QString DemoGlobalClass::appKey() const {
    const QString key = m_appinfoDic.value(QStringLiteral("AppKey")).toString();
    // Logged only through SecretMask; a missing entry returns an empty key.
    qInfo().noquote() << SecretMask::mask(QStringLiteral("appconfig appkey=%1").arg(key));
    return key;
}

QString DemoGlobalClass::appToken() const {
    const QString token = m_appinfoDic.value(QStringLiteral("AppToken")).toString();
    // As with the key: masked in the log, empty when the entry is missing.
    qInfo().noquote() << SecretMask::mask(QStringLiteral("appconfig apptoken=%1").arg(token));
    return token;
}
