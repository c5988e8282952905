/*
 * Builds one chat row: a portrait, a stretchable bubble, an optional time line, the sender's name
 * over received group messages, and on sent rows a status area holding either a spinner or a retry
 * button. bubbleViewWithData stores the message and the time-line choice, then calls the
 * subclass's layoutBubble, which sizes the bubble and ends with updateMessageSendStatus to place
 * the time line, name, portrait, bubble and status. Presses on the bubble and portrait reach
 * eventFilter, which turns them into a tap, a long press or nothing. m_pressed and m_pressPoint
 * are shared between press, move, release and the long-press timer. Taps and retry clicks leave
 * through sendEvent to the handler the screen set.
 */
#include "chat/screen/ChatViewCell.h"

#include "chat/settings/DemoGlobalClass.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Image.h"
#include "platform/ImageView.h"

#include <QDate>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QtWidgets/qdrawutil.h>

#include <utility>

using platform::ECMessage;
using platform::ECMessageState;

namespace {
// Fixed row width: it puts a sent row's portrait at the right edge and spans the centred time
// label.
constexpr int kScreenWidth = 320;
constexpr int kPortraitSize = 40;
constexpr int kLongPressMs = 500;
// Manhattan distance in pixels a press may drift and still count as a tap or long press.
constexpr int kTapSlop = 8;
} // namespace

// The bubble's stretchable background: corners of 33 points kept, the middle stretched.
class ChatViewCell::BubbleView : public QWidget {
public:
    BubbleView(bool isSender, QWidget* parent)
        : QWidget(parent),
          m_image(platform::Image::named(isSender ? QStringLiteral("chat_sender_bg")
                                                  : QStringLiteral("chat_receiver_bg"))) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The same margins mark the kept corners in the image and in the target rect. For a 68x68
        // image they are 33, 33, 34, 34, so only a one-pixel middle row and column get stretched.
        const QMargins caps(33, 33, m_image.width() - 34, m_image.height() - 34);
        qDrawBorderPixmap(&painter, rect(), caps, m_image);
    }

private:
    QPixmap m_image;
};

// A small turning wheel shown while a message is being sent.
class ChatViewCell::Spinner : public QWidget {
public:
    explicit Spinner(QWidget* parent) : QWidget(parent) {
        m_timer.setInterval(80);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            // Steps 0 to 11, one per 80 ms tick, so the pattern turns once every 960 ms.
            m_step = (m_step + 1) % 12;
            update();
        });
    }
    void start() {
        show();
        m_timer.start();
    }
    void stop() {
        m_timer.stop();
        hide();
    }
    bool isAnimating() const { return m_timer.isActive(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(width() / 2.0, height() / 2.0);
        for (int i = 0; i < 12; ++i) {
            QColor color(128, 128, 128);
            // The spoke at index m_step gets alpha 0.2 and the one before it 1.0. With m_step 3,
            // spoke 3 gives (3+9)%12 = 0 and alpha 0.2, while spoke 2 gives 11 and alpha 1.0. As
            // m_step rises, the bright spoke moves round.
            color.setAlphaF(0.2 + 0.8 * ((i + 12 - m_step) % 12) / 11.0);
            painter.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap));
            // Each spoke runs from radius 4 to 8. Rotating 30 degrees after each one spreads the
            // 12 spokes over a full circle.
            painter.drawLine(QPointF(0, 4), QPointF(0, 8));
            painter.rotate(30);
        }
    }

private:
    QTimer m_timer;
    int m_step = 0;
};

