#pragma once

#include "platform/ViewController.h"
#include "platform/WeakInterface.h"

#include <QPoint>
#include <QPointer>

namespace platform {

class RevealController;

// What a reveal container asks and tells. Every operation is optional.
class RevealControllerDelegate {
public:
    virtual ~RevealControllerDelegate() = default;
    virtual bool shouldRevealRearViewController(RevealController*, ViewController*) { return true; }
    virtual bool shouldHideRearViewController(RevealController*, ViewController*) { return true; }
    virtual void willRevealRearViewController(RevealController*, ViewController*) {}
    virtual void didRevealRearViewController(RevealController*, ViewController*) {}
    virtual void willHideRearViewController(RevealController*, ViewController*) {}
    virtual void didHideRearViewController(RevealController*, ViewController*) {}
    // After a new front screen took the old one's place: whether the rear toggles (it does by default, so a
    // choice made in a shown rear closes it over the new front).
    virtual bool shouldToggleAfterFrontSwap(RevealController*) { return true; }
};

// A rear screen (a menu) under a front screen that slides aside by the rear width to show it. The toggle asks
// the delegate before it moves; a drag on a pan handle moves the front with the finger and lets it settle on
// the nearer side. Moves are instant.
class RevealController : public ViewController {
    Q_OBJECT
public:
    RevealController(ViewController* front, ViewController* rear, QObject* parent = nullptr);

    ViewController* frontViewController() const { return m_front; }
    ViewController* rearViewController() const { return m_rear; }

    void setDelegate(RevealControllerDelegate* delegate) { m_delegate.reset(delegate); }
    RevealControllerDelegate* delegate() const { return m_delegate.get(); }

    int rearWidth() const { return m_rearWidth; }
    void setRearWidth(int width);
    bool isRearShown() const { return m_frontX > 0; }
    // Where the front's left edge lies now (0 hidden, rearWidth shown, in between while dragged).
    int frontOffset() const { return m_frontX; }

    // Shows the rear if it is hidden and hides it if it is shown, when the delegate agrees.
    void revealToggle();
    // Hides the rear without asking.
    void hideRear();
    // The current front toggles; another screen takes the front's place (the old one is released), then the
    // rear toggles unless the delegate says otherwise.
    void setFrontViewController(ViewController* front, bool animated);

    // Presses on the handle drag the front (the navigation bar of the front, typically). Held weakly.
    void addPanHandle(QWidget* handle);
    bool hasPanHandle(QWidget* handle) const;

    void setAppeared(bool appeared, bool animated) override;

signals:
    void frontViewControllerChanged(platform::ViewController* front);

protected:
    void loadView() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void move(bool show, bool ask);
    void placeFront(int x);
    void layoutContent();
    void adopt(ViewController* child);

    QPointer<ViewController> m_front;
    QPointer<ViewController> m_rear;
    WeakInterface<RevealControllerDelegate> m_delegate;
    QList<QPointer<QWidget>> m_handles;
    int m_rearWidth = 260;
    int m_frontX = 0;
    bool m_dragging = false;
    QPoint m_dragStartGlobal;
    int m_dragStartX = 0;
};

} // namespace platform
