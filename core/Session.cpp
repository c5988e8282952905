/*
 * Holds the session as a process-wide singleton. Account fields and the shown patient are read
 * from UserModel on every call, while the side-menu user and the meal-energy answer are stored in
 * this object. Each method that changes the shown patient reads it before and after changing
 * UserModel and emits shownPatientChanged only when the two differ. The meal-energy answer is
 * stored with the id of the patient it belongs to and is hidden once another patient is shown.
 */
#include "core/Session.h"

#include "core/UserModel.h"
#include "core/YMNetDataUtil.h"
#include "platform/UserDefaults.h"

namespace {
QString text(const QVariantMap& map, const char* key) {
    return YMNetDataUtil::textValue(map.value(QLatin1String(key)));
}
} // namespace

Session& Session::current() {
    static Session session;
    return session;
}

bool Session::hasAccount() const { return UserModel::getInstance().hasUser(); }
QString Session::userId() const { return accountValue(QStringLiteral("userId")); }
QString Session::userName() const { return accountValue(QStringLiteral("userName")); }
QString Session::messagingAccount() const { return accountValue(QStringLiteral("voipAccount")); }
QString Session::messagingPassword() const { return UserModel::getInstance().voipPwd(); }
QString Session::accountValue(const QString& key) const { return UserModel::getInstance().value(key); }

Patient Session::ownPatient(int which) const {
    const UserModel& user = UserModel::getInstance();
    // The picture field of the own patient is left empty.
    return {user.accountPatientId(which), user.accountPatientName(which), {}};
}

QString Session::signedInPatientId() const {
    return platform::UserDefaults::standard().stringForKey(QStringLiteral("LoginUserID"));
}

Patient Session::shownPatient() const {
    const QVariantMap record = UserModel::getInstance().getUserInfo();
    return {text(record, "patientId1"), text(record, "patientName"), text(record, "headImgUrl")};
}

void Session::signIn(const QVariantMap& loginReply) {
    // The patient is read before the change so announceShownIfChanged can compare it with the
    // patient shown afterwards.
    const Patient before = shownPatient();
    // The reply's patient id is also stored under LoginUserID, where signedInPatientId reads it,
    // so it can be read without UserModel.
    platform::UserDefaults::standard().setObject(text(loginReply, "patientId1"), QStringLiteral("LoginUserID"));
    UserModel::getInstance().setUserDic(loginReply);
    announceShownIfChanged(before);
}

void Session::showOwnPatient(int which) {
    const Patient before = shownPatient();
    UserModel::getInstance().modifUserDic(which);
    announceShownIfChanged(before);
}

void Session::showRelative(const QVariantMap& relative) {
    const Patient before = shownPatient();
    UserModel::getInstance().updateUserDic(relative);
    announceShownIfChanged(before);
}

void Session::setShownPicture(const QString& url) {
    const Patient before = shownPatient();
    UserModel::getInstance().setHeadImgUrl(url);
    announceShownIfChanged(before);
}

void Session::announceShownIfChanged(const Patient& before) {
    const Patient now = shownPatient();
    // Emits nothing when the change leaves id, name and picture as they were.
    if (now != before)
        emit shownPatientChanged(now);
}

void Session::setSideMenuUser(const QVariantMap& user) {
    const Patient before = sideMenuPatient();
    m_sideMenuUser = user;
    const Patient now = sideMenuPatient();
    // Same rule as for the shown patient: the signal fires only when the side-menu patient
    // actually changes.
    if (now != before)
        emit sideMenuPatientChanged(now);
}

void Session::chooseSideMenuUser(int which) {
    // A which of 1 picks user1; any other value picks user2.
    QVariantMap record = m_sideMenuUsers.value(which == 1 ? QStringLiteral("user1") : QStringLiteral("user2")).toMap();
    // A record with a blank patient id takes the id and name of the account's own patient for the
    // same slot, when that patient is not empty.
    if (text(record, "patientId").trimmed().isEmpty()) {
        if (const Patient own = ownPatient(which); !own.isEmpty()) {
            record.insert(QStringLiteral("patientId"), own.id);
            record.insert(QStringLiteral("patientName"), own.name);
        }
    }
    setSideMenuUser(record);
}

Patient Session::sideMenuPatient() const {
    return {text(m_sideMenuUser, "patientId").trimmed(), text(m_sideMenuUser, "patientName"),
            text(m_sideMenuUser, "headImgUrl")};
}

QVariantMap Session::mealEnergy() const {
    const QString shown = shownPatient().id;
    // Returns the answer only while the shown patient is the one it was stored for, e.g. after
    // switching to a relative it reads as empty.
    return !shown.isEmpty() && shown == m_mealEnergyPatientId ? m_mealEnergy : QVariantMap();
}

bool Session::setMealEnergy(const QString& patientId, const QVariantMap& answer) {
    // Refuses an answer for an empty id or for a patient that is not shown, so a late reply for
    // the previous patient is dropped.
    if (patientId.isEmpty() || patientId != shownPatient().id)
        return false;
    m_mealEnergyPatientId = patientId;
    m_mealEnergy = answer;
    return true;
}

void Session::reset() {
    // Clears only the state held in this object; account data in UserModel and the LoginUserID
    // entry are left unchanged.
    m_sideMenuUsers.clear();
    m_sideMenuUser.clear();
    m_customerNumber.clear();
    m_mealEnergyPatientId.clear();
    m_mealEnergy.clear();
}
