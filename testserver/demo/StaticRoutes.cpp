/*
 * Serves files from a folder on disk for GET requests whose path begins with "/sc/" or "/hcms/".
 * install registers one handler for both prefixes, and that handler passes the request path to
 * serveFile. serveFile rejects paths that could leave the folder, reads the file and picks a
 * content type from its extension.
 */
#include "StaticRoutes.h"

#include "DemoRoutes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

namespace testserver::demo {

namespace {

CannedReply plain(int status, const QByteArray& text) {
    CannedReply reply;
    reply.status = status;
    reply.contentType = "text/plain; charset=utf-8";
    reply.body = text;
    return reply;
}

// The whole request path, prefix included, is looked up under root, so "/sc/a.png" is read from
// "<root>/sc/a.png".
CannedReply serveFile(const QString& root, const QString& path) {
    // The path is already percent-decoded, so "%2e%2e" shows up here as "..".
    const QString relative = path.mid(1);
    // Backslashes and NUL characters are refused as well as "..", so no segment can climb above
    // root.
    const QStringList segments = relative.split(QLatin1Char('/'));
    if (segments.contains(QStringLiteral("..")) || relative.contains(QLatin1Char('\\')) ||
        relative.contains(QChar(0)))
        return plain(403, "Forbidden");

    const QString rootPath = QDir(root).canonicalPath();
    const QFileInfo info(QDir(root).filePath(relative));
    // canonicalFilePath resolves symbolic links and is empty when the file does not exist, which
    // the next check turns into a 404.
    const QString filePath = info.canonicalFilePath();
    if (rootPath.isEmpty() || filePath.isEmpty() || !info.isFile())
        return plain(404, "Not Found");
    // This repeats the containment check on the resolved path, so a link that points outside root
    // is refused. The added '/' stops "/srv/root2" from passing as being inside "/srv/root".
    if (!filePath.startsWith(rootPath + QLatin1Char('/')))
        return plain(403, "Forbidden");

    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return plain(404, "Not Found");

    CannedReply reply;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(filePath, QMimeDatabase::MatchExtension);
    reply.contentType = type.name().toUtf8();
    // Only types deriving from text/plain get an explicit UTF-8 charset, and other types keep the
    // bare MIME name.
    if (type.inherits(QStringLiteral("text/plain")))
        reply.contentType += "; charset=utf-8";
    reply.body = file.readAll();
    return reply;
}

} // namespace

void StaticRoutes::install(DemoRoutes& routes, const QString& root) {
    const auto serve = [root](const RecordedRequest& request) { return serveFile(root, request.path); };
    for (const char* prefix : {"/sc/", "/hcms/"})
        routes.addPrefix("GET", QString::fromLatin1(prefix), serve);
}

} // namespace testserver::demo
