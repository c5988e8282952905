/*
 * Builds a consultant row of fixed height: a round 40-pixel portrait at the left, with name and
 * number labels beside it. The labels start as wide as the width passed in and then follow the
 * row's width in layoutSubviews.
 */
#include "chat/consult/ContactListViewCell.h"

#include "chat/consult/ConsultLabel.h"
#include "platform/Image.h"
#include "platform/ImageView.h"

#include <QLabel>

ContactListViewCell::ContactListViewCell(const QString& reuseIdentifier, int width)
    : platform::TableViewCell(CellStyle::Default, reuseIdentifier) {
    resize(width, kHeight);
    QWidget* content = contentView();
    m_portraitImg = new platform::ImageView(platform::Image::named(QStringLiteral("pic_kong")), content);
    m_portraitImg->setObjectName(QStringLiteral("portraitImg"));
    m_portraitImg->setGeometry(20, 10, 40, 40);
    // A radius of half the 40-pixel side makes the portrait round.
    m_portraitImg->setCornerRadius(20);
    m_portraitImg->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);

    m_nameLabel = makeConsultLabel(content, QStringLiteral("nameLabel"), QRect(70, 10, width - 150, 25),
                                   QStringLiteral("background:transparent;"));
    m_numberLabel = makeConsultLabel(content, QStringLiteral("numberLabel"), QRect(70, 35, width - 150, 15),
                                     QStringLiteral("color:gray;font-size:13px;background:transparent;"));
}

platform::ImageView* ContactListViewCell::portraitImg() const {
    return m_portraitImg;
}

void ContactListViewCell::layoutSubviews() {
    platform::TableViewCell::layoutSubviews();
    // The number label is made last, so while it is null the labels do not exist yet.
    if (!m_numberLabel) // still being built
        return;
    // Keeps 150 pixels for the portrait and right margin, clamped at zero: a row 320 wide gives
    // 170, one 100 wide gives 0.
    const int labelWidth = qMax(0, width() - 150);
    m_nameLabel->setGeometry(70, 10, labelWidth, 25);
    m_numberLabel->setGeometry(70, 35, labelWidth, 15);
}
