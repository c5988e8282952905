/*
 * Drives a left-button drag on a widget's native window. The constructor presses, moveBy sends
 * evenly spaced moves and lift releases at the last point.
 */
#include "tests/support/platform/Finger.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace testsupport {

Finger::Finger(QWidget* window, QPoint at) : m_window(window->windowHandle()), m_at(at) {
    QTest::mousePress(m_window, Qt::LeftButton, {}, m_at);
}

void Finger::moveBy(QPoint travel) {
    // One step per started 10 points of the longer axis. Travel (25,-7) gives 3 moves, to (8,-2),
    // (17,-5) and (25,-7). Zero travel still sends one move.
    const int steps = std::max(1, (std::max(std::abs(travel.x()), std::abs(travel.y())) + 9) / 10);
    const QPoint start = m_at;
    for (int i = 1; i <= steps; ++i) {
        m_at = start + travel * i / steps;
        QTest::mouseMove(m_window, m_at);
    }
}

void Finger::lift() {
    QTest::mouseRelease(m_window, Qt::LeftButton, {}, m_at);
}

} // namespace testsupport
