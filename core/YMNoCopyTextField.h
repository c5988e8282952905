#pragma once

#include "platform/TextField.h"

// A text field that offers no edit menu (no cut, copy, paste or select): its value comes from the picker
// set as its input view.
class YMNoCopyTextField : public platform::TextField {
    Q_OBJECT
public:
    explicit YMNoCopyTextField(QWidget* parent = nullptr);

    bool canPerformAction(const QString& action) const { return false; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
