#pragma once

#include <QPixmap>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <QtGlobal>

// The chat's shared helper: the name and portrait shown for a peer, whether calls are offered, the two
// chat sound settings and the person info the messaging service hands out. Settings live in the user
// defaults (each setter writes at once); the rest lives in memory for the life of the process.
class DemoGlobalClass {
public:
    static DemoGlobalClass& sharedInstance();

    // The customer-service desk account: MDV_IM_DESK_ACCOUNT from the environment, else the built-in one.
    static QString deskAccount();

    // The display name of an account id: "" for none, "系统通知" for the system account, "在线客服" for
    // the desk, the stored name of a group (asking the service for it when none is stored yet, then
    // posting "KNotice_ReloadSessionGroup" with the group id), else the id itself.
    QString getOtherNameWithPhone(const QString& account);
    QString getOtherImageNameWithPhone(const QString& account) const;
    QPixmap getOtherImageWithPhone(const QString& account) const;
    // The messaging client of this configuration has no call manager.
    bool isSDKSupportVoIP() const;

    bool isMessageSound() const;
    void setIsMessageSound(bool on);
    bool isMessageShake() const;
    void setIsMessageShake(bool on);
    QString userName() const;
    void setUserName(const QString& name);
    QString nickName() const;
    void setNickName(const QString& name);
    int sex() const;
    void setSex(int sex);
    QString sign() const;
    void setSign(const QString& sign);
    quint64 dataVersion() const;
    void setDataVersion(quint64 version);
    QString birth() const;
    void setBirth(const QString& birth);
    uint loginAuthType() const;
    void setLoginAuthType(uint type);
    bool isSandBox() const;
    void setIsSandBox(bool on);
    bool isPlayEar() const;
    void setIsPlayEar(bool on);
    QString userPassword() const;
    void setUserPassword(const QString& password);

    // Writes "AppConfig.plist" into the documents folder when it is not there yet (with the messaging
    // key and token of the settings), then loads that file into appinfoDic().
    void readAppConfig();
    QVariantMap appinfoDic() const { return m_appinfoDic; }
    // "AppKey" and "AppToken" of appinfoDic(), logged masked.
    QString appKey() const;
    QString appToken() const;

    int netType() const { return m_netType; }
    void setNetType(int type) { m_netType = type; }
    bool isNeedSetData() const { return m_isNeedSetData; }
    void setIsNeedSetData(bool need) { m_isNeedSetData = need; }
    bool isNeedUpdate() const { return m_isNeedUpdate; }
    void setIsNeedUpdate(bool need) { m_isNeedUpdate = need; }

private:
    DemoGlobalClass() = default;
    DemoGlobalClass(const DemoGlobalClass&) = delete;
    DemoGlobalClass& operator=(const DemoGlobalClass&) = delete;

    // "<signed-in chat account>_<suffix>", with "(null)" while nobody is signed in: each account keeps
    // its own person info.
    QString personKey(const char* suffix) const;
    void requestGroupName(const QString& groupId);

    int m_netType = 0;
    bool m_isNeedSetData = false;
    bool m_isNeedUpdate = false;
    // Groups whose name has been asked of the service (an answer that failed lets it be asked again).
    QSet<QString> m_askedGroups;
    QVariantMap m_appinfoDic;
};
