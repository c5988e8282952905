#pragma once

#include "core/CDBaseVC.h"

// "亲情账户": an empty titled screen with the navigation bar shown and the tab bar hidden.
class AddInputUserVC : public CDBaseVC {
    Q_OBJECT
public:
    explicit AddInputUserVC(QObject* parent = nullptr);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    void showBars(bool animated);
};
