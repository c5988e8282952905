/*
 * Starts the demo's messaging service parented to the application object, so it lives until the
 * program ends, and ties it to DemoState: chat sign-in looks up passwords among the demo accounts,
 * and messages addressed to the doctor account get a text answer 800 ms later. Key, token and desk
 * account come from environment variables when those are non-blank, otherwise from built-in
 * values.
 */
#include "DemoMessaging.h"

#include "DemoState.h"
#include "testserver/messaging/MessageService.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QTextStream>
#include <QTimer>

namespace testserver::demo {

namespace {

QString setting(const char* name, const QString& builtIn) {
    // A variable set only to spaces counts as unset.
    const QString value = qEnvironmentVariable(name).trimmed();
    return value.isEmpty() ? builtIn : value;
}

} // namespace

QString DemoMessaging::doctorAccount() {
    return QStringLiteral("8001000100020002");
}

bool DemoMessaging::start(DemoState& state, quint16 port) {
    auto* service = new MessageService(QCoreApplication::instance());
    service->setAppCredentials(setting("MDV_IM_APP_KEY", QStringLiteral(MDV_DEMO_IM_APP_KEY)),
                               setting("MDV_IM_APP_TOKEN", QStringLiteral(MDV_DEMO_IM_APP_TOKEN)));
    service->setDeskAccount(setting("MDV_IM_DESK_ACCOUNT", QStringLiteral("KF4008000001")));
    // State is captured by reference, so the DemoState must outlive the service. A null voipPwd
    // becomes an empty non-null string, while no match returns a null string, so the two cases
    // stay apart.
    service->setAccountLookup([&state](const QString& account) {
        for (const DemoAccount& demo : state.accounts()) {
            if (!account.isEmpty() && demo.voipAccount == account)
                return demo.voipPwd.isNull() ? QString(QLatin1String("")) : demo.voipPwd;
        }
        return QString();
    });
    // The demo's doctor answers every message sent to him, a moment later.
    QObject::connect(service, &MessageService::messageAccepted, service, [service](const QJsonObject& message) {
        const QString patient = message.value("from").toString();
        // Only messages addressed to the doctor from another account are answered.
        if (message.value("to").toString() != doctorAccount() || patient == doctorAccount())
            return;
        // Parented to the service, so a pending answer is dropped if the service is deleted.
        QTimer::singleShot(800, service, [service, patient] {
            service->sendText(doctorAccount(), patient, QStringLiteral("收到，我看一下您的记录后回复您。"));
        });
    });
    if (!service->listen(port)) {
        QTextStream(stderr) << "cannot start the messaging service on 127.0.0.1:" << port << Qt::endl;
        // Deleted at once instead of lingering under the application object until exit.
        delete service;
        return false;
    }
    QTextStream(stdout) << "messaging service on " << service->url() << Qt::endl;
    return true;
}

} // namespace testserver::demo
