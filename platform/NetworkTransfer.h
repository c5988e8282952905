#pragma once

#include <QByteArray>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;
class QObject;
class QNetworkRequest;
class QUrl;

namespace platform {

// The rules every network request of the application follows, whoever sends it.
class NetworkTransfer {
public:
    // How long a request may go without receiving anything before it ends as failed: the phone platform's
    // default of 60 s unless the settings say otherwise.
    static constexpr int kDefaultTimeLimitMs = 60000;
    static int timeLimitMs();
    // A value below 1 restores the default.
    static void setTimeLimitMs(int ms);

    // A request for the address with the time limit and no redirect to a less safe scheme.
    static QNetworkRequest request(const QUrl& url);
    // Whether the address is one the application may load from: http or https with a host.
    static bool isWebAddress(const QUrl& url);
    // Why a finished reply failed, with its address left out of the text: an address can carry passwords,
    // codes and tokens in its query.
    static QString failureText(const QNetworkReply& reply);
    // What a finished reply brought: nothing from one that is no longer open (a transfer ended by the time
    // limit is aborted, and reading it would only warn).
    static QByteArray body(QNetworkReply& reply);

    // The manager kept in `slot`, made on first use (owned by `parent`, then `configure`d). Its network thread
    // must not outlive the application object, which the long-lived clients holding it do: it ends while the
    // application still stands, and the next call makes a new one.
    static QNetworkAccessManager* sharedManager(QNetworkAccessManager*& slot, QObject* parent,
                                                void (*configure)(QNetworkAccessManager&) = nullptr);
};

} // namespace platform
