#pragma once

#include <QByteArray>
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

    QList<DemoAccount>& accounts() { return m_accounts; }
    const QList<DemoAccount>& accounts() const { return m_accounts; }
    DemoAccount* accountByPhone(const QString& phone);
    DemoAccount* accountByUserId(const QString& userId);
    // Medication plans per patient id, in the order they were added; seeded from fixtures/plans.json on first
    // use. The day's reminders are derived from them.
    QHash<QString, QJsonArray>& plans();
    // Health files per patient id; seeded from fixtures/healthfile.json on first use.
    QHash<QString, DemoHealthFile>& healthFiles();

private:
    QList<DemoAccount> m_accounts;
    QHash<QString, QJsonArray> m_plans;
    bool m_plansSeeded = false;
    QHash<QString, DemoHealthFile> m_healthFiles;
    bool m_healthFilesSeeded = false;
};

} // namespace testserver::demo
