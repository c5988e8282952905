#pragma once

#include "platform/messaging/records/ECMessage.h"
#include "platform/widgets/TableViewCell.h"

#include <QDateTime>
#include <QTimer>
#include <QVariantMap>

#include <functional>

class QLabel;
namespace platform {
class Button;
class ImageView;
} // namespace platform

// Names of the events bubble cells pass to the chat screen, and the keys of their user info.
namespace ChatCellEvent {
inline const QString BubbleTap = QStringLiteral("KResponderCustomChatViewCellBubbleViewEvent");
inline const QString FileBubbleTap = QStringLiteral("KResponderCustomChatViewFileCellBubbleViewEvent");
inline const QString TextBubbleTap = QStringLiteral("KResponderCustomChatViewTextCellBubbleViewEvent");
inline const QString ImageBubbleTap = QStringLiteral("KResponderCustomChatViewImageCellBubbleViewEvent");
inline const QString PortraitTap = QStringLiteral("KResponderCustomECMessagePortraitImgKey");
inline const QString Resend = QStringLiteral("KResponderCustomChatViewCellResendEvent");
inline const QString MessageKey = QStringLiteral("KResponderCustomECMessageKey");
inline const QString CellKey = QStringLiteral("KResponderCustomTableCellKey");
} // namespace ChatCellEvent

// One message row of a chat: the portrait beside a bubble holding the message, a time line above when the
// screen asks for one, the sender's name over received group messages, and on the user's own messages a
// spinner while sending and a retry button after a failure. The bubble kinds derive from it.
class ChatViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    using EventHandler = std::function<void(const QString& event, const QVariantMap& userInfo)>;

    ChatViewCell(bool isSender, const QString& reuseIdentifier);

    bool isSender() const { return m_isSender; }
    // Shows the message; showTime: whether the time line shows above it.
    void bubbleViewWithData(const platform::ECMessage& message, bool showTime);
    const platform::ECMessage& displayMessage() const { return m_message; }

    // Where taps go (the chat screen).
    void setEventHandler(EventHandler handler) { m_onEvent = std::move(handler); }
    // A press held on the bubble (the copy and delete menu).
    std::function<void(ChatViewCell* cell)> onLongPress;

    platform::ImageView* portraitImg() const { return m_portrait; }
    QWidget* bubbleView() const { return m_bubble; }
    QLabel* timeLabel() const { return m_timeLabel; }
    platform::Button* retryButton() const { return m_retryBtn; }
    // The spinner's place while sending; hidden otherwise.
    QWidget* sendStatusView() const { return m_sendStatusView; }
    bool isSpinning() const;

    // The time line's text for a time (ms since 1970), relative to today.
    static QString getDateDisplayString(qint64 milliseconds);

    static QColor backgroundGray() { return QColor::fromRgbF(0.93, 0.93, 0.93); }

protected:
    // Lays out the bubble of this kind for the message; each kind ends with updateMessageSendStatus().
    virtual void layoutBubble() = 0;
    virtual void bubbleTapped(QPoint pointInBubble);
    void updateMessageSendStatus(platform::ECMessageState state);
    void sendEvent(const QString& name, const QVariantMap& userInfo);
    QVariantMap messageInfo() const;
    // x of the bubble's left edge for a bubble of this width, beside the portrait.
    int bubbleX(int bubbleWidth) const;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class BubbleView;
    class Spinner;

    bool m_isSender;
    platform::ECMessage m_message;
    bool m_showTime = false;
    EventHandler m_onEvent;
    platform::ImageView* m_portrait = nullptr;
    QLabel* m_fromId = nullptr;
    QWidget* m_bubble = nullptr;
    QLabel* m_timeLabel = nullptr;
    QWidget* m_sendStatusView = nullptr;
    Spinner* m_spinner = nullptr;
    platform::Button* m_retryBtn = nullptr;
    QTimer* m_longPressTimer = nullptr;
    bool m_pressed = false;
    QPoint m_pressPoint;
};
