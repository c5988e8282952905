/*
 * Sets up a side-menu row button and lays out its content. setTitle applies the frame, icon, white
 * 20-pixel title, a solid selected background and an optional click action. The two rect overrides
 * place a 50-pixel square icon and the title after it, with offsets that depend on the button's
 * tag.
 */
#include "core/sidemenu/ButtonCustom.h"

#include "core/Tool.h"

ButtonCustom::ButtonCustom(QWidget* parent) : platform::Button(parent) {}

void ButtonCustom::setTitle(const QString& title, const QPixmap& image, const QPixmap& highImage,
                            const QRect& frame, std::function<void()> action) {
    setGeometry(frame);
    setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setImage(image);
    if (!highImage.isNull())
        setImage(highImage, Selected);
    setTitleFontSize(20);
    platform::Button::setTitle(title);
    setTitleColor(Qt::white);
    setBackgroundImage(Tool::imageWithColor(Tool::colorWithHexString(QStringLiteral("#195086"))), Selected);
    if (action)
        connect(this, &platform::Button::clicked, this, std::move(action));
}

QRect ButtonCustom::imageRectForContentRect(const QRect& content) const {
    // The icon is centred vertically with integer division; for a content height of 45 the top is
    // top + (45 - 50) / 2 = top - 2.
    return QRect(content.left() + imageLeft(), content.top() + (content.height() - 50) / 2, 50, 50);
}

QRect ButtonCustom::titleRectForContentRect(const QRect& content) const {
    // The title starts after the icon and titleLeft, pulled back by 30; with tag 1 that is left +
    // 25 + 50 + 20 - 30 = left + 65. qMax keeps the width at zero when that start passes the right
    // edge.
    const int left = content.left() + imageLeft() + 50 + titleLeft() - 30;
    return QRect(left, content.top(), qMax(0, content.right() - left), content.height());
}
