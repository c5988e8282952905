#pragma once

#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QString>

namespace testserver::demo {

struct DemoRelative {
    QString nickName;
    QString patientName;
    QString patientId;
    QString telephone;
    QString headImgUrl;
};

struct DemoAccount {
    QString phone;
    QString passwordDigest; // MD5 of the UTF-8 password, 32 upper-case hex digits, as the app sends it
    QString userId;
    QString patientId1;
    QString patientId2;
    QString patientName;
    QString headImgUrl;
    QString voipAccount;
    QString voipPwd;
    QList<DemoRelative> relatives;
};

struct DemoMeter {
    int type = 0; // 1 blood pressure, 2 glucose
    QString imei;
};

// What the demo server remembers between requests. Features add their own records here.
class DemoState {
public:
    DemoState(); // starts with the demo account

    static QString passwordDigest(const QString& password);

    QList<DemoAccount>& accounts() { return m_accounts; }
    const QList<DemoAccount>& accounts() const { return m_accounts; }
    DemoAccount* accountByPhone(const QString& phone);
    DemoAccount* accountByUserId(const QString& userId);
    // Medication plans per patient id, in the order they were added; seeded from fixtures/plans.json on first
    // use. The day's reminders are derived from them.
    QHash<QString, QJsonArray>& plans();
    // Network meters bound per patient id; the demo patient starts with a glucose meter.
    QHash<QString, QList<DemoMeter>>& boundMeters() { return m_boundMeters; }
    const QHash<QString, QList<DemoMeter>>& boundMeters() const { return m_boundMeters; }

private:
    QList<DemoAccount> m_accounts;
    QHash<QString, QJsonArray> m_plans;
    bool m_plansSeeded = false;
    QHash<QString, QList<DemoMeter>> m_boundMeters;
};

} // namespace testserver::demo
