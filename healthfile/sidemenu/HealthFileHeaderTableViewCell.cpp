/*
 * Builds the header row of a group: a 33×33 icon at 9,6, a title label to its right, and a 1-pixel
 * line across lineWidth. setGroup swaps the icon and title, so one reused cell can head any group.
 */
#include "healthfile/sidemenu/HealthFileHeaderTableViewCell.h"

#include "platform/Image.h"
#include "platform/ImageView.h"

HealthFileHeaderTableViewCell::HealthFileHeaderTableViewCell(const QString& reuseIdentifier, int lineWidth)
    : platform::TableViewCell(CellStyle::Default, reuseIdentifier) {
    setSelectionStyle(SelectionStyle::Gray);
    setSeparatorHidden(true);
    creatHeaderUI(lineWidth);
}

void HealthFileHeaderTableViewCell::creatHeaderUI(int lineWidth) {
    m_headerImageView = new platform::ImageView(contentView());
    m_headerImageView->setObjectName(QStringLiteral("headerImageView"));
    m_headerImageView->setGeometry(9, 6, 33, 33);
    m_headerTip = new QLabel(contentView());
    m_headerTip->setObjectName(QStringLiteral("headerTip"));
    m_headerTip->setGeometry(51, 7, 100, 30);
    m_headerTip->setStyleSheet(QStringLiteral("font-size:17.5px;background:transparent;"));
    auto* line = new QWidget(contentView());
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background:#EFF0F5;"));
    // y 44 puts the line on the last pixel of a 45-high row, which is the height the health file
    // gives header rows.
    line->setGeometry(0, 44, lineWidth, 1);
    // A new cell starts as the medication group; the health file calls setGroup again for each
    // header it shows.
    setGroup(QStringLiteral("healthFile_header1"), QStringLiteral("用药信息"));
}

void HealthFileHeaderTableViewCell::setGroup(const QString& iconName, const QString& title) {
    m_headerImageView->setImage(platform::Image::named(iconName));
    m_headerTip->setText(title);
}
