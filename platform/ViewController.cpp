/*
 * Links screens in two ways: container parenthood (m_parentVC, mirrored in QObject parenthood) and
 * presentation (m_presenting and m_presented, one each). view() builds the view lazily, and
 * setAppeared sends the will/did pairs. Presenting hides the presenter's outermost container and
 * puts the presented view in the window. Dismissing and releasing walk those links back, delete
 * the presented screens after the current event, and make whatever is now in front appear again.
 */
#include "platform/ViewController.h"

#include "platform/Application.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/TabBarController.h"
#include "platform/Window.h"

namespace platform {

ViewController::ViewController(QObject* parent) : QObject(parent) {}

ViewController::~ViewController() {
    // Deleting through an empty QPointer does nothing, so a view or presented screen already gone
    // is skipped.
    delete m_presented.data();
    delete m_view.data();
}

QWidget* ViewController::view() {
    // m_loading stops a loadView that calls view() from recursing; such a call gets the
    // still-empty pointer. A loadView that sets no view gets a plain QWidget, and viewDidLoad runs
    // once, after the flag is cleared.
    if (!m_view && !m_loading) {
        m_loading = true;
        loadView();
        if (!m_view)
            setView(new QWidget);
        m_loading = false;
        viewDidLoad();
    }
    return m_view;
}

void ViewController::loadView() {
    auto* v = new QWidget;
    v->setAutoFillBackground(true);
    setView(v);
}

void ViewController::setView(QWidget* view) {
    // A replaced view is deleted after the current event, so a view still being handled stays
    // valid.
    if (m_view && m_view != view)
        m_view->deleteLater();
    m_view = view;
    // An unnamed view takes the controller's class name, e.g. a LoginViewController subclass names
    // its view "LoginViewController".
    if (m_view && m_view->objectName().isEmpty())
        m_view->setObjectName(metaObject()->className());
}

void ViewController::setTitle(const QString& title) {
    m_title = title;
    navigationItem()->setTitle(title);
}

NavigationItem* ViewController::navigationItem() {
    if (!m_navigationItem)
        m_navigationItem = new NavigationItem(this);
    return m_navigationItem;
}

NavigationController* ViewController::navigationController() const {
    // Follows container parents only, so a presented screen outside any navigation container gets
    // null.
    for (ViewController* p = m_parentVC; p; p = p->m_parentVC)
        if (auto* nav = qobject_cast<NavigationController*>(p))
            return nav;
    return nullptr;
}

TabBarController* ViewController::tabBarController() const {
    for (ViewController* p = m_parentVC; p; p = p->m_parentVC)
        if (auto* tabs = qobject_cast<TabBarController*>(p))
            return tabs;
    return nullptr;
}

void ViewController::setParentViewController(ViewController* parent) {
    m_parentVC = parent;
    setParent(parent);
}

void ViewController::setWindowHost(Window* window) { m_window = window; }

Window* ViewController::window() const {
    // Climbs container parents and, at a screen with none, its presenter, until one has a window
    // host. With none on the chain, it falls back to the application's key window.
    for (const ViewController* c = this; c; c = c->m_parentVC ? c->m_parentVC.data() : c->m_presenting.data())
        if (c->m_window)
            return c->m_window;
    return Application::shared().keyWindow();
}

void ViewController::setAppeared(bool appeared, bool animated) {
    // A repeated state does nothing, so the pairs never come twice.
    if (appeared == m_appeared)
        return;
    if (appeared) {
        view();
        viewWillAppear(animated);
        // Set between will and did, so viewDidAppear already sees isAppeared() true.
        m_appeared = true;
        if (m_view)
            m_view->show();
        viewDidAppear(animated);
    } else {
        viewWillDisappear(animated);
        m_appeared = false;
        viewDidDisappear(animated);
    }
}

namespace {

// Presenting over a screen covers the outermost container holding it.
ViewController* outermost(ViewController* c) {
    while (c->parentViewController())
        c = c->parentViewController();
    return c;
}

// A screen that cannot be shown upright turns the phone for as long as it is in front.
int orientationFor(const ViewController* c) {
    // A screen that supports portrait is shown upright; otherwise the window takes its preferred
    // orientation, e.g. LandscapeRight for a screen allowing only kOrientationMaskLandscapeRight
    // that prefers it.
    return (c->supportedInterfaceOrientations() & kOrientationMaskPortrait)
               ? int(InterfaceOrientation::Portrait)
               : int(c->preferredInterfaceOrientationForPresentation());
}

} // namespace

void ViewController::presentViewController(ViewController* controller, bool animated,
                                           std::function<void()> completion) {
    // Null or self is ignored, and a second presentation from the same presenter is refused rather
    // than stacked.
    if (!controller || controller == this)
        return;
    if (m_presented) {
        qWarning("a screen that already presents one cannot present another");
        return;
    }
    Window* host = window();
    controller->setParent(this);
    controller->m_presenting = this;
    m_presented = controller;
    if (host) {
        host->setInterfaceOrientation(orientationFor(controller));
        host->addPresentedView(controller->view());
    }
    // The whole outer container disappears, not just this screen, before the presented screen
    // appears.
    ViewController* covered = outermost(this);
    if (covered->isAppeared())
        covered->setAppeared(false, animated);
    controller->setAppeared(true, animated);
    if (completion)
        completion();
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion) {
    // On a screen presenting nothing, this forwards to its own presenter, or else to the presenter
    // of the nearest presented container. With neither, it does nothing.
    if (!m_presented) {
        if (m_presenting) {
            m_presenting->dismissViewController(animated, std::move(completion));
            return;
        }
        // A screen inside a presented container dismisses that container.
        for (ViewController* p = m_parentVC; p; p = p->m_parentVC) {
            if (p->m_presenting) {
                p->m_presenting->dismissViewController(animated, std::move(completion));
                return;
            }
        }
        return;
    }
    ViewController* gone = m_presented;
    // Cleared before takeDown, so calls made during it see nothing presented here.
    m_presented = nullptr;
    gone->takeDown(animated);
    settleAfterDismissal(animated);
    if (completion)
        completion();
}

bool ViewController::takeDownPresented(bool animated) {
    bool any = false;
    // This screen comes first, then every QObject descendant, so presentations made by a child
    // inside a container are found too.
    QList<ViewController*> inside = findChildren<ViewController*>();
    inside.prepend(this);
    for (ViewController* c : inside) {
        if (ViewController* presented = c->m_presented) {
            c->m_presented = nullptr;
            presented->takeDown(animated);
            any = true;
        }
    }
    return any;
}

void ViewController::takeDown(bool animated) {
    // What this screen presents goes first, so screens under the top never appear on the way out.
    takeDownPresented(animated);
    if (m_appeared)
        setAppeared(false, animated);
    if (isViewLoaded())
        m_view->hide();
    // Cleared so window() and dismissal no longer climb to the old presenter.
    m_presenting = nullptr;
    deleteLater();
}

void ViewController::settleAfterDismissal(bool animated) {
    ViewController* front = outermost(this);
    Window* host = window();
    if (host)
        host->setInterfaceOrientation(orientationFor(front));
    // The front screen reappears only if it is itself presented or is the root of a visible
    // window, so a dismissal in a hidden window shows nothing.
    const bool shown =
        front->m_presenting || (host && host->isVisible() && host->rootViewController() == front);
    if (shown && !front->isAppeared())
        front->setAppeared(true, animated);
}

void ViewController::releaseLater() {
    // Presentations go first, without animation, since this screen is leaving anyway.
    const bool presented = takeDownPresented(false);
    if (m_appeared)
        setAppeared(false, false);
    if (isViewLoaded())
        m_view->hide();
    deleteLater();
    // The screens this one covered come back (the container has already moved on from it).
    if (presented)
        settleAfterDismissal(false);
}

} // namespace platform
