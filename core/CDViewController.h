#pragma once

#include "platform/ViewController.h"

// A plain screen that adds nothing to the platform's view controller. Nothing creates it; screens with
// behaviour of their own derive from `CDBaseVC` instead.
class CDViewController : public platform::ViewController {
public:
    using platform::ViewController::ViewController;
};
