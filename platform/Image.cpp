/*
 * Finds named pictures among the application's ":/images/" resources and renders them: SVGs at the
 * requested size times the screen's pixel ratio, bitmaps scaled to that size. Each result is
 * cached for the life of the process, keyed by name and size. A name that finds nothing, or a file
 * that does not load, gets a crossed placeholder that is cached too, with one warning per name.
 */
#include "platform/Image.h"

#include <QDebug>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>

namespace platform {

namespace {

// Tries the name with a known extension removed first, then the name as given. For each base,
// .svg, .png, .jpg and .gif are tried in that order, then the base alone. So "logo.png" checks
// logo.svg before logo.png, and an SVG of the same base wins.
QString resourcePath(const QString& name) {
    QStringList bases{name};
    for (const char* ext : {".png", ".jpg", ".jpeg", ".gif", ".svg"}) {
        if (name.endsWith(QLatin1String(ext), Qt::CaseInsensitive)) {
            bases.prepend(name.left(name.size() - int(qstrlen(ext))));
            break;
        }
    }
    for (const QString& base : bases) {
        for (const char* ext : {".svg", ".png", ".jpg", ".gif"}) {
            const QString path = QStringLiteral(":/images/") + base + QLatin1String(ext);
            if (QFile::exists(path))
                return path;
        }
        const QString asIs = QStringLiteral(":/images/") + base;
        if (QFile::exists(asIs))
            return asIs;
    }
    return QString();
}

qreal deviceRatio() {
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

QPixmap placeholder(const QSize& size) {
    // With no usable size the placeholder is 24x24.
    const QSize s = size.isValid() && !size.isEmpty() ? size : QSize(24, 24);
    QPixmap pm(s);
    pm.fill(QColor(0xDE, 0xE5, 0xEA));
    QPainter p(&pm);
    p.setPen(QColor(0x9B, 0x9B, 0x9B));
    p.drawRect(QRect(QPoint(0, 0), s).adjusted(0, 0, -1, -1));
    p.drawLine(0, 0, s.width() - 1, s.height() - 1);
    p.drawLine(s.width() - 1, 0, 0, s.height() - 1);
    return pm;
}

QPixmap render(const QString& path, const QSize& wanted) {
    if (path.endsWith(QLatin1String(".svg"))) {
        QSvgRenderer renderer(path);
        if (!renderer.isValid())
            return QPixmap();
        const QSize pts = wanted.isValid() && !wanted.isEmpty() ? wanted : renderer.defaultSize();
        const qreal ratio = deviceRatio();
        // The pixmap holds the size times the ratio in pixels and declares that ratio, so at ratio
        // 2 a 24x24 request is drawn on 48x48 pixels yet laid out as 24x24.
        QPixmap pm(pts * ratio);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        renderer.render(&p);
        p.end();
        pm.setDevicePixelRatio(ratio);
        return pm;
    }
    QPixmap pm(path);
    // Bitmaps are stretched to the exact size, ignoring their aspect ratio, and get no
    // device-ratio scaling.
    if (!pm.isNull() && wanted.isValid() && !wanted.isEmpty() && pm.size() != wanted)
        pm = pm.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return pm;
}

} // namespace

bool Image::exists(const QString& name) { return !resourcePath(name).isEmpty(); }

QPixmap Image::named(const QString& name) { return named(name, QSize()); }

QPixmap Image::named(const QString& name, const QSize& size) {
    static QHash<QString, QPixmap> cache;
    static QSet<QString> warned;
    if (name.isEmpty())
        return QPixmap();
    // A call without a size keys as "name@-1x-1", since QSize() is -1 by -1. Each size therefore
    // keeps its own rendering.
    const QString key = name + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x') +
                        QString::number(size.height());
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    const QString path = resourcePath(name);
    QPixmap pm = path.isEmpty() ? QPixmap() : render(path, size);
    // A failed lookup is cached as the placeholder too, so the same name is not searched for
    // again.
    if (pm.isNull()) {
        if (!warned.contains(name)) {
            warned.insert(name);
            qWarning() << "no picture named" << name;
        }
        pm = placeholder(size);
    }
    cache.insert(key, pm);
    return pm;
}

QPixmap Image::withColor(const QColor& color) {
    QPixmap pm(1, 1);
    pm.fill(color);
    return pm;
}

} // namespace platform
