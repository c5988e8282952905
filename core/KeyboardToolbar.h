#pragma once

#include <functional>

namespace platform {
class TextField;
}

// The 320x35 toolbar with "完成" shown above the keyboard of a text field.
class KeyboardToolbar {
public:
    // Gives the field the toolbar once; "完成" runs done.
    static void attach(platform::TextField* field, std::function<void()> done);
};
