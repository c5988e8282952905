#pragma once

#include "platform/ViewController.h"

// The detail of a health-advice item: an empty screen until its content is settled.
class HAdInfoDetailViewController : public platform::ViewController {
    Q_OBJECT
public:
    explicit HAdInfoDetailViewController(QObject* parent = nullptr);
};
