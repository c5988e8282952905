/*
 * Holds the demo's in-memory data: accounts with their relatives, plus per-patient plans,
 * readings, profiles, bound meters, health files and sign-in days. Two accounts exist from
 * construction, and addAccount appends more with ids derived from the list's size. Plans, readings
 * and health files load lazily from JSON fixtures the first time their accessor runs. Routes then
 * change the returned hashes in place, so edits last until the process ends.
 */
#include "DemoState.h"

#include <QCryptographicHash>
#include <algorithm>
#include <QDate>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace testserver::demo {

DemoState::DemoState() {
    DemoAccount account;
    account.phone = QStringLiteral("13800138000");
    account.passwordDigest = passwordDigest(QStringLiteral("123456"));
    account.userId = QStringLiteral("10001");
    account.patientId1 = QStringLiteral("20001");
    account.patientId2 = QStringLiteral("20002");
    account.patientName = QStringLiteral("王建国");
    account.voipAccount = QStringLiteral("8001000100010001");
    account.voipPwd = QStringLiteral("demo-voip-pass");
    // The first account follows the second account's owner as a relative, with her patient id
    // "20003" and phone number, so lookups by either reach the same person.
    account.relatives.append({QStringLiteral("李秀英"), QStringLiteral("李秀英"), QStringLiteral("20003"),
                              QStringLiteral("13900139000"), QString()});
    m_accounts.append(account);

    // The relative has an account of her own, so a new account can follow her by her number.
    DemoAccount relative;
    relative.phone = QStringLiteral("13900139000");
    relative.passwordDigest = passwordDigest(QStringLiteral("123456"));
    relative.userId = QStringLiteral("10002");
    relative.patientId1 = QStringLiteral("20003");
    relative.patientId2 = QStringLiteral("20004");
    relative.patientName = QStringLiteral("李秀英");
    relative.voipAccount = QStringLiteral("8001000100010002");
    relative.voipPwd = QStringLiteral("demo-voip-pass");
    m_accounts.append(relative);
    // Only the first account's first patient id starts with a meter, of type 2, the glucose kind.
    m_boundMeters.insert(account.patientId1, {DemoMeter{2, QStringLiteral("R753R0012345")}});
}

