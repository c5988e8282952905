/*
 * Builds a meal plan list row. The left side holds an icon, a title and a status label; on the
 * right is a fan of dish pictures that setRightImageMore rebuilds from a list of dish codes. The
 * tiles are tracked in m_tiles so the next call can delete them, and dishPictures and rightImage
 * read them back.
 */
#include "content/nutrition/NutritionPlanListCell.h"

#include "content/nutrition/DishPicture.h"
#include "core/Tool.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"

#include <QLabel>

namespace {
QLabel* rowLabel(int pixelSize, const char* color, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setStyleSheet(QStringLiteral("color:%1;background:transparent;font-size:%2px;")
                             .arg(QLatin1String(color))
                             .arg(pixelSize));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}
} // namespace

NutritionPlanListCell::NutritionPlanListCell(QWidget* parent)
    : platform::TableViewCell(CellStyle::Default, QStringLiteral("MyInfoCell"), parent) {
    setUpView();
}

void NutritionPlanListCell::setUpView() {
    setAccessoryType(AccessoryType::None);
    setSelectionStyle(SelectionStyle::None);
    setSeparatorHidden(true);
    const int width = platform::Screen::bounds().width();
    QWidget* content = contentView();

    m_headerImage = new platform::ImageView(content);
    m_headerImage->setObjectName(QStringLiteral("headerImage"));
    m_headerImage->setGeometry(15, 28, 29, 29);

    m_titleLbl = rowLabel(17, "#656D78", content);
    m_titleLbl->setObjectName(QStringLiteral("titleLbl"));
    m_titleLbl->setGeometry(54, 22, width - 124, 20);

    m_statusLbl = rowLabel(15, "#9B9B9B", content);
    m_statusLbl->setObjectName(QStringLiteral("statusLbl"));
    m_statusLbl->setGeometry(54, 46, 160, 20);

    auto* hairline = new QWidget(content);
    hairline->setAttribute(Qt::WA_StyledBackground);
    hairline->setStyleSheet(QStringLiteral("background:#DEE5EA;"));
    // Hairline on the row's last pixel row.
    hairline->setGeometry(0, kHeight - 1, width, 1);
}

void NutritionPlanListCell::setRightImageMore(const QVariant& dishIdList) {
    // Old frames and pictures are deleted first; a QPointer already cleared yields null, and
    // deleting null does nothing.
    for (const QPointer<QWidget>& tile : std::as_const(m_tiles))
        delete tile.data();
    m_tiles.clear();
    m_rightImage = nullptr;

    const QVariantList codes = dishIdList.toList();
    const int width = platform::Screen::bounds().width();
    // Five or more dishes halve the step from 18 to 9 points, packing the fan tighter.
    const int step = codes.size() < 5 ? 18 : 9;
    for (int i = 0; i < codes.size(); ++i) {
        // With width 375 and three codes, the tiles sit at x 295, 277 and 259, each shifted left
        // of the one before.
        const int x = width - 80 - i * step;
        // Each tile lies over the ones made before it.
        auto* frame = new platform::ImageView(platform::Image::named(QStringLiteral("pic_s_mark"), QSize(65, 65)),
                                              contentView());
        frame->setObjectName(QStringLiteral("dishFrame"));
        frame->setGeometry(x, 10, 65, 65);
        // show() is needed because children added after the cell is visible stay hidden otherwise.
        frame->show();
        auto* picture = new platform::ImageView(Tool::imageWithColor(Qt::white), contentView());
        picture->setObjectName(QStringLiteral("dishPicture"));
        picture->setGeometry(x + 2, 12, 61, 61);
        picture->setCornerRadius(5);
        picture->setImageURL(DishPicture::address(codes.at(i), DishPicture::Size::Thumbnail));
        picture->show();
        m_tiles.append(frame);
        m_tiles.append(picture);
        // This ends as the last, leftmost picture; it stays null when no codes are given.
        m_rightImage = picture;
    }
}

QList<platform::ImageView*> NutritionPlanListCell::dishPictures() const {
    QList<platform::ImageView*> pictures;
    for (const QPointer<QWidget>& tile : m_tiles)
        if (tile && tile->objectName() == QLatin1String("dishPicture"))
            pictures.append(static_cast<platform::ImageView*>(tile.data()));
    return pictures;
}

platform::ImageView* NutritionPlanListCell::headerImage() const {
    return m_headerImage;
}

QLabel* NutritionPlanListCell::titleLbl() const {
    return m_titleLbl;
}

QLabel* NutritionPlanListCell::statusLbl() const {
    return m_statusLbl;
}

platform::ImageView* NutritionPlanListCell::rightImage() const {
    return m_rightImage;
}
