#pragma once

#include <QByteArray>
#include <QCache>
#include <QImage>
#include <QObject>
#include <QString>

#include <functional>

class QNetworkReply;
class QUrl;

namespace platform {

// Pictures from the addresses the server names, and plain transfers of bytes (message attachments, the
// customer-service desk's messages).
// Only http and https addresses are loaded; anything else (file:, data:, qrc:, an empty address) fails at
// once without a request. Every transfer has the time limit of NetworkTransfer. Pictures are kept in a
// memory cache and, through QNetworkDiskCache, in the caches folder.
//
// Each request's completion runs exactly once, later from the event loop (never inside the call), and only
// while its context object exists; a context destroyed first ends the transfer and nothing is called.
class ImageLoader : public QObject {
    Q_OBJECT
public:
    // error is empty on success.
    using ImageDone = std::function<void(const QImage& image, const QString& error)>;
    using DataDone = std::function<void(const QByteArray& data, const QString& error)>;
    using Progress = std::function<void(qint64 done, qint64 total)>;

    static ImageLoader& shared();

    void loadImage(const QUrl& url, QObject* context, ImageDone done);
    // GET of the bytes at the address, never from a cache.
    void download(const QUrl& url, QObject* context, DataDone done, Progress progress = {});
    // PUT of the bytes; done gets the answer's body.
    void upload(const QUrl& url, const QByteArray& data, const QByteArray& contentType, QObject* context,
                DataDone done, Progress progress = {});
    // POST of the bytes (a form, say); done gets the answer's body.
    void post(const QUrl& url, const QByteArray& data, const QByteArray& contentType, QObject* context,
              DataDone done);

    void clearMemoryCache();

private:
    ImageLoader();
    bool refuse(const QUrl& url, QObject* context, const std::function<void(const QString&)>& fail);
    // Sends data with "PUT" or "POST" and hands the answer's body to done.
    void send(const QByteArray& verb, const QUrl& url, const QByteArray& data, const QByteArray& contentType,
              QObject* context, DataDone done, Progress progress);
    void watch(QNetworkReply* reply, QObject* context, DataDone done, Progress progress);

    QCache<QString, QImage> m_images;
};

} // namespace platform
