/*
 * Static helpers every request goes through. The time limit lives in one file-level value that
 * request() reads as each request is built, so a change affects only later requests. failureText
 * composes the error's enum name, the HTTP status and Qt's detail text with the address reduced to
 * its bare form. sharedManager makes managers on demand into slots the callers own and records
 * each slot. A routine run when the application object is destroyed deletes the managers and
 * empties their slots.
 */
#include "platform/NetworkTransfer.h"

#include <QCoreApplication>
#include <QList>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace platform {

namespace {
int g_timeLimitMs = NetworkTransfer::kDefaultTimeLimitMs;
}

int NetworkTransfer::timeLimitMs() { return g_timeLimitMs; }

// For example, 0 or -5 both restore 60000.
void NetworkTransfer::setTimeLimitMs(int ms) { g_timeLimitMs = ms > 0 ? ms : kDefaultTimeLimitMs; }

QNetworkRequest NetworkTransfer::request(const QUrl& url) {
    QNetworkRequest request(url);
    // Redirects are followed, except from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // Qt ends a transfer that receives nothing for this long, as the phone platform does.
    request.setTransferTimeout(g_timeLimitMs);
    return request;
}

bool NetworkTransfer::isWebAddress(const QUrl& url) {
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

QString NetworkTransfer::failureText(const QNetworkReply& reply) {
    // The transfer time-out is the only abort of a reply someone still waits for.
    if (reply.error() == QNetworkReply::OperationCanceledError)
        return QStringLiteral("no answer within %1 ms").arg(reply.request().transferTimeout());
    // toInt gives 0 when there is no HTTP status, so failures without one get no status part.
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The transfer itself worked; only the status is reported.
    if (reply.error() == QNetworkReply::NoError)
        return QStringLiteral("status %1").arg(status);
    // Qt's own text names the whole address in some errors ("Error transferring <url> - ..."); it keeps
    // only the address without its query, user and fragment.
    const QUrl url = reply.url();
    const QString bare = url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
                             .toString();
    QString detail = reply.errorString();
    // The address may appear in any of its three spellings; each is replaced by the bare one.
    for (const QString& form : {url.toString(), url.toDisplayString(), QString::fromUtf8(url.toEncoded())})
        detail.replace(form, bare);
    // valueToKey gives the enum's name, or null for a value it does not know, hence the fallback.
    const char* name = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply.error());
    QString text = QString::fromLatin1(name ? name : "NetworkError");
    if (status > 0)
        text += QStringLiteral(" (status %1)").arg(status);
    // For example, "ContentNotFoundError (status 404): " followed by Qt's detail text.
    return text + QStringLiteral(": ") + detail;
}

QByteArray NetworkTransfer::body(QNetworkReply& reply) {
    return reply.isOpen() ? reply.readAll() : QByteArray();
}

namespace {

QList<QNetworkAccessManager**>& managerSlots() {
    static QList<QNetworkAccessManager**> held;
    return held;
}

void releaseSharedManagers() {
    for (QNetworkAccessManager** slot : managerSlots()) {
        if (!*slot)
            continue;
        (*slot)->clearConnectionCache();
        delete *slot;
        *slot = nullptr;
    }
}

} // namespace

QNetworkAccessManager* NetworkTransfer::sharedManager(QNetworkAccessManager*& slot, QObject* parent,
                                                      void (*configure)(QNetworkAccessManager&)) {
    if (!slot) {
        slot = new QNetworkAccessManager(parent);
        if (configure)
            configure(*slot);
        // Each slot is recorded once, even when its manager is made again after a release.
        if (!managerSlots().contains(&slot))
            managerSlots().append(&slot);
        // The routine may be registered once per manager made; it skips empty slots, so running it
        // more than once does no harm.
        qAddPostRoutine(releaseSharedManagers);
    }
    return slot;
}

} // namespace platform
