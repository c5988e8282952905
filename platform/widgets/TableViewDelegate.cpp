/*
 * Defaults for every optional delegate call. Row height follows the table's rowHeight(), and a
 * header is 22 high only when the data source gives a non-empty title. Footers are 0 high, no
 * header or footer views are made, and display, selection and scrolling get no reaction.
 */
#include "platform/widgets/TableViewDelegate.h"

#include "platform/widgets/TableView.h"
#include "platform/widgets/TableViewDataSource.h"

namespace platform {

// The destructor is declared pure, which keeps the class abstract, yet it still needs this body
// because derived destructors call it.
TableViewDelegate::~TableViewDelegate() = default;

qreal TableViewDelegate::heightForRowAtIndexPath(TableView* tableView, const IndexPath&) {
    // Without a table, the static default of 44 is used.
    return tableView ? tableView->rowHeight() : TableView::defaultRowHeight();
}

qreal TableViewDelegate::heightForHeaderInSection(TableView* tableView, int section) {
    TableViewDataSource* dataSource = tableView ? tableView->dataSource() : nullptr;
    if (dataSource && !dataSource->titleForHeaderInSection(tableView, section).isEmpty())
        return TableView::defaultTitleHeaderHeight();
    return 0;
}

qreal TableViewDelegate::heightForFooterInSection(TableView*, int) {
    return 0;
}

QWidget* TableViewDelegate::viewForHeaderInSection(TableView*, int) {
    return nullptr;
}

QWidget* TableViewDelegate::viewForFooterInSection(TableView*, int) {
    return nullptr;
}

void TableViewDelegate::willDisplayCell(TableView*, TableViewCell*, const IndexPath&) {}

void TableViewDelegate::didSelectRowAtIndexPath(TableView*, const IndexPath&) {}

void TableViewDelegate::scrollViewDidScroll(TableView*) {}

} // namespace platform
