#pragma once

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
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

// One patient's health file: the profile's flags and levels, the dated history of each lab value by its
// type code, the record photos (key and bytes, in upload order) and the monthly reports.
struct DemoHealthFile {
    QJsonObject record;
    QHash<QString, QJsonArray> histories;
    QList<QPair<QString, QByteArray>> photos;
    QJsonArray reports;
};

// What the demo server remembers between requests. Features add their own records here.
class DemoState {
public:
    DemoState(); // starts with the demo account

    static QString passwordDigest(const QString& password);
    // Eleven digits, the first "1".
    static bool isPhoneNumber(const QString& phone);

    QList<DemoAccount>& accounts() { return m_accounts; }
    const QList<DemoAccount>& accounts() const { return m_accounts; }
    DemoAccount* accountByPhone(const QString& phone);
    DemoAccount* accountByUserId(const QString& userId);
    // A patient the demo knows: an account's own user or a followed relative; name, when given, takes its name.
    bool knowsPatient(const QString& patientId, QString* name = nullptr) const;
    // A new account for the number, with ids of its own.
    DemoAccount& addAccount(const QString& phone, const QString& passwordDigest);
    // Medication plans per patient id, in the order they were added; seeded from fixtures/plans.json on first
    // use. The day's reminders are derived from them.
    QHash<QString, QJsonArray>& plans();
    // Blood-pressure and glucose readings per patient id, oldest first, as the server sends them; seeded
    // from fixtures/readings.json on first use, dated back from today.
    QHash<QString, QJsonArray>& bloodPressureReadings();
    QHash<QString, QJsonArray>& glucoseReadings();
    // The health profile written for a patient (sex, birthday, height, weight, name, contact phone), as texts.
    QJsonObject profile(const QString& patientId) const { return m_profiles.value(patientId); }
    QJsonObject& profileFor(const QString& patientId) { return m_profiles[patientId]; }
    // Network meters bound per patient id; the demo patient starts with a glucose meter.
    QHash<QString, QList<DemoMeter>>& boundMeters() { return m_boundMeters; }
    const QHash<QString, QList<DemoMeter>>& boundMeters() const { return m_boundMeters; }
    // Health files per patient id; seeded from fixtures/healthfile.json on first use.
    QHash<QString, DemoHealthFile>& healthFiles();
    // The day of each account's last daily sign-in in the points mall, by user id.
    QHash<QString, QDate>& signIns() { return m_signIns; }

private:
    QHash<QString, QJsonObject> m_profiles;
    QList<DemoAccount> m_accounts;
    QHash<QString, QJsonArray> m_plans;
    bool m_plansSeeded = false;
    void seedReadings();
    QHash<QString, QJsonArray> m_bloodPressureReadings;
    QHash<QString, QJsonArray> m_glucoseReadings;
    bool m_readingsSeeded = false;
    QHash<QString, QList<DemoMeter>> m_boundMeters;
    QHash<QString, DemoHealthFile> m_healthFiles;
    bool m_healthFilesSeeded = false;
    QHash<QString, QDate> m_signIns;
};

} // namespace testserver::demo
