#pragma once

#include "core/CDBaseVC.h"

#include <QPointer>

class QPushButton;

// A plain titled screen standing in for one whose subsystem is not part of this build.
class PlaceholderScreen : public CDBaseVC {
    Q_OBJECT
public:
    PlaceholderScreen(const QString& title, bool postsTabBarShown, QObject* parent = nullptr);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    bool m_postsTabBarShown;
    QPointer<QPushButton> m_closeButton;
};