ChatViewCell::ChatViewCell(bool isSender, const QString& reuseIdentifier)
    : platform::TableViewCell(CellStyle::Default, reuseIdentifier), m_isSender(isSender) {
    setBackgroundColor(backgroundGray());
    setSelectionStyle(SelectionStyle::None);
    QWidget* content = contentView();

    m_portrait = new platform::ImageView(platform::Image::named(QStringLiteral("pic_kong")), content);
    m_portrait->setObjectName(QStringLiteral("portrait"));
    // A sent row's portrait sits at x 260 (320 - 60) and a received row's at x 10. Only y changes
    // later.
    m_portrait->setGeometry(isSender ? kScreenWidth - 60 : 10, 10, kPortraitSize, kPortraitSize);
    m_portrait->setCornerRadius(kPortraitSize / 2.0);
    m_portrait->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
    m_portrait->setUserInteractionEnabled(true);
    // Lets eventFilter see presses on the portrait, which can only be tapped, never long-pressed.
    m_portrait->installEventFilter(this);

    // Only received rows get a name label. m_fromId stays null on sent rows, and
    // updateMessageSendStatus checks for that.
    if (!isSender) {
        m_fromId = new QLabel(content);
        m_fromId->setObjectName(QStringLiteral("senderName"));
        m_fromId->setGeometry(60, 10, 220, 15);
        QFont font = m_fromId->font();
        font.setPixelSize(11);
        m_fromId->setFont(font);
        m_fromId->setStyleSheet(QStringLiteral("color: gray;"));
        m_fromId->hide();
    }

    m_bubble = new BubbleView(isSender, content);
    m_bubble->setObjectName(QStringLiteral("bubble"));
    m_bubble->installEventFilter(this);

    // The status view, spinner and retry button exist only on sent rows. isSpinning relies on
    // m_spinner being null otherwise.
    if (isSender) {
        m_sendStatusView = new QWidget(content);
        m_sendStatusView->setObjectName(QStringLiteral("sendStatus"));
        m_spinner = new Spinner(m_sendStatusView);
        m_spinner->setGeometry(0, 0, 30, 28);
        m_retryBtn = new platform::Button(m_sendStatusView);
        m_retryBtn->setObjectName(QStringLiteral("retryButton"));
        m_retryBtn->setImage(platform::Image::named(QStringLiteral("messageSendFailed"), QSize(28, 28)));
        m_retryBtn->setGeometry(0, 0, 28, 28);
        m_retryBtn->hide();
        // A retry carries the cell, not the message. The handler reads the current message through
        // displayMessage.
        connect(m_retryBtn, &QAbstractButton::clicked, this,
                [this] { sendEvent(ChatCellEvent::Resend, {{ChatCellEvent::CellKey, QVariant::fromValue<QObject*>(this)}}); });
        m_sendStatusView->hide();
    }

    m_timeLabel = new QLabel(content);
    m_timeLabel->setObjectName(QStringLiteral("timeLabel"));
    m_timeLabel->setGeometry(0, 0, kScreenWidth, 30);
    m_timeLabel->setAlignment(Qt::AlignCenter);
    QFont timeFont = m_timeLabel->font();
    timeFont.setPixelSize(11);
    m_timeLabel->setFont(timeFont);
    m_timeLabel->setStyleSheet(QStringLiteral("color: gray;"));
    m_timeLabel->hide();

    m_longPressTimer = new QTimer(this);
    m_longPressTimer->setSingleShot(true);
    m_longPressTimer->setInterval(kLongPressMs);
    // Clearing m_pressed on timeout keeps the release that ends the long press from also counting
    // as a tap.
    connect(m_longPressTimer, &QTimer::timeout, this, [this] {
        m_pressed = false;
        if (onLongPress)
            onLongPress(this);
    });
}

void ChatViewCell::bubbleViewWithData(const ECMessage& message, bool showTime) {
    m_message = message;
    m_showTime = showTime;
    // layoutBubble is the subclass's step, so the stored message and showTime must be set before
    // it runs.
    layoutBubble();
}

bool ChatViewCell::isSpinning() const {
    // True only on a sent row whose spinner timer runs while the status view is visible.
    return m_spinner && m_spinner->isAnimating() && m_sendStatusView->isVisible();
}

int ChatViewCell::bubbleX(int bubbleWidth) const {
    // With the sender portrait at 260 and a 150-wide bubble, x is 260 - 150 - 10 = 100. A received
    // bubble always starts at 10 + 40 + 10 = 60, whatever its width.
    return m_isSender ? m_portrait->x() - bubbleWidth - 10 : m_portrait->x() + kPortraitSize + 10;
}

