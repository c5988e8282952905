#pragma once

#include "platform/RevealController.h"

class MDVMasterViewController;

// The side-menu shell: the menu under a front navigation stack that slides 242 points aside. A tap on the
// front's visible part closes a shown menu; its first appearance puts a new home screen in front.
class MDVRootViewController : public platform::RevealController, public platform::RevealControllerDelegate {
    Q_OBJECT
public:
    MDVRootViewController(platform::ViewController* front, MDVMasterViewController* rear, QObject* parent = nullptr);

    MDVMasterViewController* master() const;

    // The menu is not shown (from the start until it is revealed).
    bool isMenuHidden() const { return m_menuHidden; }
    // The next appearance keeps my info in front instead of bringing home (the avatar crop closing over it).
    void setReturnToMyInfo(bool value) { m_returnToMyInfo = value; }
    bool returnsToMyInfo() const { return m_returnToMyInfo; }
    // The home screen an appearance brought in is on its way to the front.
    bool isHomeComing() const { return m_homeComing; }

    void handleTapGestureForMainViewStateHide(QPoint pointInView);
    // Buttons keep their taps (TapHandler); a table row's content is taken only while the menu is shown.
    bool shouldReceiveTouch(QWidget* touched) const;

    bool shouldRevealRearViewController(platform::RevealController*, platform::ViewController*) override;
    bool shouldHideRearViewController(platform::RevealController*, platform::ViewController*) override;
    void willRevealRearViewController(platform::RevealController*, platform::ViewController*) override;
    void didRevealRearViewController(platform::RevealController*, platform::ViewController*) override;
    void willHideRearViewController(platform::RevealController*, platform::ViewController*) override;
    void didHideRearViewController(platform::RevealController*, platform::ViewController*) override;
    bool shouldToggleAfterFrontSwap(platform::RevealController*) override;

protected:
    void loadView() override;
    void viewWillAppear(bool animated) override;

private:
    bool m_menuHidden = true;
    bool m_returnToMyInfo = false;
    bool m_homeComing = false;
};
