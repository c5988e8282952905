#pragma once

#include "chat/screen/ChatViewCell.h"

#include <QPointer>

namespace platform {
class ECMessageBody;
class ImageView;
} // namespace platform

// A picture bubble: the picture 120 points high (70 to 200 wide) from the local file, else, for a received
// picture not yet downloaded, from its thumbnail address; a GIF is marked.
class ChatViewImageCell : public ChatViewCell {
    Q_OBJECT
public:
    ChatViewImageCell(bool isSender, const QString& reuseIdentifier);

    static int getHightOfCellViewWith(const platform::ECMessageBody*) { return 150; }
    // Width shown for a picture of this size (120 high).
    static int displayWidth(int width, int height);

    platform::ImageView* displayImage() const { return m_displayImage; }
    platform::ImageView* gifFlag() const { return m_gifFlag; }

protected:
    void layoutBubble() override;
    void bubbleTapped(QPoint pointInBubble) override;

private:
    void sizeTo(int width, int height);

    platform::ImageView* m_displayImage = nullptr;
    platform::ImageView* m_gifFlag = nullptr;
    int m_generation = 0; // a late file read for an earlier message is dropped
};
