#pragma once

#include <QString>
#include <QStringList>

// Deployment settings: the server address, the client keys and the network time limit. Each has a built-in
// default, overridden by the environment (MDV_SERVER_BASE, MDV_IM_APP_KEY, MDV_IM_APP_TOKEN, MDV_KEFU_APP_KEY,
// MDV_REQUEST_TIMEOUT_MS) and then by the command line (--server URL).
class AppSettings {
public:
    static AppSettings& instance();

    // Reads the environment and the command-line arguments again.
    void load(const QStringList& arguments = {});

    // e.g. "https://api.medrova.cn" (no trailing slash)
    QString serverBase() const { return m_serverBase; }
    void setServerBase(const QString& base);
    QString restBase() const { return m_serverBase + QStringLiteral("/tovarin/api/"); }
    QString actionBase() const { return m_serverBase + QStringLiteral("/tovarin/api"); }

    QString imAppKey() const { return m_imAppKey; }
    QString imAppToken() const { return m_imAppToken; }
    QString kefuAppKey() const { return m_kefuAppKey; }

    // How long any network request may go without an answer before it fails (60 s); the platform layer
    // keeps the value, so pictures and attachments follow it too.
    int requestTimeoutMs() const;
    void setRequestTimeoutMs(int ms);

private:
    AppSettings();
    QString m_serverBase;
    QString m_imAppKey;
    QString m_imAppToken;
    QString m_kefuAppKey;
};
