/*
 * Lays out a text message with a QTextDocument prepared identically for measuring the row height
 * and for painting. Layout finds http and https links, underlines them in blue in that document,
 * and sizes the text view and bubble from the document's ideal width and height. A tap sends the
 * text-bubble event, then maps the point to a character and, if that character is inside a link,
 * also sends a link event with the URL. The inner view ignores the mouse, so taps reach the
 * bubble.
 */
#include "chat/screen/ChatViewTextCell.h"

#include "platform/ImageView.h"

#include <QAbstractTextDocumentLayout>
#include <cmath>
#include <QPainter>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>

using platform::ECMessage;
using platform::ECTextMessageBody;

namespace {

constexpr int kTextWidth = 180;
constexpr int kFontPixels = 15;

QFont textFont() {
    QFont font;
    font.setPixelSize(kFontPixels);
    return font;
}

// The text laid out as the bubble shows it: 15-pixel font, wrapped at any character within 180 points.
void prepare(QTextDocument& document, const QString& text) {
    document.setDefaultFont(textFont());
    document.setDocumentMargin(0);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAnywhere);
    document.setDefaultTextOption(option);
    document.setPlainText(text);
    document.setTextWidth(kTextWidth);
}

QString textOf(const platform::ECMessageBody* body) {
    const auto* text = dynamic_cast<const ECTextMessageBody*>(body);
    return text ? text->text : QString();
}

} // namespace

// Paints the message's text with its links marked.
class ChatViewTextCell::TextView : public QWidget {
public:
    explicit TextView(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("messageText"));
    }
    QTextDocument document;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        document.drawContents(&painter);
    }
};

ChatViewTextCell::ChatViewTextCell(bool isSender, const QString& reuseIdentifier)
    : ChatViewCell(isSender, reuseIdentifier) {
    m_textView = new TextView(bubbleView());
}

ChatViewTextCell::~ChatViewTextCell() = default;

QWidget* ChatViewTextCell::textView() const {
    return m_textView;
}

int ChatViewTextCell::getHightOfCellViewWith(const platform::ECMessageBody* body) {
    QTextDocument document;
    prepare(document, textOf(body));
    const qreal height = document.size().height();
    // Text taller than 45 gets its rounded-up height plus 20; anything up to 45, including an
    // empty or non-text body, gets 65. For example, a height of 60.2 gives 81.
    return height > 45 ? int(std::ceil(height)) + 20 : 65;
}

QList<ChatViewTextCell::Link> ChatViewTextCell::links(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("https?://[^\\s<>\"'\\x{3000}-\\x{303F}\\x{FF00}-\\x{FFEF}]+"),
                                            QRegularExpression::CaseInsensitiveOption);
    QList<Link> found;
    auto it = pattern.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QUrl url(match.captured(), QUrl::TolerantMode);
        if (url.isValid() && !url.host().isEmpty())
            found.append({int(match.capturedStart()), int(match.capturedLength()), url});
    }
    return found;
}

void ChatViewTextCell::layoutBubble() {
    const QString text = textOf(displayMessage().messageBody.get());
    m_links = links(text);
    QTextDocument& document = m_textView->document;
    prepare(document, text);
    QTextCharFormat linkFormat;
    linkFormat.setForeground(QColor(0, 0, 255));
    linkFormat.setFontUnderline(true);
    for (const Link& link : m_links) {
        QTextCursor cursor(&document);
        cursor.setPosition(link.start);
        cursor.setPosition(link.start + link.length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(linkFormat);
    }
    const QSizeF size = document.size();
    const int w = int(std::ceil(document.idealWidth()));
    // The text height is at least 40, and the bubble is 25 wider and 6 taller than the text. For
    // example, an ideal width of 120 and a height of 18 give a 120 by 40 text and a 145 by 46
    // bubble.
    const int h = std::max(int(std::ceil(size.height())), 40);
    m_textView->setGeometry(isSender() ? 9 : 16, 2, w, h);
    const int bubbleWidth = w + 25;
    bubbleView()->setGeometry(bubbleX(bubbleWidth), portraitImg()->y(), bubbleWidth, h + 6);
    updateMessageSendStatus(displayMessage().messageState);
    m_textView->update();
}

int ChatViewTextCell::characterIndexAtPoint(QPoint point) const {
    if (!m_textView->rect().contains(point))
        return -1;
    // The caller passes a point in text-view coordinates. The result is -1 outside the view, or
    // when ExactHit finds no character under the point.
    return m_textView->document.documentLayout()->hitTest(point, Qt::ExactHit);
}

void ChatViewTextCell::bubbleTapped(QPoint pointInBubble) {
    // The bubble event goes out on every tap, so a tap on a link sends it and then the link event.
    sendEvent(ChatCellEvent::TextBubbleTap, messageInfo());
    const int index = characterIndexAtPoint(pointInBubble - m_textView->pos());
    if (index < 0)
        return;
    for (const Link& link : m_links) {
        if (isIndex(index, link.start, link.length)) {
            QVariantMap info = messageInfo();
            info.insert(QStringLiteral("url"), link.url);
            sendEvent(QStringLiteral("KResponderCustomChatViewTextCellLinkEvent"), info);
            return;
        }
    }
}
