#pragma once

#include "platform/ViewController.h"

// A plain screen of the side-menu frame that adds nothing to the platform's view controller. Nothing creates
// it; it stands for screens that want no behaviour of their own.
class MDVMainViewController : public platform::ViewController {
public:
    using platform::ViewController::ViewController;
};
