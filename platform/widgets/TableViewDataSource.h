#pragma once

#include <QString>

#include "platform/widgets/IndexPath.h"

namespace platform {

class TableView;
class TableViewCell;

// What a TableView shows: how many sections and rows, and the cell for each row. A QObject implementer is
// tracked, so the table stops asking once it is destroyed.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource();

    virtual int numberOfSectionsInTableView(TableView* tableView);
    virtual int numberOfRowsInSection(TableView* tableView, int section) = 0;
    // Return a recycled cell (dequeueReusableCellWithIdentifier) or a new one; the table takes ownership.
    virtual TableViewCell* cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) = 0;
    // A non-empty title gives the section a default header (22 high unless the delegate says otherwise).
    virtual QString titleForHeaderInSection(TableView* tableView, int section);
};

} // namespace platform
