#include "core/YMNoCopyTextField.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

YMNoCopyTextField::YMNoCopyTextField(QWidget* parent) : platform::TextField(parent) {
    setContextMenuPolicy(Qt::NoContextMenu);
}

void YMNoCopyTextField::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }

void YMNoCopyTextField::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double tap would select a word for the menu; keep the caret where it is instead.
    event->accept();
}

void YMNoCopyTextField::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut) ||
        event->matches(QKeySequence::Paste) || event->matches(QKeySequence::SelectAll)) {
        event->accept();
        return;
    }
    platform::TextField::keyPressEvent(event);
}
