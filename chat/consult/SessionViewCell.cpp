/*
 * Builds a conversation row of fixed height: a round portrait at the left, name and last-message
 * labels beside it, and at the right a date, a red round unread badge and a notices-off mark. The
 * constructor places the right-hand parts as for a row 320 wide. layoutSubviews then moves them to
 * follow the row's real width, and it does nothing until the last widget exists.
 */
#include "chat/consult/SessionViewCell.h"

#include "chat/consult/ConsultLabel.h"
#include "platform/Image.h"
#include "platform/ImageView.h"

#include <QLabel>

SessionViewCell::SessionViewCell(const QString& reuseIdentifier, int width)
    : platform::TableViewCell(CellStyle::Default, reuseIdentifier) {
    resize(width, kHeight);
    QWidget* content = contentView();

    m_portraitImg = new platform::ImageView(platform::Image::named(QStringLiteral("pic_kong")), content);
    m_portraitImg->setObjectName(QStringLiteral("portraitImg"));
    m_portraitImg->setGeometry(20, 10, 40, 40);
    m_portraitImg->setCornerRadius(20);
    m_portraitImg->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);

    m_dateLabel = makeConsultLabel(content, QStringLiteral("dateLabel"), QRect(200, 5, 100, 20),
                        QStringLiteral("color:rgb(204,204,204);font-size:13px;background:transparent;"));
    m_dateLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_unReadLabel = makeConsultLabel(content, QStringLiteral("unReadLabel"), QRect(280, 35, 25, 20),
                          QStringLiteral("color:white;background:red;font-size:13px;border-radius:10px;"));
    m_unReadLabel->setAlignment(Qt::AlignCenter);
    // The name ends at x 200, where the date starts in a row 320 wide.
    m_nameLabel = makeConsultLabel(content, QStringLiteral("nameLabel"), QRect(70, 10, 200 - 70, 25),
                        QStringLiteral("background:transparent;"));
    m_contentLabel = makeConsultLabel(content, QStringLiteral("contentLabel"), QRect(70, 35, width - 140, 15),
                           QStringLiteral("color:gray;font-size:13px;background:transparent;"));

    m_noPushImg = new platform::ImageView(platform::Image::named(QStringLiteral("chat_group_notpush")), content);
    m_noPushImg->setObjectName(QStringLiteral("noPushImg"));
    m_noPushImg->setGeometry(290, 37, 15, 15);
}

platform::ImageView* SessionViewCell::portraitImg() const {
    return m_portraitImg;
}

platform::ImageView* SessionViewCell::noPushImg() const {
    return m_noPushImg;
}

void SessionViewCell::layoutSubviews() {
    platform::TableViewCell::layoutSubviews();
    // The mark is made last, so while it is null the labels are not all made yet.
    if (!m_noPushImg) // still being built
        return;
    const int w = width();
    // Everything on the right is anchored to the right edge: at a width of 375, the date spans 255
    // to 355, the badge starts at 335 and the mark at 345.
    m_dateLabel->setGeometry(w - 120, 5, 100, 20);
    m_unReadLabel->setGeometry(w - 40, 35, 25, 20);
    // The name ends where the date begins, at w - 120, and is clamped at zero: 185 wide at a width
    // of 375.
    m_nameLabel->setGeometry(70, 10, qMax(0, w - 120 - 70), 25);
    m_contentLabel->setGeometry(70, 35, qMax(0, w - 140), 15);
    m_noPushImg->setGeometry(w - 30, 37, 15, 15);
}
