#include "core/YMNetLib.h"

#include "core/AppSettings.h"
#include "core/JsonReader.h"
#include "core/SecretMask.h"
#include "platform/NetworkTransfer.h"
#include "platform/PersonalLog.h"
#include "platform/Reachability.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStringDecoder>
#include <QUrl>
#include <QUrlQuery>

#include <utility>

Q_LOGGING_CATEGORY(lcNet, "mdv.net")

namespace {

QByteArray formBody(const QVariantMap& fields) {
    QByteArray out;
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
        if (!out.isEmpty())
            out += '&';
        out += QUrl::toPercentEncoding(it.key()) + '=' + QUrl::toPercentEncoding(it.value().toString());
    }
    return out;
}

// What an info line tells of an address: its path, without the query that may carry a person's data.
QString loggedPath(const QString& address) {
    return SecretMask::mask(address.section(QLatin1Char('?'), 0, 0));
}

// Why a finished reply failed in transport or by its status; empty when it came with a 2xx status.
QString transportFailure(const QNetworkReply& reply) {
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 200 && status <= 299)
        return QString();
    return platform::NetworkTransfer::failureText(reply);
}

} // namespace

YMNetLib& YMNetLib::getInstance() {
    static YMNetLib lib;
    return lib;
}

YMNetLib::YMNetLib() {}

namespace {

QNetworkAccessManager* networkManager() {
    static QNetworkAccessManager* manager = nullptr;
    return platform::NetworkTransfer::sharedManager(manager, &YMNetLib::getInstance());
}

} // namespace

QString YMNetLib::escapeUrl(const QString& url) {
    // Characters RFC 2396 allows in a URL stay; so do escapes already made (a query value is encoded when
    // the query is built). Everything else becomes %XX of its UTF-8 bytes.
    static const QByteArray allowed = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                                      "-_.!~*'();/?:@&=+$,";
    const QByteArray bytes = url.toUtf8();
    QByteArray out;
    out.reserve(bytes.size());
    for (int i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (allowed.contains(c)) {
            out += c;
        } else if (c == '%' && i + 2 < bytes.size() && isxdigit(uchar(bytes[i + 1])) &&
                   isxdigit(uchar(bytes[i + 2]))) {
            out += c;
        } else {
            out += '%';
            out += QByteArray::number(uchar(c), 16).rightJustified(2, '0').toUpper();
        }
    }
    return QString::fromLatin1(out);
}

QString YMNetLib::restUrl(const QString& path, const QueryItems& content, bool withQuery) {
    QString url = AppSettings::instance().restBase() + path;
    if (withQuery)
        url += YMNetDataUtil::formateQuery(content);
    return url + YMNetDataUtil::formateSysHeadWithAction();
}

bool YMNetLib::isJsonContentType(const QByteArray& contentType) {
    const QByteArray type = contentType.split(';').first().trimmed().toLower();
    return type == "application/json" || type == "text/json" || type == "text/javascript";
}

QVariant YMNetLib::parseReply(QByteArray body, const QByteArray& contentType, bool removeNullText, bool* ok) {
    // Decode in the declared character set; UTF-8 when none is declared.
    QByteArray charset;
    for (const QByteArray& part : contentType.split(';')) {
        const QByteArray p = part.trimmed();
        if (p.toLower().startsWith("charset="))
            charset = p.mid(8).trimmed().toLower().replace('"', "");
    }
    if (!charset.isEmpty() && charset != "utf-8" && charset != "utf8") {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid())
            body = QString(decoder.decode(body)).toUtf8();
    }
    if (removeNullText && body.contains("<null>"))
        body.replace("<null>", "");
    if (ok)
        *ok = true;
    if (body.trimmed().isEmpty())
        return QVariant();
    JsonReader::Result parsed = JsonReader::read(body);
    if (!parsed.ok) {
        if (ok)
            *ok = false;
        return QVariant();
    }
    return std::move(parsed.value);
}

void YMNetLib::connectWithAction(const QString& path, const QString& method, const QueryItems& content,
                                 const QVariantMap& body, YMNetLibDelegate* delegate) {
    const NetRequest request{path, method};
    announceStart(request);
    if (method == QLatin1String("POST") || method == QLatin1String("PUT")) {
        QVariantMap form = body;
        const QVariantMap common = YMNetDataUtil::formateDicSysHeadWithAction();
        for (auto it = common.constBegin(); it != common.constEnd(); ++it)
            form.insert(it.key(), it.value());
        send(escapeUrl(AppSettings::instance().restBase() + path), method, form, Road::Rest, request, delegate);
    } else if (method == QLatin1String("GET") || method == QLatin1String("DELETE")) {
        send(escapeUrl(restUrl(path, content, !content.isEmpty())), method, {}, Road::Rest, request, delegate);
    } else {
        qCWarning(lcNet) << "unknown method" << method << "for" << path;
        emit answerAboutToBeHanded(request, false);
        emit answerHanded(request, false);
    }
}

void YMNetLib::connectWithActionWithParam(const QString& action, const QVariant&, YMNetLibDelegate* delegate,
                                          bool) {
    const NetRequest request{action, QStringLiteral("ACTION")};
    announceStart(request);
    const QString url = AppSettings::instance().actionBase() + QLatin1Char('/') + action;
    send(escapeUrl(url), QStringLiteral("GET"), {}, Road::Action, request, delegate);
}

void YMNetLib::connectWithActionWithContent(const QString& path, const QueryItems& content,
                                            YMNetLibDelegate* delegate) {
    const NetRequest request{path, QStringLiteral("GET")};
    announceStart(request);
    send(escapeUrl(restUrl(path, content, true)), QStringLiteral("GET"), {}, Road::Action, request, delegate);
}

