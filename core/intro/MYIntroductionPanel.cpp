/*
 * Full-size page that shows one picture, resized to fill the page on every resize. It carries an
 * enter button left hidden for the guide view to place and show.
 */
#include "core/intro/MYIntroductionPanel.h"

#include "platform/Button.h"
#include "platform/ImageView.h"

MYIntroductionPanel::MYIntroductionPanel(const QRect& frame, const QPixmap& image, QWidget* parent)
    : QWidget(parent) {
    setGeometry(frame);
    m_imageView = new platform::ImageView(image, this);
    m_imageView->setGeometry(rect());
    m_clickBtn = new platform::Button(this);
    m_clickBtn->setObjectName(QStringLiteral("introductionEnterButton"));
    m_clickBtn->hide();
}

void MYIntroductionPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_imageView->setGeometry(rect());
}
