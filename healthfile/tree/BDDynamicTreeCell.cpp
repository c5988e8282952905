/*
 * A reusable row view driven entirely by fillWithNode. Groups show an up or down arrow and no
 * accessory, while leaves show a disclosure accessory and their valueStr in a right-aligned detail
 * label. Roots with a known id get an icon that moves the title right. Because cells are reused,
 * fillWithNode resets every part an earlier node may have changed.
 */
#include "healthfile/tree/BDDynamicTreeCell.h"

#include "healthfile/tree/BDDynamicTreeNode.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"

#include <QLabel>

namespace {
// The shared row text style: a 15-pixel font in grey on a transparent background.
QLabel* rowLabel(QWidget* parent, const QString& objectName) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    QFont font = label->font();
    font.setPixelSize(15);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color:#656D78;background:transparent;"));
    return label;
}

// Only these three ids have icons; any other node gets an empty name and no icon.
QString rootIcon(const QString& nodeId) {
    if (nodeId == QLatin1String("node_1000"))
        return QStringLiteral("file_left_1");
    if (nodeId == QLatin1String("node_2000"))
        return QStringLiteral("file_left_2");
    if (nodeId == QLatin1String("node_3000"))
        return QStringLiteral("file_left_3");
    return QString();
}
} // namespace

BDDynamicTreeCell::BDDynamicTreeCell(QWidget* parent)
    : platform::TableViewCell(CellStyle::Default, reuseIdentifier(), parent) {
    const int width = platform::Screen::bounds().width();
    m_labelTitle = rowLabel(contentView(), QStringLiteral("labelTitle"));
    m_labelTitle->setGeometry(15, 20, 100, 15);
    m_detailLbl = rowLabel(contentView(), QStringLiteral("detailLbl"));
    m_detailLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_detailLbl->hide();
    m_leftImageView = new platform::ImageView(contentView());
    m_leftImageView->setGeometry(15, 17, 20, 20);
    m_rightImageView = new platform::ImageView(contentView());
    m_rightImageView->setObjectName(QStringLiteral("rightImageView"));
    // The arrow sits 28 from the right edge, using the screen width at construction.
    m_rightImageView->setGeometry(width - 28, 24, 13, 6);
    setOpen(false);
    setSelectionStyle(SelectionStyle::None);
}

// The value text takes the room between the title and the disclosure mark, so it is never cut at the right.
void BDDynamicTreeCell::layoutSubviews() {
    platform::TableViewCell::layoutSubviews();
    const int left = 120;
    // The label starts at 120 and stops 5 short of the right edge; a 375-wide content view gives a
    // width of 250. The width is floored at 0 for narrow views.
    m_detailLbl->setGeometry(left, 20, qMax(0, contentView()->width() - left - 5), 15);
}

void BDDynamicTreeCell::setOpen(bool open) {
    m_rightImageView->setImage(
        platform::Image::named(open ? QStringLiteral("ic_up") : QStringLiteral("ic_down"), QSize(13, 6)));
}

// The second argument is not used. Type 1 hides the accessory and shows the arrow, and any other
// type shows the accessory and hides the arrow.
void BDDynamicTreeCell::setCellStypeWithType(int type, double) {
    const bool group = type == 1;
    setAccessoryType(group ? AccessoryType::None : AccessoryType::DisclosureIndicator);
    m_rightImageView->setVisible(group);
}

void BDDynamicTreeCell::fillWithNode(const BDDynamicTreeNode& node) {
    setCellStypeWithType(node.isDepartment ? 1 : 0, node.originX);
    setOpen(node.isOpen);
    const QString icon = rootIcon(node.nodeId);
    m_leftImageView->setVisible(!icon.isEmpty());
    if (!icon.isEmpty()) {
        m_leftImageView->setImage(platform::Image::named(icon, QSize(20, 20)));
        // The icon spans x 15 to 34, since QRect::right() is left + width − 1, so the title starts
        // at 34 + 1 + 15 = 50.
        m_labelTitle->setGeometry(m_leftImageView->geometry().right() + 1 + 15, 20, 100, 15);
    } else {
        m_labelTitle->setGeometry(15, 20, 100, 15);
    }
    m_labelTitle->setText(node.name);
    m_detailLbl->setVisible(!node.isDepartment);
    // Groups get an empty text, so a reused cell never keeps an earlier leaf's value.
    m_detailLbl->setText(node.isDepartment ? QString() : node.valueStr);
}
