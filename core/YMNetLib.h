#pragma once

#include "core/YMNetDataUtil.h"
#include "platform/WeakInterface.h"

#include <QObject>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class QNetworkReply;

// The request a reply answers: its path (or action text) as the screen gave it, and its method
// ("GET", "POST", "PUT", "DELETE", or "ACTION" for the action road).
struct NetRequest {
    QString path;
    QString method;
    bool is(const QString& m, const QString& p) const { return method == m && path == p; }
};

// The receiver of a request's answer. Screens implement it; each answer goes to the receiver that sent that
// request, if it still exists.
class YMNetLibDelegate {
public:
    virtual ~YMNetLibDelegate() = default;
    // The parsed reply: a map for every server path; invalid (nothing) on the action road for a body that
    // is not JSON. An empty body is a failure on both roads. The reply is the receiver's own, nulls and all:
    // the client keeps no hold on it, so Tool::changeType(std::move(reply)) cleans it without a copy.
    virtual void NetDoOverSuccess(QVariant reply, const NetRequest& request) = 0;
    // {"error": the error text, "status": the HTTP status}; nothing is shown by default.
    virtual void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) {}
};

// How a request in the background ended: answered ("success" 1), refused (a JSON reply whose "success" is
// not 1, or that is not a dictionary) or failed (no connection, time-out, error status, an empty body, a
// body that is not JSON).
struct BackgroundAnswer {
    enum class Outcome { Answered, Refused, Failed };
    Outcome outcome = Outcome::Failed;
    // The reply, "<null>" removed, when the server answered with a dictionary (refused or not).
    QVariantMap reply;
    // Why it failed; empty otherwise.
    QString failure;
};

// The one client of the application server. It shows nothing itself: it reports what it does by signals,
// which the application turns into the progress view and the no-network alert (NetActivityPresenter).
// Requests in the background report nothing.
class YMNetLib : public QObject {
    Q_OBJECT
public:
    static YMNetLib& getInstance();

    // REST road. GET and DELETE send the query items in the URL; POST and PUT send the body's fields
    // form-encoded. Both add the common fields.
    void connectWithAction(const QString& path, const QString& method, const QueryItems& content,
                           const QVariantMap& body, YMNetLibDelegate* delegate);
    // Action road: one GET of the action base, "/", and the ready-made action text
    // (formateSysHeadWithAction(...) followed by formateQuery(...)).
    void connectWithActionWithParam(const QString& action, const QVariant& param, YMNetLibDelegate* delegate,
                                    bool isCurrentView = true);
    // A GET on the REST base answered the action way.
    void connectWithActionWithContent(const QString& path, const QueryItems& content, YMNetLibDelegate* delegate);
    // A GET of a ready URL (escaped here) for the application rather than a screen: no progress view, no
    // reachability alert, nothing shown. onAnswer runs once, while context exists, with how it ended: the
    // caller tells the person of a failure or a refusal.
    void getInBackground(const QString& url, QObject* context, std::function<void(const BackgroundAnswer&)> onAnswer);

    // The last failure dictionary; nothing once a request has succeeded, since its reply went to its receiver.
    QVariant jsonDict() const { return m_jsonDict; }

    // Builds the URLs the client sends (exposed for the requests built by screens, and for tests).
    static QString restUrl(const QString& path, const QueryItems& content, bool withQuery);
    static QString escapeUrl(const QString& url);

    // Reply handling shared with the direct requests: "<null>" removed, JSON parsed; ok=false when the
    // body is not JSON.
    static QVariant parseReply(QByteArray body, const QByteArray& contentType, bool removeNullText, bool* ok);
    static bool isJsonContentType(const QByteArray& contentType);

signals:
    // A screen's request starts; title is what a progress view over it says.
    void requestStarted(const NetRequest& request, const QString& title);
    // The system says the network is unreachable as a screen's request starts; it is sent all the same.
    void networkUnreachable();
    // A screen's request has its answer: just before and just after the receiver (if it still exists) is
    // given it. A request that could not be sent ends the same way, failed, with no receiver call.
    void answerAboutToBeHanded(const NetRequest& request, bool succeeded);
    void answerHanded(const NetRequest& request, bool succeeded);

private:
    YMNetLib();
    // The start of every screen request: its signals, and the reachability asked of the system.
    void announceStart(const NetRequest& request);
    enum class Road { Rest, Action };
    void send(const QString& url, const QString& method, const QVariantMap& form, Road road,
              const NetRequest& request, YMNetLibDelegate* delegate);
    void finished(QNetworkReply* reply, Road road, const NetRequest& request,
                  const platform::WeakInterface<YMNetLibDelegate>& receiver);

    QVariant m_jsonDict;
};
