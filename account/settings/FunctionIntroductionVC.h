#pragma once

#include "core/CDBaseVC.h"

// "功能介绍": one picture that explains the functions.
class FunctionIntroductionVC : public CDBaseVC {
    Q_OBJECT
public:
    explicit FunctionIntroductionVC(QObject* parent = nullptr);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
};
