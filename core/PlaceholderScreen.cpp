#include "core/PlaceholderScreen.h"

#include "core/Events.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PlaceholderScreen::PlaceholderScreen(const QString& title, bool postsTabBarShown, QObject* parent)
    : CDBaseVC(parent), m_postsTabBarShown(postsTabBarShown) {
    // Both titles are set: the label in viewDidLoad reads navTitle.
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
    // In the other branch, the !m_closeButton test keeps a single button across repeated
    // appearances.
    if (m_postsTabBarShown) {
        // A tab root has nowhere to go back to.
        navigationItem()->setLeftBarItem(nullptr);
        platform::NotificationCenter::defaultCenter().post(events::notHiddenTabBar());
    } else if (!navigationController() && presentingViewController() && !m_closeButton) {
        // Presented on its own, it has no bar: give the person a way back.
        m_closeButton = new QPushButton(QStringLiteral("‹ 返回"), view());
        m_closeButton->setObjectName(QStringLiteral("placeholderCloseButton"));
        m_closeButton->setFlat(true);
        m_closeButton->setStyleSheet(QStringLiteral("QPushButton{border:none;color:#2AC4FB;font-size:16px;}"));
        m_closeButton->setGeometry(8, 24, 80, 36);
        connect(m_closeButton, &QPushButton::clicked, this, [this] { dismissViewController(false); });
        m_closeButton->show();
    }
}
