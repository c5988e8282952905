#pragma once

#include <QString>

namespace platform {
class TableViewCell;
}

// A 55-point row of the personal centre and the relative detail: icon, text in #656D78, no highlight, a
// full-width line at the bottom and the "ic_right" arrow (or the given accessory view).
class IconRowCell {
public:
    struct Row {
        const char* text;
        const char* icon;
    };
    static constexpr int height = 55;
    static platform::TableViewCell* make(const Row& row);
};
