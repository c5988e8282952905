#pragma once

#include "core/CDBaseVC.h"

// The short-message screen: a bar titled "短消息" over an empty page.
class MDVMessageViewController : public CDBaseVC {
    Q_OBJECT
public:
    explicit MDVMessageViewController(QObject* parent = nullptr);

protected:
    void viewWillAppear(bool animated) override;
};
