/*
 * Puts a right-aligned "完成" item, which runs done, on a new toolbar and installs it as the field's
 * keyboard accessory, only when none is set yet.
 */
#include "core/KeyboardToolbar.h"

#include "platform/TextField.h"
#include "platform/Toolbar.h"

void KeyboardToolbar::attach(platform::TextField* field, std::function<void()> done) {
    if (!field || field->inputAccessoryView())
        return;
    auto* bar = new platform::Toolbar;
    bar->setObjectName(QStringLiteral("keyboardToolbar"));
    bar->resize(320, 35);
    bar->addFlexibleSpace();
    bar->addItem(QStringLiteral("完成"), std::move(done));
    field->setInputAccessoryView(bar);
}
