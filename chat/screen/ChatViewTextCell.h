#pragma once

#include "chat/screen/ChatViewCell.h"

#include <QList>
#include <QUrl>

class QTextDocument;
namespace platform {
class ECMessageBody;
}

// A text bubble sized to its text; web links show blue and underlined, and a tap on one asks to open it.
class ChatViewTextCell : public ChatViewCell {
    Q_OBJECT
public:
    struct Link {
        int start = 0;
        int length = 0;
        QUrl url;
    };

    ChatViewTextCell(bool isSender, const QString& reuseIdentifier);
    ~ChatViewTextCell() override;

    // Row height for a text body (without time line and sender name).
    static int getHightOfCellViewWith(const platform::ECMessageBody* body);
    // The http and https links of a text.
    static QList<Link> links(const QString& text);
    // True when start < index < start + length: the first character of a link does not count.
    static bool isIndex(int index, int start, int length) { return start < index && index < start + length; }

    QWidget* textView() const;
    // The character under a point of the text view, or -1.
    int characterIndexAtPoint(QPoint point) const;

protected:
    void layoutBubble() override;
    void bubbleTapped(QPoint pointInBubble) override;

private:
    class TextView;
    TextView* m_textView = nullptr;
    QList<Link> m_links;
};
