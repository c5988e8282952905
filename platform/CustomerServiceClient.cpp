/*
 * Runs the customer-service chat: one shared client, started once with an application key and a
 * random visitor id, builds the service address from a supplied source, posts a typed text as a
 * URL-encoded form and turns the JSON reply into an Answer. The chat screen it hands out puts a
 * scrolling column of message bubbles above a text field and a send button. Sending adds the
 * person's bubble at once, then either one service bubble per answer text or a resend button
 * inside the failed bubble. The request goes through ImageLoader's shared post, so the answer
 * callback runs only while the screen still exists.
 */
#include "platform/CustomerServiceClient.h"

#include "platform/Button.h"
#include "platform/ImageLoader.h"
#include "platform/NetworkTransfer.h"
#include "platform/TextField.h"
#include "platform/ViewController.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

// Warnings about failed or refused answers are logged under this category, so they can be filtered
// by its name.
Q_LOGGING_CATEGORY(lcKefu, "mdv.platform.kefu")

namespace platform {

namespace {

// The messages, one under the other. A message takes at most seven tenths of the column's width, whatever
// size the screen is given.
class ConversationColumn : public QWidget {
public:
    // A 400-pixel column gives 400 * 7 / 10 = 280; below a width of 172 the product falls under
    // 120, and the floor of 120 applies instead.
    int bubbleWidth() const { return qMax(120, width() * 7 / 10); }

protected:
    // Each label got its width limit from the column's width when its bubble was added, so every
    // label named messageText is given the limit again here. Other labels keep their own widths.
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        for (QLabel* label : findChildren<QLabel*>(QStringLiteral("messageText")))
            label->setMaximumWidth(bubbleWidth());
    }
};

// The chat: the conversation in a scrolling column, the person's text field and "发送" under it. Laid out
// by layouts, so it fits whatever size the navigation controller gives it.
class CustomerServiceChatScreen : public ViewController {
public:
    CustomerServiceChatScreen() {
        setObjectName(QStringLiteral("CustomerServiceChatScreen"));
        setTitle(QStringLiteral("在线客服"));
    }

protected:
    // Builds the screen once the view exists. The scroll area takes all spare height (stretch 1),
    // and the input bar below it keeps its natural height.
    void viewDidLoad() override {
        ViewController::viewDidLoad();
        view()->setStyleSheet(QStringLiteral("background:#EDEEF3;"));
        auto* layout = new QVBoxLayout(view());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);

        m_scroll = new QScrollArea(view());
        m_scroll->setObjectName(QStringLiteral("conversation"));
        // Makes the column follow the scroll area's width, which is what triggers
        // ConversationColumn::resizeEvent and refits the bubbles.
        m_scroll->setWidgetResizable(true);
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* column = new ConversationColumn;
        m_conversation = column;
        m_column = new QVBoxLayout(column);
        m_column->setContentsMargins(10, 10, 10, 10);
        m_column->setSpacing(10);
        // This stretch comes before every bubble, so a short conversation sits at the bottom of
        // the area and new bubbles stack below the older ones.
        m_column->addStretch(1);
        m_scroll->setWidget(column);
        layout->addWidget(m_scroll, 1);

        auto* bar = new QWidget(view());
        bar->setObjectName(QStringLiteral("inputBar"));
        bar->setStyleSheet(QStringLiteral("background:#F8F8F8;"));
        auto* row = new QHBoxLayout(bar);
        row->setContentsMargins(8, 6, 8, 6);
        row->setSpacing(8);
        m_field = new TextField(bar);
        m_field->setObjectName(QStringLiteral("messageField"));
        m_field->setPlaceholderText(QStringLiteral("请输入您的问题"));
        m_field->setMinimumHeight(34);
        m_field->setStyleSheet(
            QStringLiteral("background:white;border:1px solid #D9D9D9;border-radius:4px;padding:0 6px;"));
        row->addWidget(m_field, 1);
        m_send = new Button(bar);
        m_send->setObjectName(QStringLiteral("sendButton"));
        m_send->setTitle(QStringLiteral("发送"));
        m_send->setTitleFontSize(15);
        m_send->setBackgroundColor(QColor(QStringLiteral("#2BB0A5")));
        m_send->setCornerRadius(4);
        m_send->setFixedSize(60, 34);
        row->addWidget(m_send);
        layout->addWidget(bar);

