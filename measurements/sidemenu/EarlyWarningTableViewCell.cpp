/*
 * Draws one warning card and fills it from a PushInfoModel. createUI lays a fixed background
 * picture to the right of a 52x89 status picture, with a right-aligned date line across the card's
 * top and a wrapping message under it. showMessage then sets the date, the text and the status
 * picture. statusPicture turns the status text into an integer and maps nine listed codes to
 * picture names.
 */
#include "measurements/sidemenu/EarlyWarningTableViewCell.h"

#include "core/YMNetDataUtil.h"
#include "core/sidemenu/SideMenuScreens.h"
#include "measurements/sidemenu/SideMenuSupport.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"

#include <QLabel>

QString EarlyWarningTableViewCell::statusPicture(const QString& status) {
    // Codes not listed, such as 4, 5 or 10, reach the empty return below, and showMessage then
    // clears the picture.
    switch (YMNetDataUtil::integerValue(status)) {
    case 0: return QStringLiteral("EW-unknow-left");
    case 1: return QStringLiteral("EW-nor-left");
    case 2: return QStringLiteral("EW-high-left");
    case 3: return QStringLiteral("EW-two-left");
    case -1: return QStringLiteral("EW-low-left");
    case 6: return QStringLiteral("EW-BGlow-left");
    case 7: return QStringLiteral("EW-BGnor-left");
    case 8: return QStringLiteral("EW-BGhigh-left");
    case 9: return QStringLiteral("EW-BGhigher-left");
    }
    return QString();
}

void EarlyWarningTableViewCell::createUI() {
    setBackgroundColor(QColor(0xED, 0xEE, 0xF3));
    setSelectionStyle(SelectionStyle::None);
    const int width = platform::Screen::bounds().width();
    QWidget* content = contentView();

    // The card starts 62 points in, clear of the 52-wide status picture, and ends 40 points short
    // of the right edge (62 + width - 102 = width - 40).
    const QRect card(62, 5, width - 102, 79);
    m_backGroundImageView =
        new platform::ImageView(platform::Image::named(QStringLiteral("EW-back-right@2x")), content);
    m_backGroundImageView->setGeometry(card);
    // Sent to the back so the labels made below are drawn over it.
    m_backGroundImageView->lower();
    m_leftImageView = new platform::ImageView(content);
    m_leftImageView->setObjectName(QStringLiteral("leftImageView"));
    m_leftImageView->setGeometry(0, 0, 52, 89);
    m_leftImageView->lower();

    m_dateLabel = SideMenu::label(QString(), 15.5, QString(),
                                  QRect(card.x() + 15, card.y() + 5, card.width() - 30, 15), content);
    m_dateLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SideMenu::holdWholeLine(m_dateLabel);

    m_messageLabel = new QLabel(content);
    m_messageLabel->setObjectName(QStringLiteral("messageLabel"));
    // Starts just below the 15-point date line and runs to the card's right edge; at 45 points
    // tall it ends at 70, inside the card's bottom at 84.
    m_messageLabel->setGeometry(card.x() + 20, card.y() + 5 + 15, card.width() - 20, 45);
    m_messageLabel->setWordWrap(true);
    m_messageLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_messageLabel->setStyleSheet(QStringLiteral("background:transparent;"));
}

void EarlyWarningTableViewCell::showMessage(const PushInfoModel& message) {
    m_dateLabel->setText(message.dateM);
    m_messageLabel->setText(message.summaryM);
    m_leftPictureName = statusPicture(message.statusM);
    // Cleared explicitly for an empty name, because a reused cell would otherwise keep the
    // previous message's picture.
    m_leftImageView->setImage(m_leftPictureName.isEmpty() ? QPixmap()
                                                          : platform::Image::named(m_leftPictureName, QSize(52, 89)));
}
