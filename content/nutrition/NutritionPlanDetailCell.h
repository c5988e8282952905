#pragma once

#include "platform/widgets/TableViewCell.h"

#include <QPointer>

class QLabel;

// A food of a recipe: its name and weight, and its fibre, fat, protein and carbohydrate content, each under
// its own heading.
class NutritionPlanDetailCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static constexpr int kHeight = 233;

    explicit NutritionPlanDetailCell(QWidget* parent = nullptr);

    QLabel* nameLbl() const;
    QLabel* numLbl() const;
    QLabel* TSNumLbl() const;
    QLabel* ZFNumLbl() const;
    QLabel* DBNumLbl() const;
    QLabel* QWSNumLbl() const;

private:
    void setUpView();

    QPointer<QLabel> m_nameLbl;
    QPointer<QLabel> m_numLbl;
    QPointer<QLabel> m_fibreLbl;
    QPointer<QLabel> m_fatLbl;
    QPointer<QLabel> m_proteinLbl;
    QPointer<QLabel> m_carboLbl;
};
