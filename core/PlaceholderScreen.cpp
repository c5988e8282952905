#include "core/PlaceholderScreen.h"

#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceholderScreen::PlaceholderScreen(const QString& title, bool postsTabBarShown, QObject* parent)
    : CDBaseVC(parent), m_postsTabBarShown(postsTabBarShown) {
    setNavTitle(title);
    setTitle(title);
}

void PlaceholderScreen::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    auto* label = new QLabel(navTitle(), view());
    label->setObjectName(QStringLiteral("placeholderTitle"));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color:#656D78;font-size:18px;"));
    auto* layout = new QVBoxLayout(view());
    layout->addWidget(label);
}

void PlaceholderScreen::viewWillAppear(bool animated) {
    CDBaseVC::viewWillAppear(animated);
    // A tab root has nowhere to go back to.
    if (m_postsTabBarShown)
        navigationItem()->setLeftBarItem(nullptr);
    if (m_postsTabBarShown)
        platform::NotificationCenter::defaultCenter().post(QStringLiteral("notHiddenTabBar"));
}
