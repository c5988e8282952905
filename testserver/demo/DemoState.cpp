#include "DemoState.h"

#include <QCryptographicHash>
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
                healthFile.reports = seed.value(QStringLiteral("reports")).toArray();
                m_healthFiles.insert(it.key(), healthFile);
            }
        }
    }
    return m_healthFiles;
}

} // namespace testserver::demo
