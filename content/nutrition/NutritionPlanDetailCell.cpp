/*
 * Lays out a fixed recipe-food cell on the screen width: a heading, a picture, name and weight
 * labels, then four nutrient blocks of icon, heading and value, with hairlines between. The six
 * value labels start empty. They are kept in guarded pointers, which the accessors hand out for
 * the table's data source to fill.
 */
#include "content/nutrition/NutritionPlanDetailCell.h"

#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"

#include <QLabel>

namespace {
// Grey label that ignores the mouse, so presses reach the cell under it.
QLabel* greyLabel(const QString& name, const QString& text, int pixelSize, const QRect& place, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setStyleSheet(QStringLiteral("color:#9B9B9B;background:transparent;font-size:%1px;").arg(pixelSize));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setGeometry(place);
    return label;
}

void hairline(QWidget* parent, int y, int width) {
    auto* line = new QWidget(parent);
    // Without this attribute a plain QWidget does not paint a stylesheet background.
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background:#DEE5EA;"));
    line->setGeometry(0, y, width, 1);
}

void icon(const char* name, int x, int y, QWidget* parent) {
    auto* view = new platform::ImageView(platform::Image::named(QLatin1String(name), QSize(15, 15)), parent);
    view->setGeometry(x, y, 15, 15);
}
} // namespace

NutritionPlanDetailCell::NutritionPlanDetailCell(QWidget* parent)
    : platform::TableViewCell(CellStyle::Default, QStringLiteral("NutritionPlanDetailCell"), parent) {
    setUpView();
}

void NutritionPlanDetailCell::setUpView() {
    setAccessoryType(AccessoryType::None);
    setSelectionStyle(SelectionStyle::None);
    setSeparatorHidden(true);
    setBackgroundColor(Qt::transparent);
    const int w = platform::Screen::bounds().width();
    QWidget* content = contentView();

    greyLabel(QStringLiteral("headingLbl"), QStringLiteral("主要食材"), 13, QRect(15, 12, w - 30, 20), content);
    hairline(content, 43, w);
    auto* picture = new platform::ImageView(platform::Image::named(QStringLiteral("shicai_pic"), QSize(64, 64)),
                                            content);
    picture->setObjectName(QStringLiteral("centerImage"));
    picture->setGeometry(15, 54, 64, 64);
    picture->setBackgroundColor(Qt::white);
    picture->setCornerRadius(5);
    m_nameLbl = greyLabel(QStringLiteral("nameLbl"), QString(), 14, QRect(94, 66, w - 109, 20), content);
    m_numLbl = greyLabel(QStringLiteral("numLbl"), QString(), 13, QRect(94, 86, w - 109, 20), content);

    // Three nutrients in the first row, the fourth under the first.
    const int third = w / 3;
    // With w = 375, third is 125: fibre's icon is at x 25 and its texts at 50, fat's at 145 and
    // 170, protein's at 250 and 275. Carbohydrate repeats fibre's x one row lower, at y 183.
    const struct {
        const char* heading;
        const char* icon;
        int iconX;
        int top;
        QPointer<QLabel>* value;
        const char* name;
    } nutrients[] = {{"纤维素", "ic_xws", 25, 128, &m_fibreLbl, "TSNumLbl"},
                     {"脂肪", "ic_zf_", third + 20, 128, &m_fatLbl, "ZFNumLbl"},
                     {"蛋白质", "ic_dbz", 2 * third, 128, &m_proteinLbl, "DBNumLbl"},
                     {"碳水化合物", "ic_tshhwv", 25, 183, &m_carboLbl, "QWSNumLbl"}};
    for (const auto& n : nutrients) {
        // The icon sits 3 points below its heading's top; the value label goes 20 points lower,
        // under the heading.
        icon(n.icon, n.iconX, n.top + 3, content);
        const int x = n.iconX + 25;
        // Heading labels get an empty object name; only the value labels are named, and only they
        // are kept.
        greyLabel(QString(), QString::fromUtf8(n.heading), 13, QRect(x, n.top, third, 20), content);
        *n.value = greyLabel(QLatin1String(n.name), QString(), 13, QRect(x, n.top + 20, third, 20), content);
    }
    // Bottom hairline on the cell's last pixel row, y 232 of kHeight 233.
    hairline(content, kHeight - 1, w);
}

// The accessors return null if a label was destroyed, since the members are QPointers.
QLabel* NutritionPlanDetailCell::nameLbl() const {
    return m_nameLbl;
}

QLabel* NutritionPlanDetailCell::numLbl() const {
    return m_numLbl;
}

QLabel* NutritionPlanDetailCell::TSNumLbl() const {
    return m_fibreLbl;
}

QLabel* NutritionPlanDetailCell::ZFNumLbl() const {
    return m_fatLbl;
}

QLabel* NutritionPlanDetailCell::DBNumLbl() const {
    return m_proteinLbl;
}

QLabel* NutritionPlanDetailCell::QWSNumLbl() const {
    return m_carboLbl;
}
