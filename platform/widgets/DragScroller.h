#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace platform {

// Turns a mouse drag that starts anywhere inside a scrolling widget into scroll steps, the way a finger
// scrolls a phone screen even when it lands on a button. It watches the application's mouse events: a
// press inside the host is only noted; once the pointer has moved far enough in a direction the host
// wants, the drag is taken over (the child that got the press receives a release far outside itself, so
// it does not click) and later moves and the release go to the host alone. When scrollers are nested, the
// innermost one that wants the direction takes the drag.
class DragScroller : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<bool(QPoint travel)> wantsDrag; // travel: pointer movement since the press
        std::function<void()> began;
        std::function<void(QPoint step)> moved; // pointer movement since the last step
        std::function<void()> ended;
    };

    DragScroller(QWidget* host, Hooks hooks);
    ~DragScroller() override;

    bool isDragging() const { return m_dragging; }
    bool wantsDrag(QPoint travel) const;
    // Whether a pointer that has moved this far since its press drags rather than taps.
    static bool isDrag(QPoint travel);

    // The scroller a widget carries, if it hosts one.
    static DragScroller* of(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isInnermostFor(QWidget* target, QPoint travel) const;
    void cancelChildPress();
    void finish();

    QWidget* m_host;
    Hooks m_hooks;
    bool m_tracking = false;
    bool m_dragging = false;
    bool m_cancelling = false;
    QPoint m_pressGlobal;
    QPoint m_lastGlobal;
    QPointer<QWidget> m_target;
};

} // namespace platform
