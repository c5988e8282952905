#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace platform {

class NavigationController;
class NavigationItem;
class TabBarController;
class Window;

enum class InterfaceOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 4, LandscapeRight = 8 };
using InterfaceOrientationMask = int;
constexpr InterfaceOrientationMask kOrientationMaskPortrait = int(InterfaceOrientation::Portrait);
constexpr InterfaceOrientationMask kOrientationMaskLandscapeRight = int(InterfaceOrientation::LandscapeRight);
constexpr InterfaceOrientationMask kOrientationMaskAllButUpsideDown = 1 | 4 | 8;

// A screen: its view is made on first use (loadView, then viewDidLoad) and it is told when it appears and
// disappears. Containers (navigation, tabs) own their child screens; a presented screen is owned by the
// screen that presents it until it is dismissed. A presented screen covers the whole of what its presenter is
// part of: the outermost container and everything shown in it disappear until the dismissal.
class ViewController : public QObject {
    Q_OBJECT
public:
    explicit ViewController(QObject* parent = nullptr);
    ~ViewController() override;

    QWidget* view();
    bool isViewLoaded() const { return !m_view.isNull(); }

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    NavigationItem* navigationItem();

    NavigationController* navigationController() const;
    TabBarController* tabBarController() const;
    ViewController* parentViewController() const { return m_parentVC; }

    void presentViewController(ViewController* controller, bool animated,
                               std::function<void()> completion = nullptr);
    // On the presenter: dismisses what it presents. On a presented screen that presents nothing: dismisses itself.
    void dismissViewController(bool animated, std::function<void()> completion = nullptr);
    ViewController* presentedViewController() const { return m_presented; }
    ViewController* presentingViewController() const { return m_presenting; }

    virtual bool shouldAutorotate() const { return true; }
    virtual InterfaceOrientationMask supportedInterfaceOrientations() const { return kOrientationMaskPortrait; }
    virtual InterfaceOrientation preferredInterfaceOrientationForPresentation() const {
        return InterfaceOrientation::Portrait;
    }

    bool isAppeared() const { return m_appeared; }
    // Sends the will/did appear or disappear pair (containers forward it to their visible child).
    virtual void setAppeared(bool appeared, bool animated);

    Window* window() const;
    // Set by the window for its root screen.
    void setWindowHost(Window* window);

    // Used by containers to adopt a child.
    void setParentViewController(ViewController* parent);
    // Containers and the window call it on a screen they let go of: what it, or a screen inside it, presents
    // is dismissed first; then it disappears, its view hides, and it is deleted after the current event.
    void releaseLater();

protected:
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) {}
    virtual void viewDidAppear(bool animated) {}
    virtual void viewWillDisappear(bool animated) {}
    virtual void viewDidDisappear(bool animated) {}
    void setView(QWidget* view);

private:
    // Dismisses, top-most first, whatever this screen or a screen inside it presents; true if anything was.
    bool takeDownPresented(bool animated);
    void takeDown(bool animated);
    // After a dismissal: the window turns for the screen now in front, and that screen appears.
    void settleAfterDismissal(bool animated);

    QPointer<QWidget> m_view;
    QString m_title;
    NavigationItem* m_navigationItem = nullptr;
    QPointer<ViewController> m_parentVC;
    QPointer<ViewController> m_presented;
    QPointer<ViewController> m_presenting;
    QPointer<Window> m_window;
    bool m_appeared = false;
    bool m_loading = false;
};

} // namespace platform
