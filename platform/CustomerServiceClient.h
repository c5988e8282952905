#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>


namespace platform {

class ViewController;

// Stand-in for the closed customer-service chat client: started once with its application key; hands back
// its ready-made chat screen, in which the person writes to the customer-service service and reads its
// answers. The service is reached over HTTP: POST <server>/kefu/messages with the form fields "appKey",
// "visitor" and "text", answered by {"success": 1, "answers": [{"text": ...}, ...]}.
class CustomerServiceClient : public QObject {
    Q_OBJECT
public:
    static CustomerServiceClient& shared();

    void start(const QString& appKey);
    bool isStarted() const { return m_started; }
    QString appKey() const { return m_appKey; }
    ViewController* chatViewController() const;

    // Where the service is: the address the source gives (the application's server), read at every send.
    void setServerBaseSource(std::function<QString()> source) { m_serverBaseSource = std::move(source); }
    QUrl serviceUrl() const;

    // What the service made of a text: its answers, or why there are none (empty when answered).
    struct Answer {
        QStringList texts;
        QString failure;
        bool ok() const { return failure.isEmpty(); }
    };
    // Sends the person's text; done runs once, while context exists, with the service's answer.
    void send(const QString& text, QObject* context, std::function<void(const Answer&)> done);

    // The greeting the chat opens with.
    static QString greeting();
    // What a message that got no answer says under it, and the button that sends it again.
    static QString failedText();

private:
    CustomerServiceClient() = default;

    bool m_started = false;
    QString m_appKey;
    QString m_visitor;
    std::function<QString()> m_serverBaseSource;
};

} // namespace platform
