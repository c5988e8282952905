#pragma once

#include "platform/widgets/TableViewCell.h"

#include <QList>
#include <QPointer>
#include <QVariant>

class QLabel;
namespace platform {
class ImageView;
}

// A meal row of the nutrition tab: the meal's icon, its energy, the glycaemic index of its staple food and
// the thumbnails of its dishes fanned out to the left from the right edge.
class NutritionPlanListCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static constexpr int kHeight = 84;

    explicit NutritionPlanListCell(QWidget* parent = nullptr);

    // Shows the thumbnails of these dish codes in place of the ones shown before.
    void setRightImageMore(const QVariant& dishIdList);

    platform::ImageView* headerImage() const;
    QLabel* titleLbl() const;
    QLabel* statusLbl() const;
    // The picture view of the last thumbnail made.
    platform::ImageView* rightImage() const;
    // Test seam: the dish pictures shown, in the order of the codes.
    QList<platform::ImageView*> dishPictures() const;

private:
    void setUpView();

    QPointer<platform::ImageView> m_headerImage;
    QPointer<QLabel> m_titleLbl;
    QPointer<QLabel> m_statusLbl;
    QPointer<platform::ImageView> m_rightImage;
    QList<QPointer<QWidget>> m_tiles;
};
