#include "DemoState.h"

#include <QCryptographicHash>
#include <algorithm>
#include <QDate>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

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
    account.relatives.append({QStringLiteral("李秀英"), QStringLiteral("李秀英"), QStringLiteral("20003"),
                              QStringLiteral("13900139000"), QString()});
    m_accounts.append(account);
}

QString DemoState::passwordDigest(const QString& password) {
    return QString::fromLatin1(
        QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

DemoAccount* DemoState::accountByPhone(const QString& phone) {
    for (auto& account : m_accounts) {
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

QHash<QString, QJsonArray>& DemoState::plans() {
    if (!m_plansSeeded) {
        m_plansSeeded = true;
        QFile file(QStringLiteral(MDV_DEMO_FIXTURES_DIR "/plans.json"));
        if (file.open(QIODevice::ReadOnly)) {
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
        const QDate day = today.addDays(-reading.take(QStringLiteral("daysAgo")).toInt());
        const QString time = reading.take(QStringLiteral("time")).toString();
        reading.insert(QStringLiteral("acquisitionTime"), day.toString(QStringLiteral("yyyy-MM-dd ")) + time);
        readings.append(reading);
    }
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
        m_bloodPressureReadings.insert(it.key(), datedReadings(patient.value(QStringLiteral("patientBpList")).toArray(), today));
        m_glucoseReadings.insert(it.key(), datedReadings(patient.value(QStringLiteral("patientBsList")).toArray(), today));
    }
}

} // namespace testserver::demo
