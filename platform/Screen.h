#pragma once

#include <QRect>

namespace platform {

// The phone screen the window imitates, in points (default 320x568).
class Screen {
public:
    static QRect bounds();
    static void setSize(const QSize& size);
    static constexpr int statusBarHeight = 20;
};

} // namespace platform
