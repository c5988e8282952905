#pragma once

#include "platform/ViewController.h"

#include <QList>
#include <QPointer>

namespace platform {

// Tabs of screens; one is shown at a time. The system bar at the bottom can be hidden, as the application's
// own shell does to draw its own.
class TabBarController : public ViewController {
    Q_OBJECT
public:
    explicit TabBarController(QObject* parent = nullptr);

    // Selects initialIndex (none when negative).
    void setViewControllers(const QList<ViewController*>& controllers, int initialIndex = 0);
    QList<ViewController*> viewControllers() const;
    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);
    ViewController* selectedViewController() const;

    QWidget* tabBar();
    void setTabBarHidden(bool hidden);
    bool isTabBarHidden() const { return m_barHidden; }

    void setAppeared(bool appeared, bool animated) override;

    static constexpr int kBarHeight = 49;

signals:
    void selectionChanged(int index);

protected:
    void loadView() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutContent();
    void rebuildBar();

    QList<QPointer<ViewController>> m_tabs;
    int m_selected = -1;
    QWidget* m_bar = nullptr;
    bool m_barHidden = false;
};

} // namespace platform