        // The button and the return key both go through sendTyped, so both follow the same
        // empty-text rule.
        connect(m_send, &Button::clicked, this, [this] { sendTyped(); });
        connect(m_field, &QLineEdit::returnPressed, this, [this] { sendTyped(); });
        // The greeting is only shown on this screen; nothing is sent for it.
        addBubble(CustomerServiceClient::greeting(), false);
    }

private:
    // Text that is empty after trimming is dropped and the field is left as it is. Otherwise the
    // field is cleared and the person's bubble is added before the request goes out, so the bubble
    // shows even when no answer comes.
    void sendTyped() {
        const QString text = m_field->text().trimmed();
        if (text.isEmpty())
            return;
        m_field->clear();
        send(text, addBubble(text, true));
    }

    // Sends the text shown in the bubble; on no answer the bubble says so and offers to send it again.
    void send(const QString& text, QWidget* bubble) {
        // The bubble is held through a QPointer and is marked failed only if it still exists when
        // the answer arrives.
        QPointer<QWidget> mine(bubble);
        CustomerServiceClient::shared().send(text, this, [this, text, mine](const CustomerServiceClient::Answer& answer) {
            if (!answer.ok()) {
                if (mine)
                    markFailed(text, mine);
                return;
            }
            // Each answer text becomes its own service bubble, in order. An ok answer with no
            // texts adds nothing.
            for (const QString& reply : answer.texts)
                addBubble(reply, false);
        });
    }

    void markFailed(const QString& text, QWidget* bubble) {
        auto* retry = new Button;
        retry->setObjectName(QStringLiteral("resendButton"));
        retry->setTitle(CustomerServiceClient::failedText());
        retry->setTitleFontSize(12);
        retry->setTitleColor(QColor(QStringLiteral("#E9573F")));
        retry->setBackgroundColor(Qt::transparent);
        retry->setFixedHeight(20);
        // beside the text, on the side of the stretch
        static_cast<QBoxLayout*>(bubble->layout())->insertWidget(1, retry);
        // A click hides and deletes this button before sending again, so a second failure adds a
        // new button in its place. The text is resent only if its bubble still exists.
        connect(retry, &Button::clicked, this, [this, text, bubble = QPointer<QWidget>(bubble), retry] {
            retry->hide();
            retry->deleteLater();
            if (bubble)
                send(text, bubble);
        });
    }

    // One message in the column: the person's on the right, the service's on the left.
    QWidget* addBubble(const QString& text, bool mine) {
        // Returns the row widget so that a failed send can later put its resend button into it.
        auto* line = new QWidget;
        line->setObjectName(mine ? QStringLiteral("visitorMessage") : QStringLiteral("serviceMessage"));
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        auto* label = new QLabel(text);
        label->setObjectName(QStringLiteral("messageText"));
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // The limit comes from the column's current width; later resizes of the column update it.
        label->setMaximumWidth(m_conversation->bubbleWidth());
        label->setStyleSheet(mine ? QStringLiteral("background:#2BB0A5;color:white;border-radius:6px;padding:8px;")
                                  : QStringLiteral("background:white;color:#333333;border-radius:6px;padding:8px;"));
        // A stretch before the label pushes the person's text to the right; a stretch after it
        // keeps the service's text on the left.
        if (mine) {
            row->addStretch(1);
            row->addWidget(label);
        } else {
            row->addWidget(label);
            row->addStretch(1);
        }
        m_column->addWidget(line);
        // The newest message comes into sight once the column has its new height.
        QTimer::singleShot(0, this, [scroll = QPointer<QScrollArea>(m_scroll)] {
            if (scroll)
                scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        });
        return line;
    }