QString DemoState::passwordDigest(const QString& password) {
    // Takes the MD5 of the UTF-8 bytes as upper-case hex, giving 32 characters, the form
    // DemoAccount stores and compares.
    return QString::fromLatin1(
        QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

bool DemoState::isPhoneNumber(const QString& phone) {
    // The pattern is static, so it is compiled once; it is anchored at both ends, so a
    // twelve-digit "138001380001" fails.
    static const QRegularExpression digits(QStringLiteral("^1\\d{10}$"));
    return digits.match(phone).hasMatch();
}

DemoAccount* DemoState::accountByPhone(const QString& phone) {
    for (auto& account : m_accounts) {
        // An empty number matches no account, even one stored with an empty phone; the first
        // account in list order wins.
        if (!phone.isEmpty() && account.phone == phone)
            return &account;
    }
    return nullptr;
}

DemoAccount* DemoState::accountByUserId(const QString& userId) {
    for (auto& account : m_accounts) {
        if (!userId.isEmpty() && account.userId == userId)
            return &account;
    }
    return nullptr;
}

bool DemoState::knowsPatient(const QString& patientId, QString* name) const {
    if (patientId.isEmpty())
        return false;
    const auto found = [name](const QString& patientName) {
        if (name)
            *name = patientName;
        return true;
    };
    for (const DemoAccount& account : m_accounts) {
        // An account's own patient ids are checked before its relatives, and accounts in list
        // order, so the first hit decides the name; patientId2 also reports the account's
        // patientName.
        if (account.patientId1 == patientId || account.patientId2 == patientId)
            return found(account.patientName);
        for (const DemoRelative& relative : account.relatives)
            if (relative.patientId == patientId)
                return found(relative.patientName);
    }
    return false;
}

DemoAccount& DemoState::addAccount(const QString& phone, const QString& passwordDigest) {
    // Ids step by 100 per existing account: with two accounts, n is 2, giving user "10201",
    // patients "20201" and "20202", and VoIP account "8001000100010003".
    const int n = int(m_accounts.size());
    DemoAccount account;
    account.phone = phone;
    account.passwordDigest = passwordDigest;
    account.userId = QString::number(10001 + 100 * n);
    account.patientId1 = QString::number(20001 + 100 * n);
    account.patientId2 = QString::number(20002 + 100 * n);
    account.voipAccount = QStringLiteral("80010001000%1").arg(10001 + n);
    account.voipPwd = QStringLiteral("demo-voip-pass");
    m_accounts.append(account);
    // Returns a reference into the list; a later append can move the element, so callers should
    // not hold it across another addAccount.
    return m_accounts.last();
}

QHash<QString, QJsonArray>& DemoState::plans() {
    if (!m_plansSeeded) {
        // The flag is set before the read, so a missing or unreadable file leaves the plans empty
        // and the read is never retried.
        m_plansSeeded = true;
        QFile file(QStringLiteral(MDV_DEMO_FIXTURES_DIR "/plans.json"));
        if (file.open(QIODevice::ReadOnly)) {
            // Each top-level key is a patient id whose value becomes that patient's plan array; a
            // document that is not an object yields no plans.
            const QJsonObject seeds = QJsonDocument::fromJson(file.readAll()).object();
            for (auto it = seeds.begin(); it != seeds.end(); ++it)
                m_plans.insert(it.key(), it.value().toArray());
        }
    }
    return m_plans;
}

QHash<QString, QJsonArray>& DemoState::bloodPressureReadings() {
    seedReadings();
    return m_bloodPressureReadings;
}

QHash<QString, QJsonArray>& DemoState::glucoseReadings() {
    seedReadings();
    return m_glucoseReadings;
}

namespace {

// The fixture's readings with "daysAgo" and "time" turned into the server's "acquisitionTime", oldest first.
QJsonArray datedReadings(const QJsonArray& seeds, const QDate& today) {
    QList<QJsonObject> readings;
    for (const QJsonValue& seed : seeds) {
        QJsonObject reading = seed.toObject();
        // take removes "daysAgo" and "time" from the copy, so only acquisitionTime reaches
        // clients; daysAgo 2 with time "08:30" becomes the date two days before today, a space,
        // then "08:30".
        const QDate day = today.addDays(-reading.take(QStringLiteral("daysAgo")).toInt());
        const QString time = reading.take(QStringLiteral("time")).toString();
        reading.insert(QStringLiteral("acquisitionTime"), day.toString(QStringLiteral("yyyy-MM-dd ")) + time);
        readings.append(reading);
    }
    // Comparing the text gives chronological order because the date is zero-padded with the year
    // first; stable_sort keeps fixture order for equal times.
    std::stable_sort(readings.begin(), readings.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value(QStringLiteral("acquisitionTime")).toString() <
               b.value(QStringLiteral("acquisitionTime")).toString();
    });
    QJsonArray list;
    for (const QJsonObject& reading : readings)
        list.append(reading);
    return list;
}

} // namespace

void DemoState::seedReadings() {
    if (m_readingsSeeded)
        return;
    m_readingsSeeded = true;
    QFile file(QStringLiteral(MDV_DEMO_FIXTURES_DIR "/readings.json"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QDate today = QDate::currentDate();
    const QJsonObject seeds = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = seeds.begin(); it != seeds.end(); ++it) {
        const QJsonObject patient = it.value().toObject();
        // Both maps get an entry for every patient in the file, with an empty array when that list
        // key is absent.
        m_bloodPressureReadings.insert(it.key(), datedReadings(patient.value(QStringLiteral("patientBpList")).toArray(), today));
        m_glucoseReadings.insert(it.key(), datedReadings(patient.value(QStringLiteral("patientBsList")).toArray(), today));
    }
}

QHash<QString, DemoHealthFile>& DemoState::healthFiles() {
    if (!m_healthFilesSeeded) {
        m_healthFilesSeeded = true;
        QFile file(QStringLiteral(MDV_DEMO_FIXTURES_DIR "/healthfile.json"));
        if (file.open(QIODevice::ReadOnly)) {
            const QJsonObject seeds = QJsonDocument::fromJson(file.readAll()).object();
            for (auto it = seeds.begin(); it != seeds.end(); ++it) {
                const QJsonObject seed = it.value().toObject();
                DemoHealthFile healthFile;
                healthFile.record = seed.value(QStringLiteral("record")).toObject();
                const QJsonObject histories = seed.value(QStringLiteral("histories")).toObject();
                for (auto h = histories.begin(); h != histories.end(); ++h)
                    healthFile.histories.insert(h.key(), h.value().toArray());
                // Photos are not seeded; they start empty and fill only from uploads.
                healthFile.reports = seed.value(QStringLiteral("reports")).toArray();
                m_healthFiles.insert(it.key(), healthFile);
            }
        }
    }
    return m_healthFiles;
}

} // namespace testserver::demo