void YMNetLib::announceStart(const NetRequest& request) {
    emit requestStarted(request, QStringLiteral("加载中..."));
    if (!platform::Reachability::isReachable())
        emit networkUnreachable();
}

void YMNetLib::send(const QString& url, const QString& method, const QVariantMap& form, Road road,
                    const NetRequest& request, YMNetLibDelegate* delegate) {
    qCInfo(lcNet).noquote() << method << loggedPath(url);
    qCDebug(lcPersonal).noquote() << method << SecretMask::mask(url);
    QNetworkRequest req = platform::NetworkTransfer::request(QUrl(url, QUrl::StrictMode));
    QNetworkReply* reply = nullptr;
    QNetworkAccessManager* nam = networkManager();
    if (method == QLatin1String("POST") || method == QLatin1String("PUT")) {
        req.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8"));
        const QByteArray body = formBody(form);
        reply = method == QLatin1String("POST") ? nam->post(req, body) : nam->put(req, body);
    } else if (method == QLatin1String("DELETE")) {
        reply = nam->deleteResource(req);
    } else {
        reply = nam->get(req);
    }
    const platform::WeakInterface<YMNetLibDelegate> receiver(delegate);
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, road, request, receiver] { finished(reply, road, request, receiver); });
}

namespace {
struct ReadReply {
    QVariant parsed;
    QString failure; // why the reply answers nothing; empty when it answered
};

// A finished reply read as every answer is: a transport failure or an empty body answers nothing, and so
// does a REST reply that is not JSON by its type or its text. An action reply that does not parse answers
// with nothing parsed.
ReadReply readReply(QNetworkReply& reply, bool rest) {
    ReadReply read;
    const QByteArray contentType = reply.header(QNetworkRequest::ContentTypeHeader).toByteArray();
    QByteArray body = platform::NetworkTransfer::body(reply);
    read.failure = transportFailure(reply);
    // An empty body answers nothing: taking it for a successful empty answer would show a screen's data
    // as missing when the server said nothing at all.
    if (read.failure.isEmpty() && body.trimmed().isEmpty())
        read.failure = QStringLiteral("empty reply");
    if (read.failure.isEmpty() && rest && !YMNetLib::isJsonContentType(contentType))
        read.failure = QStringLiteral("content type %1 is not JSON").arg(QString::fromLatin1(contentType));
    if (!read.failure.isEmpty())
        return read;
    bool ok = true;
    // Handed over: its "<null>"s are then removed in place, without a copy of the whole body.
    read.parsed = YMNetLib::parseReply(std::move(body), contentType, rest, &ok);
    if (!ok) {
        read.parsed = QVariant();
        if (rest)
            read.failure = QStringLiteral("reply is not JSON");
    }
    return read;
}
} // namespace

void YMNetLib::finished(QNetworkReply* reply, Road road, const NetRequest& request,
                        const platform::WeakInterface<YMNetLibDelegate>& receiver) {
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    auto [parsed, failure] = readReply(*reply, road == Road::Rest);

    if (!failure.isEmpty()) {
        const QVariantMap error{{QStringLiteral("error"), failure}, {QStringLiteral("status"), status}};
        m_jsonDict = error;
        qCWarning(lcNet).noquote() << "发生错误！" << request.method << loggedPath(request.path)
                                   << SecretMask::mask(failure);
        emit answerAboutToBeHanded(request, false);
        if (YMNetLibDelegate* d = receiver.get())
            d->NetDoOverFaild(error, request);
        emit answerHanded(request, false);
        return;
    }
    qCInfo(lcNet).noquote() << "answered" << status << request.method << loggedPath(request.path);
    qCDebug(lcPersonal).noquote() << "获取到的数据为：" << SecretMask::replyLogText(parsed);
    // Handed over as parsed, nulls and all. Keeping a hold on it here would make every screen that cleans
    // its reply copy each container holding a null.
    m_jsonDict.clear();
    emit answerAboutToBeHanded(request, true);
    if (YMNetLibDelegate* d = receiver.get())
        d->NetDoOverSuccess(std::move(parsed), request);
    emit answerHanded(request, true);
}

void YMNetLib::getInBackground(const QString& url, QObject* context,
                               std::function<void(const BackgroundAnswer&)> onAnswer) {
    qCInfo(lcNet).noquote() << "GET" << loggedPath(url);
    qCDebug(lcPersonal).noquote() << "GET" << SecretMask::mask(url);
    QNetworkReply* reply =
        networkManager()->get(platform::NetworkTransfer::request(QUrl(escapeUrl(url), QUrl::StrictMode)));
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    connect(reply, &QNetworkReply::finished, context, [reply, onAnswer = std::move(onAnswer)] {
        // Judged as a screen's REST reply is.
        auto [parsed, failure] = readReply(*reply, true);
        BackgroundAnswer answer;
        answer.failure = std::move(failure);
        if (!answer.failure.isEmpty()) {
            qCWarning(lcNet).noquote() << "发生错误！ GET" << SecretMask::mask(answer.failure);
        } else {
            qCDebug(lcPersonal).noquote() << "获取到的数据为：" << SecretMask::replyLogText(parsed);
            answer.outcome = YMNetDataUtil::isSuccess(parsed) ? BackgroundAnswer::Outcome::Answered
                                                              : BackgroundAnswer::Outcome::Refused;
            answer.reply = parsed.toMap();
        }
        if (onAnswer)
            onAnswer(answer);
    });
}
