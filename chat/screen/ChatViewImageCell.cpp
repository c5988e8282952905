/*
 * Shows a picture message in a bubble whose picture is 120 high. Each layout first shows a
 * placeholder. When the local file exists, and for a received message has finished downloading,
 * the file is decoded on a pool thread and the result is posted back to be shown. Otherwise a
 * received picture loads its remote thumbnail. A counter bumped on each layout lets a decode that
 * finishes after the cell was reused be discarded. sizeTo derives the widths and places the GIF
 * marker.
 */
#include "chat/screen/ChatViewImageCell.h"

#include "platform/Image.h"
#include "platform/ImageView.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QPointer>
#include <QThreadPool>

#include <algorithm>

using platform::ECFileMessageBody;
using platform::ECImageMessageBody;
using platform::ECMessageState;

namespace {
constexpr int kPictureHeight = 120;
}

ChatViewImageCell::ChatViewImageCell(bool isSender, const QString& reuseIdentifier)
    : ChatViewCell(isSender, reuseIdentifier) {
    m_displayImage = new platform::ImageView(bubbleView());
    m_displayImage->setObjectName(QStringLiteral("picture"));
    m_displayImage->setContentMode(platform::ImageView::ContentMode::ScaleAspectFill);
    m_gifFlag = new platform::ImageView(platform::Image::named(QStringLiteral("chat_play_gif"), QSize(50, 50)),
                                        m_displayImage);
    m_gifFlag->setObjectName(QStringLiteral("gifFlag"));
    m_gifFlag->resize(50, 50);
    m_gifFlag->hide();
}

int ChatViewImageCell::displayWidth(int width, int height) {
    if (width <= 0 || height <= 0)
        return kPictureHeight;
    // The width follows the aspect ratio at 120 high, clamped to 70 to 200: 400×300 gives 160, and
    // 100×400 gives 30, raised to 70. A zero or negative side gives 120. The 64-bit product keeps
    // large widths from overflowing.
    return std::clamp(int(qint64(width) * kPictureHeight / height), 70, 200);
}

void ChatViewImageCell::sizeTo(int width, int height) {
    const int w = displayWidth(width, height);
    m_displayImage->setGeometry(isSender() ? 5 : 15, 5, w, kPictureHeight);
    // The bubble is 20 wider than the picture and 130 high, leaving 5 points above and below the
    // 120-high picture.
    bubbleView()->setGeometry(bubbleX(w + 20), bubbleView()->y(), w + 20, 130);
    const auto* body = displayMessage().bodyAs<ECFileMessageBody>();
    const bool gif = body && QFileInfo(body->localPath).suffix().compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0;
    m_gifFlag->setVisible(gif);
    m_gifFlag->move((w - 50) / 2, (kPictureHeight - 50) / 2);
    updateMessageSendStatus(displayMessage().messageState);
}

void ChatViewImageCell::layoutBubble() {
    // The generation is taken before any decode starts, so only the newest layout's result can
    // pass the check in the posted callback.
    const int generation = ++m_generation;
    const QPixmap placeholder = platform::Image::named(QStringLiteral("chat_placeholder_image"));
    m_displayImage->setImage(placeholder);
    bubbleView()->move(bubbleView()->x(), portraitImg()->y());
    sizeTo(placeholder.width(), placeholder.height());

    const auto* body = displayMessage().bodyAs<ECFileMessageBody>();
    if (!body)
        return;
    const bool received = displayMessage().messageState == ECMessageState::Receive;
    // A sent message's file is used as soon as it exists. A received one is used only after its
    // download succeeded, so a partial download is never decoded.
    const bool fileReady = !body->localPath.isEmpty() && QFileInfo::exists(body->localPath) &&
                           (!received || body->mediaDownloadStatus == platform::ECMediaDownloadStatus::Success);
    if (fileReady) {
        // Decoding may take a while: off the main thread, shown only if the cell still shows this message.
        const QString path = body->localPath;
        QPointer<ChatViewImageCell> cell(this);
        QThreadPool::globalInstance()->start([cell, path, generation] {
            QImageReader reader(path);
            // Auto-transform applies the file's orientation, so the width and height passed to
            // sizeTo are the displayed ones.
            reader.setAutoTransform(true);
            const QImage image = reader.read();
            QMetaObject::invokeMethod(qApp, [cell, image, generation] {
                if (!cell || generation != cell->m_generation || image.isNull())
                    return;
                cell->m_displayImage->setImage(QPixmap::fromImage(image));
                cell->sizeTo(image.width(), image.height());
            });
        });
        return;
    }
    const auto* picture = displayMessage().bodyAs<ECImageMessageBody>();
    if (received && picture && !picture->thumbnailRemotePath.isEmpty())
        m_displayImage->setImageURL(picture->thumbnailRemotePath);
}

void ChatViewImageCell::bubbleTapped(QPoint) {
    sendEvent(ChatCellEvent::ImageBubbleTap, messageInfo());
}
