#pragma once

#include "core/tabshell/CDButton.h"

// A tab button: the picture fills the top five-eighths of its height, the title sits below it.
class TabBarItem : public CDButton {
    Q_OBJECT
public:
    explicit TabBarItem(QWidget* parent = nullptr);

    QRect imageRectForContentRect(const QRect& content) const override;
    QRect titleRectForContentRect(const QRect& content) const override;
};
