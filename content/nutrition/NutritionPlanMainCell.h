#pragma once

#include "platform/widgets/TableViewCell.h"

#include <QPointer>

class QLabel;
namespace platform {
class ImageView;
}

// A dish of the meal plan: its picture in a frame, its name and an energy badge.
class NutritionPlanMainCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 150.5;

    explicit NutritionPlanMainCell(QWidget* parent = nullptr);

    platform::ImageView* contentImage() const;
    QLabel* nameLbl() const;
    QLabel* introLbl() const;

private:
    void setUpView();

    QPointer<platform::ImageView> m_contentImage;
    QPointer<QLabel> m_nameLbl;
    QPointer<QLabel> m_introLbl;
};
