/*
 * A grid tile that acts as a button. It holds a picture, a check mark that is hidden when isCheck
 * is set, and a label, all laid out in a centred square scaled to the tile's smaller side. A press
 * fills the tile with a solid colour for 300 ms before the tiled background returns.
 */
#include "measurements/home/LCGridElement.h"

#include "platform/Image.h"
#include "platform/ImageView.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>

#include <algorithm>

LCGridElement::LCGridElement(const LCGridData& data, QWidget* parent) : QAbstractButton(parent), m_data(data) {
    setObjectName(QStringLiteral("gridElement"));
    m_mainView = new QWidget(this);
    // Clicks pass through the inner square to the button itself.
    m_mainView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_checkImage = new platform::ImageView(platform::Image::named(QStringLiteral("ic_checked")), m_mainView);
    m_checkImage->setObjectName(QStringLiteral("gridCheck"));
    m_checkImage->setHidden(m_data.isCheck);
    m_image = new platform::ImageView(platform::Image::named(m_data.imageName), m_mainView);
    if (!m_data.urlStr.isEmpty()) {
        // When there is an address, a stock picture replaces the named one before the avatar is
        // requested.
        m_image->setImage(platform::Image::named(QStringLiteral("user_man")));
        m_image->setImageURL(m_data.urlStr);
    }
    m_label = new QLabel(m_data.labelName, m_mainView);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setStyleSheet(QStringLiteral("color:white;background:transparent;"));
    QFont font = m_label->font();
    font.setPixelSize(14);
    m_label->setFont(font);
    connect(this, &QAbstractButton::pressed, this, [this] {
        m_flash = true;
        update();
        // Tied to this tile, so the timer does not fire once the tile is gone. Presses closer than
        // 300 ms apart each start a timer, and the first to fire ends the flash.
        QTimer::singleShot(300, this, [this] {
            m_flash = false;
            update();
        });
    });
}

void LCGridElement::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_flash)
        painter.fillRect(rect(), QColor::fromRgbF(0.0078f, 0.6862f, 1.0f));
    else
        painter.drawTiledPixmap(rect(), platform::Image::named(QStringLiteral("gridBG")));
}

void LCGridElement::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    setupFrame();
}

void LCGridElement::setupFrame() {
    const float s = float(std::min(width(), height()));
    m_mainView->setGeometry(int((width() - s) / 2), int((height() - s) / 2), int(s), int(s));
    const float avatar = 0.4f * s;
    // Example: a 120 by 100 tile gives s 100 and the square at x 10. The 40-wide avatar sits at
    // (30, 17), its radius 20 being half its width. The 18-square check is centred at (70, 18),
    // and the 90 by 20 label sits at (5, 61).
    m_image->setGeometry(int(s / 2 - avatar / 2), int(0.05f * s + 0.32f * s - avatar / 2), int(avatar), int(avatar));
    m_image->setCornerRadius(0.2 * s);
    m_checkImage->setGeometry(int(0.2f * s + s / 2 - 9), 18 - 9, 18, 18);
    const float labelWidth = 0.9f * s;
    const float labelHeight = 0.2f * s;
    m_label->setGeometry(int(s / 2 - labelWidth / 2), int(0.16f * s + 0.55f * s - labelHeight / 2), int(labelWidth),
                         int(labelHeight));
}
