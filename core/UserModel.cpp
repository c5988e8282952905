/*
 * Keeps the current user's record in the platform user defaults under "User_Default". Next to it
 * sit top-level copies of four login fields. setUserDic writes both the copies and the record, and
 * modifUserDic later reads the copies back to switch the record between the account's own two
 * users. updateUserDic and setHeadImgUrl rewrite only the record. The chat password is taken out
 * before anything is stored and lives in m_voipPwd. getUserInfo merges it back in when the record
 * is read. Reads pass through YMNetDataUtil::textValue, so numeric ids come back as text.
 */
#include "core/UserModel.h"

#include "core/Tool.h"
#include "core/YMNetDataUtil.h"
#include "platform/UserDefaults.h"

namespace {
const QString kUserDefault = QStringLiteral("User_Default");
const QString kVoipPwd = QStringLiteral("voipPwd");

// A key missing from this login removes the stored copy, so a previous login's value does not
// linger.
void storeOrRemove(platform::UserDefaults& defaults, const QVariantMap& from, const QString& key) {
    if (from.contains(key))
        defaults.setObject(from.value(key), key);
    else
        defaults.removeObjectForKey(key);
}

// Mirrors a field from another map into the record, and drops the record's field when the source
// lacks it.
void setOrRemove(QVariantMap& record, const QString& key, const QVariantMap& from, const QString& fromKey) {
    if (from.contains(fromKey))
        record.insert(key, from.value(fromKey));
    else
        record.remove(key);
}

} // namespace

UserModel& UserModel::getInstance() {
    static UserModel model;
    return model;
}

void UserModel::setUserDic(const QVariantMap& reply) {
    // Nulls become the empty text first. take() then removes "voipPwd" from the map, so the
    // password is never written to the defaults.
    QVariantMap scrubbed = Tool::changeType(reply).toMap();
    m_voipPwd = YMNetDataUtil::textValue(scrubbed.take(kVoipPwd));
    auto& defaults = platform::UserDefaults::standard();
    for (const char* key : {"patientId1", "patientId2", "patientName", "headImgUrl"})
        storeOrRemove(defaults, scrubbed, QLatin1String(key));
    // The record is stored without the password, and it replaces any earlier record as a whole.
    defaults.setObject(scrubbed, kUserDefault);
}

QVariantMap UserModel::getUserInfo() const {
    QVariantMap record = platform::UserDefaults::standard().objectForKey(kUserDefault).toMap();
    // The password is added only to an existing record, and only when one is held. Before the
    // first login the result stays empty.
    if (!record.isEmpty() && !m_voipPwd.isEmpty())
        record.insert(kVoipPwd, m_voipPwd);
    return record;
}

// True once any record is stored, even an empty one.
bool UserModel::hasUser() const { return platform::UserDefaults::standard().contains(kUserDefault); }

QString UserModel::value(const QString& key) const { return YMNetDataUtil::textValue(getUserInfo().value(key)); }

void UserModel::updateUserDic(const QVariantMap& relative) {
    auto& defaults = platform::UserDefaults::standard();
    // Only the record changes; the top-level login copies stay, so modifUserDic can still return
    // to the account's own users.
    QVariantMap record = defaults.objectForKey(kUserDefault).toMap();
    const QVariantMap item = Tool::changeType(relative).toMap();
    setOrRemove(record, QStringLiteral("headImgUrl"), item, QStringLiteral("headImgUrl"));
    // The relative's "patientId" goes into "patientId1", the field the record's patient is read
    // from.
    setOrRemove(record, QStringLiteral("patientId1"), item, QStringLiteral("patientId"));
    record.insert(QStringLiteral("patientName"), relativeName(item));
    defaults.setObject(record, kUserDefault);
}

void UserModel::setHeadImgUrl(const QString& url) {
    auto& defaults = platform::UserDefaults::standard();
    // Without a record nothing is written, so a picture change can never create one.
    if (!defaults.contains(kUserDefault))
        return;
    QVariantMap record = defaults.objectForKey(kUserDefault).toMap();
    record.insert(QStringLiteral("headImgUrl"), url);
    defaults.setObject(record, kUserDefault);
}

void UserModel::modifUserDic(int which) {
    auto& defaults = platform::UserDefaults::standard();
    QVariantMap record = defaults.objectForKey(kUserDefault).toMap();
    QVariantMap topLevel;
    for (const char* key : {"patientId1", "patientId2", "patientName", "headImgUrl"})
        if (defaults.contains(QLatin1String(key)))
            topLevel.insert(QLatin1String(key), defaults.objectForKey(QLatin1String(key)));
    // Which user is restored comes from the login copies. For example, with copies patientId1="A"
    // and patientId2="B", which=2 stores "B" as "patientId1" and names it with the fixed user-two
    // name.
    setOrRemove(record, QStringLiteral("patientId1"), topLevel,
                which == 1 ? QStringLiteral("patientId1") : QStringLiteral("patientId2"));
    // Both users get the login's single "headImgUrl" copy.
    setOrRemove(record, QStringLiteral("headImgUrl"), topLevel, QStringLiteral("headImgUrl"));
    if (which == 1)
        setOrRemove(record, QStringLiteral("patientName"), topLevel, QStringLiteral("patientName"));
    else
        record.insert(QStringLiteral("patientName"), accountPatientName(which));
    defaults.setObject(record, kUserDefault);
}

QString UserModel::accountPatientId(int which) const {
    const QString key = which == 1 ? QStringLiteral("patientId1") : QStringLiteral("patientId2");
    return YMNetDataUtil::textValue(platform::UserDefaults::standard().objectForKey(key));
}

QString UserModel::accountPatientName(int which) const {
    // Any value other than 1 gets the fixed name, because no stored name exists for user two.
    if (which != 1)
        return QStringLiteral("用户二");
    return YMNetDataUtil::textValue(platform::UserDefaults::standard().objectForKey(QStringLiteral("patientName")));
}

QString UserModel::relativeName(const QVariantMap& relative) {
    const QString nickName = YMNetDataUtil::textValue(relative.value(QStringLiteral("nickName")));
    // An empty or missing "nickName" falls back to "patientName". If both are missing, the result
    // is empty.
    return nickName.isEmpty() ? YMNetDataUtil::textValue(relative.value(QStringLiteral("patientName"))) : nickName;
}
