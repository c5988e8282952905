/*
 * Holds what one screen shows in its bar; every setter emits changed, which the bar showing the
 * item follows to lay itself out again.
 */
#include "platform/NavigationItem.h"

namespace platform {

NavigationItem::~NavigationItem() {
    // The guarded pointers read null for widgets already destroyed, and deleting null does
    // nothing.
    delete m_titleView.data();
    delete m_left.data();
    delete m_right.data();
}

void NavigationItem::replace(QPointer<QWidget>& slot, QWidget* item) {
    // Setting the same widget again releases nothing and emits no signal.
    if (slot == item)
        return;
    if (slot) {
        slot->hide();
        // The old widget is hidden at once but deleted only after the current event, which may
        // still be using it.
        slot->deleteLater();
    }
    slot = item;
    emit changed();
}

void NavigationItem::setTitle(const QString& title) {
    m_title = title;
    emit changed();
}

void NavigationItem::setTitleView(QWidget* view) { replace(m_titleView, view); }
void NavigationItem::setLeftBarItem(QWidget* item) { replace(m_left, item); }
void NavigationItem::setRightBarItem(QWidget* item) { replace(m_right, item); }

void NavigationItem::setHidesBackButton(bool hides) {
    m_hidesBack = hides;
    emit changed();
}

} // namespace platform
