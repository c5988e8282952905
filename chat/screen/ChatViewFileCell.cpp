/*
 * Builds a fixed 210 by 45 attachment bubble holding a 26-point icon and a word-wrapping name
 * label. Each layout fills the label from the message's file body (empty when the body is not a
 * file body) and refreshes the send status. A tap is forwarded as a file-bubble event carrying the
 * message's info.
 */
#include "chat/screen/ChatViewFileCell.h"

#include "platform/Image.h"
#include "platform/ImageView.h"

#include <QLabel>

ChatViewFileCell::ChatViewFileCell(bool isSender, const QString& reuseIdentifier)
    : ChatViewCell(isSender, reuseIdentifier) {
    bubbleView()->setGeometry(bubbleX(210), 10, 210, 45);
    auto* icon = new platform::ImageView(platform::Image::named(QStringLiteral("attachment_icon"), QSize(26, 26)),
                                         bubbleView());
    const int iconX = isSender ? 10 : 20;
    icon->setGeometry(iconX, 10, 26, 26);
    m_fileNameLabel = new QLabel(bubbleView());
    m_fileNameLabel->setObjectName(QStringLiteral("fileName"));
    m_fileNameLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_fileNameLabel->setWordWrap(true);
    QFont font = m_fileNameLabel->font();
    font.setPixelSize(13);
    m_fileNameLabel->setFont(font);
    // For a sender the label spans 41 to 200 (159 wide) and for a receiver 56 to 205 (149 wide),
    // so the name clears both the icon and the bubble's edge.
    const int labelX = iconX + 26 + (isSender ? 5 : 10);
    const int labelEnd = 210 - (isSender ? 10 : 5);
    m_fileNameLabel->setGeometry(labelX, 5, labelEnd - labelX, 35);
}

void ChatViewFileCell::layoutBubble() {
    const auto* body = displayMessage().bodyAs<platform::ECFileMessageBody>();
    m_fileNameLabel->setText(body ? body->displayName : QString());
    updateMessageSendStatus(displayMessage().messageState);
}

void ChatViewFileCell::bubbleTapped(QPoint) {
    sendEvent(ChatCellEvent::FileBubbleTap, messageInfo());
}
