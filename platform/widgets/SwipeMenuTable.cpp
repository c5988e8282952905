/*
 * Coordinates the swipe menus of one table's rows through methods matching the swipe-menu cell
 * delegate calls. It tracks the cell whose menu is open, closes any other open cell when a new one
 * opens, and refuses leftward swipes on other rows meanwhile. It turns table scrolling off while a
 * menu is open and passes a delete choice on as deleteChosenForCell. An application-wide filter
 * closes the open menu when the table is pressed outside that cell.
 */
#include "platform/widgets/SwipeMenuTable.h"

#include "platform/widgets/TableView.h"

#include <QApplication>
#include <QMouseEvent>

namespace platform {

// As the table's child it is destroyed along with the table.
SwipeMenuTable::SwipeMenuTable(TableView* table) : QObject(table), m_table(table) {
    qApp->installEventFilter(this);
}

SwipeMenuTable::~SwipeMenuTable() {
    if (qApp)
        qApp->removeEventFilter(this);
}

bool SwipeMenuTable::closeOpenMenu() {
    if (!m_openCell)
        return false;
    // When this object is the cell's delegate, the cell's menuDidHide clears m_openCell and turns
    // scrolling back on.
    m_openCell->setMenuHidden(true, true);
    return true;
}

void SwipeMenuTable::menuDidShow(SwipeMenuCell* cell) {
    if (m_openCell && m_openCell != cell && !m_openCell->isMenuHidden())
        m_openCell->setMenuHidden(true, true);
    m_openCell = cell;
    if (m_table)
        m_table->setScrollEnabled(false);
}

void SwipeMenuTable::menuWillHide(SwipeMenuCell*) {}

void SwipeMenuTable::menuDidHide(SwipeMenuCell* cell) {
    if (m_openCell == cell)
        m_openCell = nullptr;
    if (m_table && !m_openCell)
        m_table->setScrollEnabled(true);
}

bool SwipeMenuTable::mayShowMenu(SwipeMenuCell* cell) {
    return !m_openCell || m_openCell == cell;
}

void SwipeMenuTable::deleteChosen(SwipeMenuCell* cell) {
    emit deleteChosenForCell(cell);
}

bool SwipeMenuTable::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType() || !m_openCell || !m_table)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint global = mouse->globalPosition().toPoint();
    // Only presses on the table itself: an alert, a toast or a bar above it keeps its own taps (the row's
    // own delete confirmation among them).
    auto* target = static_cast<QWidget*>(watched);
    if (!m_table->isVisible() || (target != m_table && !m_table->isAncestorOf(target)))
        return false;
    // A press inside the open cell passes through, so its delete button and a swipe back still
    // work.
    if (m_openCell->rect().contains(m_openCell->mapFromGlobal(global)))
        return false;
    closeOpenMenu();
    // Consuming the press makes it only close the menu, not also tap the row beneath.
    return true;
}

} // namespace platform
