#pragma once

#include "chat/screen/ChatViewCell.h"

class QLabel;
namespace platform {
class ECMessageBody;
}

// The bubble of every other attachment (voice, video, file): an icon and the file's display name.
class ChatViewFileCell : public ChatViewCell {
    Q_OBJECT
public:
    ChatViewFileCell(bool isSender, const QString& reuseIdentifier);

    static int getHightOfCellViewWith(const platform::ECMessageBody*) { return 65; }
    QLabel* fileNameLabel() const { return m_fileNameLabel; }

protected:
    void layoutBubble() override;
    void bubbleTapped(QPoint pointInBubble) override;

private:
    QLabel* m_fileNameLabel = nullptr;
};
