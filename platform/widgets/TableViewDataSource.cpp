/*
 * Defaults for the optional data source calls: one section, and an empty header title, which gives
 * a section no default header.
 */
#include "platform/widgets/TableViewDataSource.h"

namespace platform {

TableViewDataSource::~TableViewDataSource() = default;

int TableViewDataSource::numberOfSectionsInTableView(TableView*) {
    return 1;
}

QString TableViewDataSource::titleForHeaderInSection(TableView*, int) {
    return QString();
}

} // namespace platform
