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
    // Blood-pressure and glucose readings per patient id, oldest first, as the server sends them; seeded
    // from fixtures/readings.json on first use, dated back from today.
    QHash<QString, QJsonArray>& bloodPressureReadings();
    QHash<QString, QJsonArray>& glucoseReadings();

private:
    QList<DemoAccount> m_accounts;
    QHash<QString, QJsonArray> m_plans;
    bool m_plansSeeded = false;
    void seedReadings();
    QHash<QString, QJsonArray> m_bloodPressureReadings;
    QHash<QString, QJsonArray> m_glucoseReadings;
    bool m_readingsSeeded = false;
};

} // namespace testserver::demo
