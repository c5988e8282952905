#pragma once

#include <QVariant>
#include <QVariantMap>

// The current user: the login reply kept in the user defaults ("User_Default"), scrubbed of nulls, with
// "patientId1" naming the patient every screen acts for.
class UserModel {
public:
    static UserModel& getInstance();

    // At login: the top-level copies "patientId1", "patientId2", "patientName", "headImgUrl", then the record.
    void setUserDic(const QVariantMap& reply);
    // The record, or an empty map before the first login.
    QVariantMap getUserInfo() const;
    bool hasUser() const;
    // Shows a relative: its "patientId", its name (relativeName, as "patientName") and "headImgUrl".
    void updateUserDic(const QVariantMap& relative);
    // The shown person's picture address, as a new avatar gives it; the login copies stay as they are.
    void setHeadImgUrl(const QString& url);
    // Back to the account's own user one (1) or two (any other value), each with its own name: user one
    // the login's "patientName", user two "用户二" (the login names only user one).
    void modifUserDic(int which);
    // The patient id of the account's own user one (1) or two (any other value), as the login gave it.
    QString accountPatientId(int which) const;
    // The name the account's own user one (1) or two (any other value) goes by.
    QString accountPatientName(int which) const;
    // A relative's name: its "nickName", else its "patientName".
    static QString relativeName(const QVariantMap& relative);

    // Convenience readers of the record, always texts.
    QString value(const QString& key) const;

    // The chat password is kept in memory only: it never reaches the defaults file.
    QString voipPwd() const { return m_voipPwd; }

private:
    UserModel() = default;
    QString m_voipPwd;
};
