/*
 * One instance, made on first use, holds the settings. Its constructor runs load without
 * arguments, so only the environment and the built-in defaults apply until load is called again
 * with the command line.
 */
#include "core/AppSettings.h"

#include "platform/NetworkTransfer.h"

#include <QProcessEnvironment>

AppSettings& AppSettings::instance() {
    static AppSettings settings;
    return settings;
}

AppSettings::AppSettings() { load(); }

void AppSettings::setServerBase(const QString& base) {
    QString b = base.trimmed();
    while (b.endsWith(QLatin1Char('/')))
        b.chop(1);
    m_serverBase = b;
}

void AppSettings::load(const QStringList& arguments) {
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    setServerBase(env.value(QStringLiteral("MDV_SERVER_BASE"), QStringLiteral(MDV_DEFAULT_SERVER_BASE)));
    m_imAppKey = env.value(QStringLiteral("MDV_IM_APP_KEY"), QStringLiteral(MDV_DEFAULT_IM_APP_KEY));
    m_imAppToken = env.value(QStringLiteral("MDV_IM_APP_TOKEN"), QStringLiteral(MDV_DEFAULT_IM_APP_TOKEN));
    m_kefuAppKey = env.value(QStringLiteral("MDV_KEFU_APP_KEY"), QStringLiteral(MDV_DEFAULT_KEFU_APP_KEY));
    setRequestTimeoutMs(env.value(QStringLiteral("MDV_REQUEST_TIMEOUT_MS")).toInt());
    // Arguments are read in order, so the last --server wins. A bare "--server" at the end, with
    // no value after it, is ignored, and in "--server=URL" mid(9) skips those nine characters.
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QLatin1String("--server") && i + 1 < arguments.size())
            setServerBase(arguments.at(++i));
        else if (a.startsWith(QLatin1String("--server=")))
            setServerBase(a.mid(9));
    }
}

// The value lives in the network layer, not in this object.
int AppSettings::requestTimeoutMs() const { return platform::NetworkTransfer::timeLimitMs(); }

void AppSettings::setRequestTimeoutMs(int ms) { platform::NetworkTransfer::setTimeLimitMs(ms); }
