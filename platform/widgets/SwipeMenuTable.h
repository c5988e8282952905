#pragma once

#include "platform/widgets/SwipeMenuCell.h"

#include <QObject>
#include <QPointer>

namespace platform {

class TableView;

// The swipe-menu rules of a table, as the delegate of its SwipeMenuCells: at most one row's menu is open;
// while one is open the table does not scroll, and a press on another row closes the menu (and goes no
// further); presses outside the table (an alert over it) go their way. The delete choice is passed on as deleteChosen().
class SwipeMenuTable : public QObject, public SwipeMenuCellDelegate {
    Q_OBJECT
public:
    explicit SwipeMenuTable(TableView* table);
    ~SwipeMenuTable() override;

    SwipeMenuCell* openCell() const { return m_openCell; }
    // Closes the open menu, if any; true when there was one.
    bool closeOpenMenu();

    void menuDidShow(SwipeMenuCell* cell) override;
    void menuWillHide(SwipeMenuCell* cell) override;
    void menuDidHide(SwipeMenuCell* cell) override;
    bool mayShowMenu(SwipeMenuCell* cell) override;
    void deleteChosen(SwipeMenuCell* cell) override;

signals:
    void deleteChosenForCell(platform::SwipeMenuCell* cell);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<TableView> m_table;
    QPointer<SwipeMenuCell> m_openCell;
};

} // namespace platform
