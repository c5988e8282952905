/*
 * Holds one shared screen size, 320x568 until setSize() replaces it, and bounds() places that size
 * at the origin.
 */
#include "platform/Screen.h"

namespace platform {

namespace {
QSize& screenSize() {
    static QSize size(320, 568);
    return size;
}
} // namespace

QRect Screen::bounds() { return QRect(QPoint(0, 0), screenSize()); }

void Screen::setSize(const QSize& size) {
    // Invalid or empty sizes such as 0x568 are ignored.
    if (size.isValid() && !size.isEmpty())
        screenSize() = size;
}

} // namespace platform
