/*
 * Builds the dish row of the meal plan once, in the constructor: a white rounded picture inset 19
 * points from each side, a framing image drawn over it, and two white labels over the picture's
 * lower part. The name sits on the left and a blue rounded energy badge 70 points wide sits at the
 * right. The accessors hand out the picture and the labels so the table's data source can fill
 * them row by row.
 */
#include "content/nutrition/NutritionPlanMainCell.h"

#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"

#include <QLabel>

NutritionPlanMainCell::NutritionPlanMainCell(QWidget* parent)
    : platform::TableViewCell(CellStyle::Default, QStringLiteral("MyInfoCell"), parent) {
    setUpView();
}

void NutritionPlanMainCell::setUpView() {
    setAccessoryType(AccessoryType::None);
    setSelectionStyle(SelectionStyle::None);
    setSeparatorHidden(true);
    setBackgroundColor(Qt::transparent);
    const int w = platform::Screen::bounds().width();
    QWidget* content = contentView();

    m_contentImage = new platform::ImageView(content);
    m_contentImage->setObjectName(QStringLiteral("contentImage"));
    m_contentImage->setGeometry(19, 4, w - 38, 130);
    m_contentImage->setBackgroundColor(Qt::white);
    m_contentImage->setCornerRadius(5);
    m_contentImage->setContentMode(platform::ImageView::ContentMode::ScaleAspectFill);

    // The frame starts 4 points higher than the picture and is 4 points wider on each side, so it
    // surrounds it.
    auto* frame = new platform::ImageView(platform::Image::named(QStringLiteral("pic_mark"), QSize(w - 30, 138)),
                                          content);
    frame->setGeometry(15, 0, w - 30, 138);

    m_nameLbl = new QLabel(content);
    m_nameLbl->setObjectName(QStringLiteral("nameLbl"));
    m_nameLbl->setGeometry(30, 102, w - 140, 20);
    m_nameLbl->setStyleSheet(QStringLiteral("color:#FFFFFF;background:transparent;font-size:17px;"));
    m_nameLbl->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_introLbl = new QLabel(content);
    m_introLbl->setObjectName(QStringLiteral("introLbl"));
    m_introLbl->setGeometry(w - 30 - 70, 102, 70, 20);
    m_introLbl->setAlignment(Qt::AlignCenter);
    m_introLbl->setStyleSheet(
        QStringLiteral("color:#FFFFFF;background:#2AC4FB;border-radius:10px;font-size:13px;"));
    m_introLbl->setAttribute(Qt::WA_TransparentForMouseEvents);
}

platform::ImageView* NutritionPlanMainCell::contentImage() const {
    return m_contentImage;
}

QLabel* NutritionPlanMainCell::nameLbl() const {
    return m_nameLbl;
}

QLabel* NutritionPlanMainCell::introLbl() const {
    return m_introLbl;
}
