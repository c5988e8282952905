#pragma once

#include <QPoint>

class QWidget;
class QWindow;

namespace testsupport {

// A finger on a shown window, delivered as the platform delivers touches: it presses where it lands, moves in
// 10-point steps (also past the window's edges) and lifts where it is.
class Finger {
public:
    Finger(QWidget* window, QPoint at);
    void moveBy(QPoint travel);
    void lift();

private:
    QWindow* m_window;
    QPoint m_at;
};

} // namespace testsupport
