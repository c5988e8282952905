/*
 * Constructs the detail screen; it sets only its object name.
 */
#include "content/banner/HAdInfoDetailViewController.h"

HAdInfoDetailViewController::HAdInfoDetailViewController(QObject* parent) : platform::ViewController(parent) {
    setObjectName(QStringLiteral("HAdInfoDetailViewController"));
}
