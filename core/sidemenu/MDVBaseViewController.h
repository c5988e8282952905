#pragma once

#include "platform/ViewController.h"

// The base of the screens shown in front of the side menu: the blue bar, the grey background and, inside the
// menu's container, the menu button and the bar's drag.
class MDVBaseViewController : public platform::ViewController {
    Q_OBJECT
public:
    explicit MDVBaseViewController(QObject* parent = nullptr);

protected:
    void viewWillAppear(bool animated) override;
};
