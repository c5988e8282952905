#pragma once

#include "platform/ViewController.h"

// The side menu's first, empty front screen: the blue bar with the title picture and the menu controls.
class MDVDetailViewController : public platform::ViewController {
    Q_OBJECT
public:
    explicit MDVDetailViewController(QObject* parent = nullptr);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
};
