/*
 * Fetches pictures and other data over the network. loadImage keeps decoded pictures in a memory
 * cache weighed in KiB and lets its requests use a disk cache, while download, upload and post
 * always go to the network. Every entry point first refuses non-web addresses, then hands its
 * reply to watch, which ties the reply's life and the callback to a context object. All requests
 * share one network manager, made through NetworkTransfer, with a 64 MiB disk cache in the caches
 * folder.
 */
#include "platform/ImageLoader.h"

#include "platform/Folders.h"
#include "platform/NetworkTransfer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcLoader, "mdv.loader")

constexpr qint64 kMemoryCacheKiB = 32 * 1024;
constexpr qint64 kDiskCacheBytes = 64 * 1024 * 1024;

// Runs fn from the event loop while context exists.
void later(QObject* context, std::function<void()> fn) {
    QTimer::singleShot(0, context, std::move(fn));
}

} // namespace

ImageLoader& ImageLoader::shared() {
    static ImageLoader loader;
    return loader;
}

// The cost given at insert is the image's size in KiB, so this limit of 32 * 1024 stands for about
// 32 MiB of decoded pictures.
ImageLoader::ImageLoader() : m_images(kMemoryCacheKiB) {}

namespace {

QNetworkAccessManager* networkManager() {
    static QNetworkAccessManager* manager = nullptr;
    // The manager is made once into the static pointer, with the disk cache attached while it is
    // set up. The cache folder below is checked on every call.
    NetworkTransfer::sharedManager(manager, &ImageLoader::shared(), [](QNetworkAccessManager& made) {
        auto* diskCache = new QNetworkDiskCache(&made);
        diskCache->setMaximumCacheSize(kDiskCacheBytes);
        made.setCache(diskCache);
    });
    // The system may empty the caches folder at any time; the cache's layout is made again then.
    auto* diskCache = static_cast<QNetworkDiskCache*>(manager->cache());
    const QString folder = Folders::caches() + QStringLiteral("/pictures");
    // Setting the directory again when the folder is gone lets the cache rebuild its layout.
    // Folders::caches remakes the caches folder itself, owner-only.
    if (diskCache->cacheDirectory().isEmpty() || !QFileInfo::exists(folder))
        diskCache->setCacheDirectory(folder);
    return manager;
}

} // namespace

void ImageLoader::clearMemoryCache() { m_images.clear(); }

// Returns true for an address that is not a web address, after queueing fail for the event loop;
// callers stop there. The failure arrives later, like the result of a real transfer.
bool ImageLoader::refuse(const QUrl& url, QObject* context, const std::function<void(const QString&)>& fail) {
    if (NetworkTransfer::isWebAddress(url))
        return false;
    qCWarning(lcLoader).noquote() << "refused: not a web address, scheme" << url.scheme();
    later(context, [fail] { fail(QStringLiteral("not a web address")); });
    return true;
}

void ImageLoader::loadImage(const QUrl& url, QObject* context, ImageDone done) {
    if (!context || !done)
        return;
    if (refuse(url, context, [done](const QString& error) { done(QImage(), error); }))
        return;
    // The fully encoded form is the key, so the same address always maps to one cache entry.
    const QString key = url.toString(QUrl::FullyEncoded);
    if (const QImage* cached = m_images.object(key)) {
        // A cache hit still answers from the event loop, with a copy of the cached picture.
        later(context, [done, image = *cached] { done(image, QString()); });
        return;
    }
    QNetworkRequest request = NetworkTransfer::request(url);
    // Allows a picture to come from the disk cache even when stale, skipping the network.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    watch(networkManager()->get(request), context,
          [this, key, done](const QByteArray& data, const QString& error) {
              if (!error.isEmpty()) {
                  done(QImage(), error);
                  return;
              }
              QImage image;
              if (!image.loadFromData(data)) {
                  qCWarning(lcLoader) << "the answer is no picture";
                  done(QImage(), QStringLiteral("not a picture"));
                  return;
              }
              // Cost in KiB, at least 1: a 100x100 ARGB32 picture (40000 bytes) costs 39.
              m_images.insert(key, new QImage(image), qMax<qint64>(1, image.sizeInBytes() / 1024));
              done(image, QString());
          },
          {});
}

void ImageLoader::download(const QUrl& url, QObject* context, DataDone done, Progress progress) {
    if (!context || !done)
        return;
    if (refuse(url, context, [done](const QString& error) { done(QByteArray(), error); }))
        return;
    QNetworkRequest request = NetworkTransfer::request(url);
    // Downloads bypass the disk cache both ways: always fetched from the network and never stored.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    watch(networkManager()->get(request), context, std::move(done), std::move(progress));
}

void ImageLoader::upload(const QUrl& url, const QByteArray& data, const QByteArray& contentType,
                         QObject* context, DataDone done, Progress progress) {
    send(QByteArrayLiteral("PUT"), url, data, contentType, context, std::move(done), std::move(progress));
}

void ImageLoader::post(const QUrl& url, const QByteArray& data, const QByteArray& contentType, QObject* context,
                       DataDone done) {
    send(QByteArrayLiteral("POST"), url, data, contentType, context, std::move(done), {});
}

void ImageLoader::send(const QByteArray& verb, const QUrl& url, const QByteArray& data, const QByteArray& contentType,
                       QObject* context, DataDone done, Progress progress) {
    if (!context || !done)
        return;
    if (refuse(url, context, [done](const QString& error) { done(QByteArray(), error); }))
        return;
    QNetworkRequest request = NetworkTransfer::request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    QNetworkAccessManager* manager = networkManager();
    // Any verb other than PUT is sent as POST.
    QNetworkReply* reply = verb == "PUT" ? manager->put(request, data) : manager->post(request, data);
    watch(reply, context, std::move(done), std::move(progress));
}

void ImageLoader::watch(QNetworkReply* reply, QObject* context, DataDone done, Progress progress) {
    // The reply goes whatever happens to the context. A context that goes first ends the transfer, with
    // nothing connected any more: it is half destroyed when it says so.
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    // Disconnecting first keeps finished and progress from reaching handlers after the abort.
    connect(context, &QObject::destroyed, reply, [reply] {
        reply->disconnect();
        reply->abort();
        reply->deleteLater();
    });
    if (progress) {
        // PUT reports upload progress; every other operation reports download progress.
        if (reply->operation() == QNetworkAccessManager::PutOperation)
            connect(reply, &QNetworkReply::uploadProgress, context, progress);
        else
            connect(reply, &QNetworkReply::downloadProgress, context, progress);
    }
    connect(reply, &QNetworkReply::finished, context, [reply, done = std::move(done)] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Success needs no network error and a 2xx status. A reply without a status attribute
        // reads as 0 and fails too.
        if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
            const QString error = NetworkTransfer::failureText(*reply);
            qCWarning(lcLoader).noquote() << "failed:" << error;
            done(QByteArray(), error);
            return;
        }
        // The whole body is read at once and handed to done.
        done(reply->readAll(), QString());
    });
}

} // namespace platform
