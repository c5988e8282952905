#pragma once

#include "platform/ViewController.h"

#include <QList>
#include <QPointer>

#include "platform/WeakInterface.h"

namespace platform {

class GestureRecognizer;
class NavigationBar;
class NavigationController;

class NavigationControllerDelegate {
public:
    virtual ~NavigationControllerDelegate() = default;
    virtual void willShowViewController(NavigationController*, ViewController*, bool animated) {}
    virtual void didShowViewController(NavigationController*, ViewController*, bool animated) {}
};

// A stack of screens under a navigation bar. Transitions are instant. The interactive pop gesture is a swipe
// from the left edge; it asks its delegate before it begins.
class NavigationController : public ViewController {
    Q_OBJECT
public:
    explicit NavigationController(ViewController* root = nullptr, QObject* parent = nullptr);

    QList<ViewController*> viewControllers() const;
    ViewController* topViewController() const;
    void setViewControllers(const QList<ViewController*>& controllers, bool animated = false);

    void pushViewController(ViewController* controller, bool animated);
    // The popped screen is released after the current event; nothing happens on the root.
    ViewController* popViewControllerAnimated(bool animated);
    QList<ViewController*> popToViewController(ViewController* controller, bool animated);
    QList<ViewController*> popToRootViewControllerAnimated(bool animated);

    NavigationBar* navigationBar();
    bool isNavigationBarHidden() const { return m_barHidden; }
    void setNavigationBarHidden(bool hidden, bool animated = false);

    void setDelegate(NavigationControllerDelegate* delegate);
    NavigationControllerDelegate* delegate() const;

    GestureRecognizer* interactivePopGestureRecognizer() const { return m_popGesture; }
    // Plays a swipe from the left edge; returns whether it popped a screen.
    bool performEdgeSwipe();

    void setAppeared(bool appeared, bool animated) override;

signals:
    // A screen came to the top (pushed, popped to by any means, a new stack), as the delegate hears it.
    void didShowViewController(platform::ViewController* controller);

protected:
    void loadView() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showTop(ViewController* previous, bool animated);
    void layoutContent();

    QList<QPointer<ViewController>> m_stack;
    NavigationBar* m_bar = nullptr;
    bool m_barHidden = false;
    WeakInterface<NavigationControllerDelegate> m_delegate;
    GestureRecognizer* m_popGesture = nullptr;
    QPoint m_swipeStart;
    bool m_swipeTracking = false;
};

} // namespace platform
