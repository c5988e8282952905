#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QString>

namespace testserver {

// The attachment store of the messaging service: PUT (or POST) /im/files/<path> keeps the request body
// under that path and answers {"url": its download address}; GET /im/files/<path> hands the bytes back,
// 404 when there are none. Everything lives in memory for the life of the service.
class MessageFileStore : public QAbstractHttpServer {
    Q_OBJECT
public:
    static constexpr const char* prefix = "/im/files/";

    explicit MessageFileStore(QObject* parent = nullptr);

    bool listen(quint16 port = 0);
    quint16 port() const { return m_port; }
    QString baseUrl() const; // "http://127.0.0.1:<port>/im/files/"

    // path is the part after the prefix, decoded ("ab12/检查单.jpg").
    QString store(const QString& path, const QByteArray& bytes);
    bool contains(const QString& path) const { return m_files.contains(path); }
    QByteArray file(const QString& path) const { return m_files.value(path); }
    void remove(const QString& path) { m_files.remove(path); }
    // The stored path of a download address of this store; empty when it is not one.
    QString pathOf(const QString& url) const;

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    QString urlOf(const QString& path) const;

    quint16 m_port = 0;
    QHash<QString, QByteArray> m_files;
};

} // namespace testserver
