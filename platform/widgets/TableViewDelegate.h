#pragma once

#include "platform/widgets/IndexPath.h"

class QWidget;

namespace platform {

class TableView;
class TableViewCell;

// Looks and reactions of a TableView; every operation is optional. A QObject implementer is tracked, so
// the table stops calling once it is destroyed.
class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = 0;

    // Heights are asked for every row on each reload; views only for what comes into sight.
    virtual qreal heightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath); // rowHeight()
    virtual qreal heightForHeaderInSection(TableView* tableView, int section); // 22 with a title, else 0
    virtual qreal heightForFooterInSection(TableView* tableView, int section); // 0
    // A view returned here is owned by the table, which deletes it once it leaves the screen or on reload;
    // return a new one each time.
    virtual QWidget* viewForHeaderInSection(TableView* tableView, int section);
    virtual QWidget* viewForFooterInSection(TableView* tableView, int section);

    virtual void willDisplayCell(TableView* tableView, TableViewCell* cell, const IndexPath& indexPath);
    virtual void didSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath);
    virtual void scrollViewDidScroll(TableView* tableView);
};

} // namespace platform