void ChatViewCell::updateMessageSendStatus(ECMessageState state) {
    // Content starts at y 10, or at 40 below the 30-high time line.
    int start = 10;
    if (m_showTime) {
        m_timeLabel->setText(getDateDisplayString(m_message.timestamp.toLongLong()));
        m_timeLabel->show();
        start = 40;
    } else {
        m_timeLabel->hide();
    }
    int shift = 0;
    if (m_fromId) {
        // The name shows only for received group messages. Its 15-pixel shift pushes the bubble
        // below it.
        const bool named = m_message.isGroup && state == ECMessageState::Receive;
        m_fromId->setVisible(named);
        if (named) {
            m_fromId->setText(DemoGlobalClass::sharedInstance().getOtherNameWithPhone(m_message.from));
            m_fromId->move(60, start);
            shift = 15;
        }
    }
    // Only y is moved here. x stays as set by the constructor and by layoutBubble.
    m_portrait->move(m_portrait->x(), start);
    m_bubble->move(m_bubble->x(), start + shift);

    if (m_isSender) {
        const QRect bubble = m_bubble->geometry();
        // The status area is 30x28, just left of the bubble and centred on it. A bubble at (100,
        // 40) with height 60 puts it at (70, 56).
        m_sendStatusView->setGeometry(bubble.x() - 30, bubble.y() + bubble.height() / 2 - 14, 30, 28);
        if (state == ECMessageState::Sending) {
            m_sendStatusView->show();
            m_spinner->start();
            m_retryBtn->hide();
        } else if (state == ECMessageState::SendFail) {
            m_sendStatusView->show();
            m_spinner->stop();
            m_retryBtn->show();
        } else {
            m_spinner->stop();
            m_retryBtn->hide();
            m_sendStatusView->hide();
        }
        // Raised so the bubble never covers the spinner or retry button.
        m_sendStatusView->raise();
    } else if (m_message.isGroup) {
        // Cells are reused across senders, so a received group row resets its portrait to the
        // current sender's image each time.
        m_portrait->setImage(DemoGlobalClass::sharedInstance().getOtherImageWithPhone(m_message.from));
    }
}

QString ChatViewCell::getDateDisplayString(qint64 milliseconds) {
    const QDateTime when =
        QDateTime::fromMSecsSinceEpoch(milliseconds).toTimeZone(platform::Clock::timeZone());
    const QDate date = when.date();
    const QDate today = platform::Clock::today();
    QString pattern;
    // Today gets one pattern, the day before today another, the rest of this year month and day,
    // and older times the full year.
    if (date == today)
        pattern = QStringLiteral("今天 HH:mm:ss");
    else if (date.year() == today.year() && date.month() == today.month() && date.day() == today.day() - 1)
        pattern = QStringLiteral("昨天 HH:mm:ss");
    else if (date.year() == today.year())
        pattern = QStringLiteral("MM-dd HH:mm:ss");
    else
        pattern = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    return when.toString(pattern);
}

void ChatViewCell::bubbleTapped(QPoint) {
    // Default tap: subclasses may override this to send their own event name or extra info.
    sendEvent(ChatCellEvent::BubbleTap, messageInfo());
}

void ChatViewCell::sendEvent(const QString& name, const QVariantMap& userInfo) {
    // With no handler set, events are dropped.
    if (m_onEvent)
        m_onEvent(name, userInfo);
}

QVariantMap ChatViewCell::messageInfo() const {
    return {{ChatCellEvent::MessageKey, QVariant::fromValue(m_message)}};
}

bool ChatViewCell::eventFilter(QObject* watched, QEvent* event) {
    // Other watched objects keep the base class's filtering.
    if (watched != m_bubble && watched != m_portrait)
        return platform::TableViewCell::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        m_pressed = true;
        m_pressPoint = static_cast<QMouseEvent*>(event)->position().toPoint();
        // Only the bubble starts the long-press timer.
        if (watched == m_bubble)
            m_longPressTimer->start();
        break;
    }
    case QEvent::MouseMove:
        // Moving past the slop cancels both the pending tap and the long press.
        if ((static_cast<QMouseEvent*>(event)->position().toPoint() - m_pressPoint).manhattanLength() > kTapSlop) {
            m_pressed = false;
            m_longPressTimer->stop();
        }
        break;
    case QEvent::MouseButtonRelease: {
        m_longPressTimer->stop();
        // Reads and clears m_pressed in one step. A release after a cancelling move or a fired
        // long press then ends with no tap.
        if (!std::exchange(m_pressed, false))
            break;
        if (watched == m_portrait)
            sendEvent(ChatCellEvent::PortraitTap, messageInfo());
        else
            bubbleTapped(static_cast<QMouseEvent*>(event)->position().toPoint());
        break;
    }
    default:
        break;
    }
    // Returning false lets the bubble and portrait still get every mouse event.
    return false;
}