    QPointer<QScrollArea> m_scroll;
    QPointer<ConversationColumn> m_conversation;
    QPointer<QVBoxLayout> m_column;
    QPointer<TextField> m_field;
    QPointer<Button> m_send;
};

} // namespace

// One client per process, made on the first call; the private constructor leaves this as the only
// way to reach it.
CustomerServiceClient& CustomerServiceClient::shared() {
    static CustomerServiceClient client;
    return client;
}

// Only the first call counts. A later key is ignored and the visitor id stays the same, so the
// service sees one visitor for the whole run.
void CustomerServiceClient::start(const QString& appKey) {
    if (m_started)
        return;
    m_started = true;
    m_appKey = appKey;
    m_visitor = QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Returns a new screen with no parent on every call; the caller decides where it lives.
ViewController* CustomerServiceClient::chatViewController() const { return new CustomerServiceChatScreen; }

QString CustomerServiceClient::greeting() { return QStringLiteral("您好，这里是在线客服，请问有什么可以帮您？"); }

QString CustomerServiceClient::failedText() { return QStringLiteral("发送失败，点击重发"); }

// The base is read from the source and trimmed on every call. With no source, or with a base
// NetworkTransfer does not accept as a web address, the result is an empty URL, which send reports
// as failure. Trailing slashes are stripped before the fixed path is added, so a base path of
// /api// becomes /api/kefu/messages; the rest of the base is kept.
QUrl CustomerServiceClient::serviceUrl() const {
    const QUrl base(m_serverBaseSource ? m_serverBaseSource().trimmed() : QString());
    if (!NetworkTransfer::isWebAddress(base))
        return QUrl();
    QString path = base.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    QUrl url = base;
    url.setPath(path + QStringLiteral("/kefu/messages"));
    return url;
}

// Without a context or a callback nothing is sent, and done never runs.
void CustomerServiceClient::send(const QString& text, QObject* context, std::function<void(const Answer&)> done) {
    if (!context || !done)
        return;
    const QUrl url = serviceUrl();
    if (!url.isValid() || url.isEmpty()) {
        // Even here done runs later from the event loop, and only while context exists, so callers
        // see the same order as with a real answer.
        QTimer::singleShot(0, context, [done] { done(Answer{{}, QStringLiteral("no service address")}); });
        return;
    }
    // Every field is percent-encoded, so "&", "=" or non-ASCII text cannot break the form. For
    // example, "a&b" goes out as text=a%26b.
    const QByteArray form = "appKey=" + QUrl::toPercentEncoding(m_appKey) +
                            "&visitor=" + QUrl::toPercentEncoding(m_visitor) + "&text=" + QUrl::toPercentEncoding(text);
    ImageLoader::shared().post(
        url, form, QByteArrayLiteral("application/x-www-form-urlencoded"), context,
        [done = std::move(done)](const QByteArray& body, const QString& error) {
            // Transport and HTTP failures pass through with ImageLoader's error text as the
            // failure.
            if (!error.isEmpty()) {
                qCWarning(lcKefu).noquote() << "no answer:" << error;
                done(Answer{{}, error});
                return;
            }
            const QJsonObject object = QJsonDocument::fromJson(body).object();
            // success must be the number 1: a string "1" or true reads as 0 through toInt. answers
            // must also be an array. Anything else, including a body that is not JSON, is reported
            // as "refused".
            if (object.value(QStringLiteral("success")).toInt() != 1 ||
                !object.value(QStringLiteral("answers")).isArray()) {
                qCWarning(lcKefu) << "answer refused or malformed";
                done(Answer{{}, QStringLiteral("refused")});
                return;
            }
            Answer answer;
            for (const QJsonValue& item : object.value(QStringLiteral("answers")).toArray()) {
                // An item that is not an object, or that has no text string, yields an empty
                // string. Blank texts are skipped, so an answer can be ok yet have no texts.
                const QString t = item.toObject().value(QStringLiteral("text")).toString().trimmed();
                if (!t.isEmpty())
                    answer.texts.append(t);
            }
            done(answer);
        });
}

} // namespace platform
