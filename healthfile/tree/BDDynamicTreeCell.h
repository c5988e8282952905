#pragma once

#include "platform/widgets/TableViewCell.h"

struct BDDynamicTreeNode;
namespace platform {
class ImageView;
}

// A row of the health-file tree: a root's icon, the title, a leaf's value text at the right and a group's
// open or closed arrow.
class BDDynamicTreeCell : public platform::TableViewCell {
    Q_OBJECT
public:
    explicit BDDynamicTreeCell(QWidget* parent = nullptr);

    static qreal heightForCellWithType(int type) { return 55; }
    static QString reuseIdentifier() { return QStringLiteral("Cell"); }

    void fillWithNode(const BDDynamicTreeNode& node);
    // 1 for a group, 0 for a leaf.
    void setCellStypeWithType(int type, double originX);
    void setOpen(bool open);

    QLabel* labelTitle() const { return m_labelTitle; }
    QLabel* detailLbl() const { return m_detailLbl; }
    platform::ImageView* rightImageView() const { return m_rightImageView; }

protected:
    void layoutSubviews() override;

private:
    QLabel* m_labelTitle;
    QLabel* m_detailLbl;
    platform::ImageView* m_leftImageView;
    platform::ImageView* m_rightImageView;
};
