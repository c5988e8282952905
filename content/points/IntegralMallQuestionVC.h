#pragma once

#include "core/CDBaseVC.h"

// The points explanation page ("说明"): the base screen's title and back button on a white page.
class IntegralMallQuestionVC : public CDBaseVC {
    Q_OBJECT
public:
    explicit IntegralMallQuestionVC(QObject* parent = nullptr);

protected:
    void viewDidLoad() override;
};
