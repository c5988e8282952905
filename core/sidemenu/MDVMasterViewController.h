#pragma once

#include "core/sidemenu/ButtonCustom.h"
#include "platform/ViewController.h"

#include <QPointer>

class QLabel;
namespace platform {
class Button;
}

// The side menu: the chosen user's name and badge, four rows that each put a new screen in front (home, my
// info, meter binding, settings) and the switch between the two users of a two-user account.
class MDVMasterViewController : public platform::ViewController {
    Q_OBJECT
public:
    static constexpr int kWidth = 242;

    explicit MDVMasterViewController(QObject* parent = nullptr);

    ButtonCustom* homeButton();
    ButtonCustom* myInfoButton();
    ButtonCustom* bindingButton();
    ButtonCustom* setttingButton();
    platform::Button* changeUserButton();

    // Redraws the name and the badge of the chosen user.
    void updateHeaderImage();
    void homeButtonAction(ButtonCustom* sender);
    // A new home screen in front even when the home row is current.
    void homeButtonTempAction(ButtonCustom* sender);
    void myInfoButtonAction(ButtonCustom* sender);
    void bindingButtonAction(ButtonCustom* sender);
    void setttingButtonAction(ButtonCustom* sender);
    void changeUserButtonAction();

    ButtonCustom* currentButton() const { return m_currentButton; }
    // Test seam: the badge picture's name.
    QString userBadgeName() const { return m_badgeName; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void showRow(ButtonCustom* row, const QString& screenClass, bool evenWhenCurrent);

    QPointer<ButtonCustom> m_homeButton;
    QPointer<ButtonCustom> m_myInfoButton;
    QPointer<ButtonCustom> m_bindingButton;
    QPointer<ButtonCustom> m_setttingButton;
    QPointer<platform::Button> m_changeUserButton;
    QPointer<ButtonCustom> m_currentButton;
    QLabel* m_nameLabel = nullptr; // parts of the view
    QLabel* m_userImageView = nullptr;
    QString m_badgeName;
};
