/*
 * Splits a tab button's content into a centred square picture of 5/8 its height on top and the
 * title from 3 points below it. A 44-high content gives a 27 picture and a title starting at 30.
 */
#include "core/tabshell/TabBarItem.h"

TabBarItem::TabBarItem(QWidget* parent) : CDButton(parent) { setTitleAlignment(Qt::AlignHCenter | Qt::AlignTop); }

QRect TabBarItem::imageRectForContentRect(const QRect& content) const {
    const int side = content.height() * 5 / 8;
    return QRect(content.x() + (content.width() - side) / 2, content.y(), side, side);
}

QRect TabBarItem::titleRectForContentRect(const QRect& content) const {
    const int top = content.height() * 5 / 8 + 3;
    return QRect(content.x(), content.y() + top, content.width(), content.height() - top);
}
