/*
 * Shows the short-message screen with only a navigation title: each viewWillAppear, after the base
 * class's own step, builds a new centred white label reading "短消息" and sets it as the navigation
 * item's title view.
 */
#include "chat/message/MDVMessageViewController.h"

#include "platform/NavigationItem.h"

#include <QLabel>

MDVMessageViewController::MDVMessageViewController(QObject* parent) : CDBaseVC(parent) {
    setObjectName(QStringLiteral("MDVMessageViewController"));
}

void MDVMessageViewController::viewWillAppear(bool animated) {
    CDBaseVC::viewWillAppear(animated);
    auto* titleLabel = new QLabel(QStringLiteral("短消息"));
    titleLabel->setObjectName(QStringLiteral("navTitleLabel"));
    titleLabel->resize(100, 40);
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setStyleSheet(QStringLiteral("color:white;background:transparent;font-size:28.5px;"));
    navigationItem()->setTitleView(titleLabel);
}
