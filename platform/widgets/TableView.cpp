/*
 * Lays out a vertically scrolling list of sections and rows, creating widgets only for what is in
 * sight. rebuild asks the data source for counts and the delegate for heights, and keeps each
 * row's top and height in flat arrays indexed through each section's firstRow. layoutContent and
 * layoutSupplementary then place cells and header and footer views for the current integer offset.
 * Cells leaving sight go to a reuse pool that dequeueReusableCellWithIdentifier draws from. Other
 * unneeded widgets are retired: hidden, then deleted by a queued purge that waits for any drag to
 * end. Offset changes from drags, the wheel and the scroll calls all pass through applyOffset,
 * which lays out again, and most public queries call layoutIfNeeded first so they see current
 * data.
 */
#include "platform/widgets/TableView.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "platform/widgets/DragScroller.h"
#include "platform/widgets/ScrollIndicator.h"

namespace platform {

namespace {

// What a delegate that implements nothing answers; used while no delegate is set.
class DefaultDelegate final : public TableViewDelegate {};

// A function-local static, created on first use, so rebuild always has something to ask for
// heights.
TableViewDelegate& defaultDelegate() {
    static DefaultDelegate instance;
    return instance;
}

// NaN, infinite or negative heights become 0 and anything above 1e6 becomes 1e6, e.g. -5 gives 0
// and 2e7 gives 1e6, so the running y sum stays finite and ordered.
qreal saneHeight(qreal height) {
    if (!std::isfinite(height) || height < 0)
        return 0;
    return std::min(height, qreal(1e6));
}

// The header used when the delegate gives no view but the data source gives a title: plain style
// gets a 14 px bold label on a filled background, grouped style a 13 px regular label with no
// fill.
QWidget* makeTitleHeader(const QString& title, TableView::Style style) {
    auto* label = new QLabel;
    label->setText(title);
    label->setContentsMargins(15, 0, 15, 0);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont font = label->font();
    font.setPixelSize(style == TableView::Style::Plain ? 14 : 13);
    font.setBold(style == TableView::Style::Plain);
    label->setFont(font);
    label->setAutoFillBackground(style == TableView::Style::Plain);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor(0xF7, 0xF7, 0xF7));
    palette.setColor(QPalette::WindowText, QColor(0x6D, 0x6D, 0x72));
    label->setPalette(palette);
    return label;
}

} // namespace

TableView::TableView(QWidget* parent) : TableView(Style::Plain, parent) {}

TableView::TableView(Style style, QWidget* parent) : QWidget(parent), m_style(style) {
    setUp();
}

TableView::~TableView() {
    // Nothing is asked or told while the children go.
    m_dataSource.reset(nullptr);
    m_delegate.reset(nullptr);
    // The scroller goes before the base class destroys the children, so its hooks, which capture
    // this, cannot reach a half-destroyed table.
    m_scroller.reset();
}

void TableView::setUp() {
    m_backgroundColor = m_style == Style::Grouped ? QColor(0xEF, 0xEF, 0xF4) : QColor(Qt::white);
    m_indicator = new ScrollIndicator(Qt::Vertical, this);
    DragScroller::Hooks hooks;
    // A drag is taken only when scrolling is on and the travel is at least as vertical as
    // horizontal, leaving sideways swipes to the cells. It also needs room to move or bouncing
    // turned on.
    hooks.wantsDrag = [this](QPoint travel) {
        return m_scrollEnabled && std::abs(travel.y()) >= std::abs(travel.x()) &&
               (m_bounces || maxOffset() > 0);
    };
    hooks.began = [this] { dragBegan(); };
    hooks.moved = [this](QPoint step) { dragMoved(step); };
    hooks.ended = [this] { dragEnded(); };
    m_scroller = std::make_unique<DragScroller>(this, std::move(hooks));
}

// ---- data source and delegate ----

void TableView::setDataSource(TableViewDataSource* dataSource) {
    m_dataSource.reset(dataSource);
    setNeedsReload();
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    m_delegate.reset(delegate);
    setNeedsReload();
}

void TableView::reloadData() {
    // Unlike setNeedsReload, this rebuilds before returning.
    m_needsReload = true;
    layoutIfNeeded();
}

void TableView::setNeedsReload() {
    m_needsReload = true;
    scheduleLayout();
}

// Requests made in one event-loop turn collapse into a single queued layout.
void TableView::scheduleLayout() {
    if (m_layoutScheduled)
        return;
    m_layoutScheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_layoutScheduled = false;
            layoutIfNeeded();
        },
        Qt::QueuedConnection);
}

// ---- layout ----

void TableView::layoutIfNeeded() {
    // A request made from a callback during layout is picked up by the running loop.
    if (m_inLayout || (!m_needsReload && !m_needsLayout))
        return;
    m_inLayout = true;
    // At most four passes, so callbacks that keep asking for layout cannot loop forever; anything
    // still pending stays flagged for the next call.
    for (int pass = 0; pass < 4 && (m_needsReload || m_needsLayout); ++pass) {
        m_needsLayout = false;
        if (m_needsReload) {
            m_needsReload = false;
            rebuild();
        }
        layoutContent();
    }
    m_inLayout = false;
    // The indicator and the scroll notice come once, after the passes settle.
    updateIndicator();
    notifyDidScroll();
}

void TableView::rebuild() {
    // Everything in sight goes back to the pool; header and footer views are asked for again.
    for (auto& [indexPath, cell] : m_visible) {
        if (cell)
            enqueue(cell);
    }
    m_visible.clear();
    for (auto* views : {&m_headers, &m_footers}) {
        for (auto& [section, entry] : *views)
            retire(entry.view);
        views->clear();
    }
    // Selection and press are dropped because after a reload an index path may name a different
    // row.
    m_selected.reset();
    clearPressedRow();

    m_sections.clear();
    m_rowTop.clear();
    m_rowHeight.clear();
    // The delegate is looked up on every call because a height callback may replace or clear it
    // mid-rebuild.
    auto delegate = [this]() -> TableViewDelegate& {
        TableViewDelegate* d = m_delegate.get();
        return d ? *d : defaultDelegate();
    };
    TableViewDataSource* dataSource = m_dataSource.get();
    const int sectionCount = dataSource ? std::max(0, dataSource->numberOfSectionsInTableView(this)) : 0;
    m_sections.reserve(sectionCount);
    qreal y = 0;
    for (int s = 0; s < sectionCount; ++s) {
        // The data source is read again for each section; if a callback cleared it, the sections
        // built so far are kept.
        dataSource = m_dataSource.get();
        if (!dataSource)
            break;
        Section section;
        section.headerTop = y;
        section.headerHeight = saneHeight(delegate().heightForHeaderInSection(this, s));
        y += section.headerHeight;
        // firstRow is the section's start in the flat arrays; sections of 3 and 2 rows get
        // firstRow 0 and 3, so row 1 of section 1 is flat index 4.
        section.firstRow = int(m_rowTop.size());
        section.rowCount = dataSource ? std::max(0, dataSource->numberOfRowsInSection(this, s)) : 0;
        m_rowTop.reserve(m_rowTop.size() + section.rowCount);
        m_rowHeight.reserve(m_rowHeight.size() + section.rowCount);
        for (int r = 0; r < section.rowCount; ++r) {
            const qreal h = saneHeight(delegate().heightForRowAtIndexPath(this, IndexPath{s, r}));
            m_rowTop.push_back(y);
            m_rowHeight.push_back(h);
            y += h;
        }
        section.footerTop = y;
        section.footerHeight = saneHeight(delegate().heightForFooterInSection(this, s));
        y += section.footerHeight;
        m_sections.push_back(section);
    }
    m_sectionsHeight = y;
    // During a drag the offset may lie past an end on purpose; dragEnded clamps it.
    if (!isDragging())
        m_offsetY = std::clamp(m_offsetY, 0, maxOffset());
}

void TableView::layoutContent() {
    const int w = width();
    const int headerHeight = tableHeaderHeight();
    if (m_tableHeaderView)
        m_tableHeaderView->setGeometry(0, -m_offsetY, w, headerHeight);
    if (m_tableFooterView)
        m_tableFooterView->setGeometry(0, headerHeight + int(std::ceil(m_sectionsHeight)) - m_offsetY, w,
                                       tableFooterHeight());

    // Rows in sight, in coordinates that start below the table header view.
    const qreal top = m_offsetY - headerHeight;
    const qreal bottom = top + height();
    const int rowCount = int(m_rowTop.size());
    // Tops are cumulative and heights non-negative, so row bottoms are sorted and the search is
    // valid. Tops 0, 44, 88 with height 44 and top 50 give first = 1.
    const auto firstIt = std::partition_point(m_rowTop.begin(), m_rowTop.end(), [&](const qreal& rowTop) {
        const size_t i = &rowTop - m_rowTop.data();
        return rowTop + m_rowHeight[i] <= top;
    });
    const int first = int(firstIt - m_rowTop.begin());
    int last = first; // one past
    // last stops at the first row starting at or below the view's bottom edge.
    while (last < rowCount && m_rowTop[last] < bottom)
        ++last;
    // Zero-height rows never get a cell.
    auto wanted = [&](int flat) { return flat >= first && flat < last && m_rowHeight[flat] > 0; };

    for (auto it = m_visible.begin(); it != m_visible.end();) {
        // A dead cell, or an index path the rebuild removed, is dropped without going to the pool.
        if (!it->second || !validIndexPath(it->first)) {
            it = m_visible.erase(it);
        } else if (!wanted(flatIndex(it->first))) {
            enqueue(it->second);
            it = m_visible.erase(it);
        } else {
            ++it;
        }
    }

    bool added = false;
    auto place = [&](QWidget* cell, int flat) {
        // Each edge is rounded from the exact sum, so neighbouring rows share an edge with no gap.
        // Top 43.6 and height 44.3 give y0 44 and y1 88.
        const int y0 = int(std::lround(m_rowTop[flat])) + headerHeight - m_offsetY;
        const int y1 = int(std::lround(m_rowTop[flat] + m_rowHeight[flat])) + headerHeight - m_offsetY;
        cell->setGeometry(0, y0, w, y1 - y0);
    };
    for (int flat = first; flat < last; ++flat) {
        if (!wanted(flat))
            continue;
        const IndexPath indexPath = indexPathOfFlat(flat);
        auto found = m_visible.find(indexPath);
        if (found != m_visible.end() && found->second) {
            place(found->second, flat);
            continue;
        }
        TableViewCell* cell = makeCell(indexPath);
        if (m_needsReload || !validIndexPath(indexPath)) { // the callback reloaded; start over
            enqueue(cell);
            return;
        }
        m_visible[indexPath] = cell;
        configureCell(cell, indexPath);
        place(cell, flat);
        if (TableViewDelegate* d = m_delegate.get())
            d->willDisplayCell(this, cell, indexPath);
        // willDisplayCell may reload or replace the entry, so the cell is shown only if it still
        // holds this row.
        if (m_visible.count(indexPath) && m_visible[indexPath] == cell) {
            cell->show();
            added = true;
        }
    }

    layoutSupplementary(m_headers, true, top, bottom);
    layoutSupplementary(m_footers, false, top, bottom);
    // New cells stack above older siblings. Raising footers, then headers, then the indicator
    // keeps headers above footers and the indicator above all.
    if (added) {
        for (auto* views : {&m_footers, &m_headers}) {
            for (auto& [section, entry] : *views) {
                if (entry.view)
                    entry.view->raise();
            }
        }
        m_indicator->raise();
    }
}

void TableView::layoutSupplementary(std::map<int, SupplementaryView>& views, bool header, qreal top,
                                    qreal bottom) {
    const int headerHeight = tableHeaderHeight();
    // Only plain-style headers pin; footers and grouped headers scroll with the content.
    const bool pinned = header && m_style == Style::Plain;
    // Sections in sight: the first whose end lies below the top, up to the first starting below the bottom.
    const auto firstIt = std::partition_point(m_sections.begin(), m_sections.end(),
                                              [&](const Section& s) { return s.end() <= top; });
    std::map<int, qreal> shown; // section -> top edge
    // The loop stops at the first section whose header starts at or below the bottom edge.
    for (auto it = firstIt; it != m_sections.end() && it->headerTop < bottom; ++it) {
        const qreal height = header ? it->headerHeight : it->footerHeight;
        if (height <= 0)
            continue;
        qreal y = header ? it->headerTop : it->footerTop;
        if (pinned) // a plain table's header stays at the top until the next section pushes it away
            y = std::min(std::max(y, top), it->end() - height);
        if (y < bottom && y + height > top)
            shown[int(it - m_sections.begin())] = y;
    }

    for (auto it = views.begin(); it != views.end();) {
        if (shown.count(it->first)) {
            ++it;
        } else {
            retire(it->second.view);
            it = views.erase(it);
        }
    }
    for (const auto& [section, y] : shown) {
        auto found = views.find(section);
        if (found == views.end()) {
            QWidget* view = nullptr;
            TableViewDelegate* d = m_delegate.get();
            view = header ? (d ? d->viewForHeaderInSection(this, section) : nullptr)
                          : (d ? d->viewForFooterInSection(this, section) : nullptr);
            if (!view && header) {
                TableViewDataSource* ds = m_dataSource.get();
                const QString title = ds ? ds->titleForHeaderInSection(this, section) : QString();
                if (!title.isEmpty())
                    view = makeTitleHeader(title, m_style);
            }
            if (m_needsReload || section >= int(m_sections.size())) { // the callback reloaded
                retire(view);
                return;
            }
            takeOwnership(view);
            // The entry is stored even when the view is null, so the delegate is not asked again
            // while the section stays in sight.
            found = views.emplace(section, SupplementaryView{view}).first;
            if (view)
                view->raise();
            m_indicator->raise();
        }
        if (QWidget* view = found->second.view) {
            const Section& s = m_sections[section];
            const qreal height = header ? s.headerHeight : s.footerHeight;
            const int y0 = int(std::lround(y)) + headerHeight - m_offsetY;
            const int y1 = int(std::lround(y + height)) + headerHeight - m_offsetY;
            view->setGeometry(0, y0, width(), y1 - y0);
            if (view->isHidden())
                view->show();
        }
    }
}

TableViewCell* TableView::makeCell(const IndexPath& indexPath) {
    // m_dequeued lists the cells dequeueReusableCellWithIdentifier hands out during this one
    // callback; those not returned go back to the pool.
    m_dequeued.clear();
    TableViewCell* cell = nullptr;
    if (TableViewDataSource* dataSource = m_dataSource.get())
        cell = dataSource->cellForRowAtIndexPath(this, indexPath);
    for (const QPointer<TableViewCell>& unused : std::as_const(m_dequeued)) {
        if (unused && unused != cell)
            enqueue(unused);
    }
    m_dequeued.clear();

    if (cell) {
        // A cell cannot stand in two rows at once.
        for (const auto& [other, visible] : m_visible) {
            if (visible == cell) {
                qWarning("TableView: the data source returned the cell of row %d/%d again for row %d/%d",
                         other.section, other.row, indexPath.section, indexPath.row);
                cell = nullptr;
                break;
            }
        }
    }
    if (cell) {
        // Handed back without being dequeued, or given again before its deletion.
        for (auto& pool : m_reusePool)
            pool.removeAll(cell);
        m_retired.removeAll(cell);
    } else {
        // With no data source, or a rejected cell, a blank TableViewCell fills the row so layout
        // can go on.
        cell = new TableViewCell;
    }
    // A newly adopted cell starts hidden; layoutContent shows it after willDisplayCell.
    if (cell->parentWidget() != this) {
        cell->setParent(this);
        cell->hide();
    }
    return cell;
}

void TableView::configureCell(TableViewCell* cell, const IndexPath& indexPath) {
    cell->applyTableSeparator(m_separatorStyle == SeparatorStyle::SingleLine, m_separatorColor,
                              m_separatorInset);
    cell->setHighlighted(false);
    cell->setSelected(m_selected == indexPath);
}

TableViewCell* TableView::dequeueReusableCellWithIdentifier(const QString& identifier) {
    auto found = m_reusePool.find(identifier);
    if (found == m_reusePool.end())
        return nullptr;
    // Cells are taken from the end of the list, and dead pointers are skipped.
    while (!found->isEmpty()) {
        QPointer<TableViewCell> cell = found->takeLast();
        if (!cell)
            continue;
        cell->prepareForReuse();
        // prepareForReuse may delete the cell, so the pointer is checked again.
        if (!cell)
            continue;
        m_dequeued.append(cell);
        return cell;
    }
    return nullptr;
}

void TableView::enqueue(TableViewCell* cell) {
    if (!cell)
        return;
    cell->hide();
    const QString identifier = cell->reuseIdentifier();
    // A cell with no identifier can never be dequeued, so it is retired.
    if (identifier.isEmpty()) {
        retire(cell);
        return;
    }
    // A data source that never dequeues would otherwise pile up every row it scrolled past.
    QList<QPointer<TableViewCell>>& pool = m_reusePool[identifier];
    pool.removeAll(nullptr);
    // With 10 cells in sight, a pool keeps at most 26.
    if (pool.size() >= int(m_visible.size()) + 16) {
        retire(cell);
        return;
    }
    if (!pool.contains(cell))
        pool.append(cell);
}

// Pulling the widget out of the retired list and the pools keeps a later purge or dequeue from
// taking a view now in use.
void TableView::takeOwnership(QWidget* view) {
    if (!view)
        return;
    m_retired.removeAll(view);
    for (auto& pool : m_reusePool)
        pool.removeAll(view);
    if (view->parentWidget() != this)
        view->setParent(this);
}

// Deletion waits for a queued purge, so a widget retired from inside its own handler or a callback
// is not deleted under its caller.
void TableView::retire(QWidget* widget) {
    if (!widget)
        return;
    widget->hide();
    if (!m_retired.contains(widget))
        m_retired.append(widget);
    if (!m_purgeScheduled) {
        m_purgeScheduled = true;
        QMetaObject::invokeMethod(
            this, [this] { purgeRetired(); }, Qt::QueuedConnection);
    }
}

void TableView::purgeRetired() {
    m_purgeScheduled = false;
    if (isDragging()) // the widget under the pointer may be among them; the drag's end purges
        return;
    // The list is emptied first, so widgets retired while these are deleted start a new list.
    const QList<QPointer<QWidget>> retired = std::exchange(m_retired, {});
    for (const QPointer<QWidget>& widget : retired) {
        if (widget)
            widget->deleteLater();
    }
}

void TableView::adoptView(QPointer<QWidget>& slot, QWidget* view) {
    if (slot == view)
        return;
    if (slot) {
        // The old view stops driving relayout on resize before it is retired.
        slot->removeEventFilter(this);
        retire(slot);
    }
    slot = view;
    if (view) {
        // A view nobody sized is empty, as on the phone; Qt would give it 640x480 (100x30 as a child).
        if (!view->testAttribute(Qt::WA_Resized))
            view->resize(0, 0);
        takeOwnership(view);
        view->installEventFilter(this);
        view->show();
    }
    // Layout runs at once, so a new header or footer height moves the rows before this returns.
    m_needsLayout = true;
    layoutIfNeeded();
}

// ---- geometry ----

int TableView::tableHeaderHeight() const {
    return m_tableHeaderView ? std::max(0, m_tableHeaderView->height()) : 0;
}

int TableView::tableFooterHeight() const {
    return m_tableFooterView ? std::max(0, m_tableFooterView->height()) : 0;
}

int TableView::contentHeight() const {
    return tableHeaderHeight() + int(std::ceil(m_sectionsHeight)) + tableFooterHeight();
}

// Zero when the content fits; 900 of content in a 600-high view gives 300.
int TableView::maxOffset() const {
    return std::max(0, contentHeight() - height());
}

bool TableView::validIndexPath(const IndexPath& indexPath) const {
    return indexPath.section >= 0 && indexPath.section < int(m_sections.size()) && indexPath.row >= 0 &&
           indexPath.row < m_sections[indexPath.section].rowCount;
}

int TableView::flatIndex(const IndexPath& indexPath) const {
    return m_sections[indexPath.section].firstRow + indexPath.row;
}

IndexPath TableView::indexPathOfFlat(int flat) const {
    // Binary search on each section's end row; a flat index past the last row gives {-1, -1}.
    const auto it = std::partition_point(m_sections.begin(), m_sections.end(),
                                         [&](const Section& s) { return s.firstRow + s.rowCount <= flat; });
    if (it == m_sections.end())
        return IndexPath{-1, -1};
    return IndexPath{int(it - m_sections.begin()), flat - it->firstRow};
}

TableViewCell* TableView::visibleCell(const IndexPath& indexPath) const {
    const auto found = m_visible.find(indexPath);
    return found == m_visible.end() ? nullptr : found->second.data();
}

int TableView::numberOfSections() {
    // The query lays out first, so a pending reload is reflected in the answer.
    layoutIfNeeded();
    return int(m_sections.size());
}

int TableView::numberOfRowsInSection(int section) {
    layoutIfNeeded();
    return section >= 0 && section < int(m_sections.size()) ? m_sections[section].rowCount : 0;
}

TableViewCell* TableView::cellForRowAtIndexPath(const IndexPath& indexPath) {
    layoutIfNeeded();
    return visibleCell(indexPath);
}

QList<TableViewCell*> TableView::visibleCells() {
    layoutIfNeeded();
    QList<TableViewCell*> cells;
    for (const auto& [indexPath, cell] : m_visible) {
        if (cell)
            cells.append(cell);
    }
    return cells;
}

QList<IndexPath> TableView::indexPathsForVisibleRows() {
    layoutIfNeeded();
    QList<IndexPath> rows;
    for (const auto& [indexPath, cell] : m_visible) {
        if (cell)
            rows.append(indexPath);
    }
    return rows;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell* cell) {
    layoutIfNeeded();
    if (!cell)
        return std::nullopt;
    for (const auto& [indexPath, visible] : m_visible) {
        if (visible == cell)
            return indexPath;
    }
    return std::nullopt;
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(QPoint contentPoint) {
    layoutIfNeeded();
    // The point is in content coordinates, offset included, unlike rowAtViewPoint, which takes
    // view coordinates.
    if (contentPoint.x() < 0 || contentPoint.x() >= width())
        return std::nullopt;
    const qreal y = contentPoint.y() - tableHeaderHeight();
    // Bottoms are rounded as in layoutContent, so a point maps to the row drawn there.
    const auto it = std::partition_point(m_rowTop.begin(), m_rowTop.end(), [&](const qreal& rowTop) {
        return std::lround(rowTop + m_rowHeight[&rowTop - m_rowTop.data()]) <= y;
    });
    // A point in the table header, the table footer or a section header or footer area finds no
    // row.
    if (it == m_rowTop.end() || std::lround(*it) > y)
        return std::nullopt;
    return indexPathOfFlat(int(it - m_rowTop.begin()));
}

std::optional<IndexPath> TableView::rowAtViewPoint(QPoint viewPoint) {
    // The cell under the point, not a row hidden under a header that stays at the top.
    QWidget* child = childAt(viewPoint);
    // Climbs from the deepest child to the table's direct child, which is the cell itself.
    while (child && child->parentWidget() != this)
        child = child->parentWidget();
    auto* cell = qobject_cast<TableViewCell*>(child);
    return cell ? indexPathForCell(cell) : std::nullopt;
}

QRect TableView::rectForRowAtIndexPath(const IndexPath& indexPath) {
    layoutIfNeeded();
    if (!validIndexPath(indexPath))
        return QRect();
    const int flat = flatIndex(indexPath);
    const int headerHeight = tableHeaderHeight();
    const int y0 = int(std::lround(m_rowTop[flat])) + headerHeight;
    const int y1 = int(std::lround(m_rowTop[flat] + m_rowHeight[flat])) + headerHeight;
    return QRect(0, y0, width(), y1 - y0);
}

QRect TableView::rectForHeaderInSection(int section) {
    layoutIfNeeded();
    if (section < 0 || section >= int(m_sections.size()))
        return QRect();
    const Section& s = m_sections[section];
    const int headerHeight = tableHeaderHeight();
    const int y0 = int(std::lround(s.headerTop)) + headerHeight;
    const int y1 = int(std::lround(s.headerTop + s.headerHeight)) + headerHeight;
    return QRect(0, y0, width(), y1 - y0);
}

QSize TableView::contentSize() {
    layoutIfNeeded();
    return QSize(width(), contentHeight());
}

// ---- scrolling ----

void TableView::scrollToRowAtIndexPath(const IndexPath& indexPath, ScrollPosition position, bool) {
    // The rect is taken first for its layoutIfNeeded; validity is then checked against the
    // up-to-date sections.
    const QRect row = rectForRowAtIndexPath(indexPath);
    if (!validIndexPath(indexPath))
        return;
    const int viewHeight = height();
    int y = m_offsetY;
    switch (position) {
    case ScrollPosition::Top:
        y = row.top();
        break;
    case ScrollPosition::Middle:
        y = row.top() + row.height() / 2 - viewHeight / 2;
        break;
    case ScrollPosition::Bottom:
        y = row.top() + row.height() - viewHeight;
        break;
    case ScrollPosition::None:
        // None moves as little as possible. In a 600-high view at offset 0, a row at 620 with
        // height 44 gives y = 64.
        if (row.top() < y || row.height() > viewHeight)
            y = row.top();
        else if (row.top() + row.height() > y + viewHeight)
            y = row.top() + row.height() - viewHeight;
        break;
    }
    // The target is clamped, so Bottom on the first row or Top on the last stays in range.
    applyOffset(y, true);
}

void TableView::setContentOffset(QPoint offset, bool) {
    layoutIfNeeded();
    applyOffset(offset.y(), true);
}

// Drags pass clamp false so the content can be shown past an end while bouncing.
void TableView::applyOffset(int y, bool clamp) {
    if (clamp)
        y = std::clamp(y, 0, maxOffset());
    if (y == m_offsetY)
        return;
    m_offsetY = y;
    m_needsLayout = true;
    layoutIfNeeded();
    emit contentOffsetChanged();
}

void TableView::notifyDidScroll() {
    // The delegate hears only of offsets that differ from the last one reported, so repeated
    // layouts stay quiet.
    if (m_offsetY == m_lastNotifiedOffset)
        return;
    m_lastNotifiedOffset = m_offsetY;
    if (TableViewDelegate* d = m_delegate.get())
        d->scrollViewDidScroll(this);
}

void TableView::updateIndicator() {
    if (!m_indicator)
        return;
    const bool shown =
        m_showsIndicator && isDragging() && m_indicator->place(size(), contentHeight(), m_offsetY);
    m_indicator->setVisible(shown);
}

bool TableView::isDragging() const {
    return m_scroller && m_scroller->isDragging();
}

void TableView::dragBegan() {
    clearPressedRow();
    m_dragOffset = m_offsetY;
}

void TableView::dragMoved(QPoint step) {
    const int max = maxOffset();
    // m_dragOffset follows the pointer unscaled, separate from the shown offset, so the bounce
    // damping does not feed back into it.
    m_dragOffset -= step.y();
    if (!m_bounces) {
        m_dragOffset = std::clamp<qreal>(m_dragOffset, 0, max);
        applyOffset(int(std::lround(m_dragOffset)), false);
        return;
    }
    // Past an end the content follows the pointer at half speed, at most half a view away.
    const qreal limit = height() / 2.0;
    qreal shown = m_dragOffset;
    if (shown < 0)
        shown = std::max(shown / 2, -limit);
    else if (shown > max)
        shown = max + std::min((shown - max) / 2, limit);
    applyOffset(int(std::lround(shown)), false);
    updateIndicator();
}

void TableView::dragEnded() {
    emit willEndDragging();
    applyOffset(m_offsetY, true); // spring back inside the content
    updateIndicator();
    // purgeRetired gives up during a drag, so a purge is queued again once the drag ends.
    if (!m_retired.isEmpty() && !m_purgeScheduled) {
        m_purgeScheduled = true;
        QMetaObject::invokeMethod(
            this, [this] { purgeRetired(); }, Qt::QueuedConnection);
    }
}

// ---- selection ----

void TableView::selectRowAtIndexPath(const IndexPath& indexPath, bool, ScrollPosition position) {
    layoutIfNeeded();
    if (!validIndexPath(indexPath))
        return;
    // Only one row is selected at a time; the old cell, if in sight, is cleared.
    if (m_selected && *m_selected != indexPath) {
        if (TableViewCell* old = visibleCell(*m_selected))
            old->setSelected(false);
    }
    m_selected = indexPath;
    if (TableViewCell* cell = visibleCell(indexPath))
        cell->setSelected(true);
    if (position != ScrollPosition::None)
        scrollToRowAtIndexPath(indexPath, position);
}

void TableView::deselectRowAtIndexPath(const IndexPath& indexPath, bool) {
    if (m_selected == indexPath)
        m_selected.reset();
    if (TableViewCell* cell = visibleCell(indexPath))
        cell->setSelected(false);
}

// The user path selects and then tells the delegate; selecting from code does not notify.
void TableView::selectByUser(const IndexPath& indexPath) {
    if (!validIndexPath(indexPath))
        return;
    selectRowAtIndexPath(indexPath);
    if (TableViewDelegate* d = m_delegate.get())
        d->didSelectRowAtIndexPath(this, indexPath);
}

bool TableView::tapRowAtIndexPath(const IndexPath& indexPath) {
    layoutIfNeeded();
    // Zero-height rows have no cell and cannot be tapped.
    if (!validIndexPath(indexPath) || m_rowHeight[flatIndex(indexPath)] <= 0)
        return false;
    // Scrolling first builds the row's cell, so the selection that follows can mark it.
    scrollToRowAtIndexPath(indexPath, ScrollPosition::None);
    selectByUser(indexPath);
    return true;
}

void TableView::clearPressedRow() {
    if (m_pressedRow) {
        if (TableViewCell* cell = visibleCell(*m_pressedRow))
            cell->setHighlighted(false);
    }
    m_pressedRow.reset();
}

// ---- looks ----

void TableView::setRowHeight(qreal height) {
    m_defaultRowHeight = saneHeight(height);
    setNeedsReload();
}

void TableView::setTableHeaderView(QWidget* view) {
    adoptView(m_tableHeaderView, view);
}

void TableView::setTableFooterView(QWidget* view) {
    adoptView(m_tableFooterView, view);
}

void TableView::setSeparatorStyle(SeparatorStyle style) {
    m_separatorStyle = style;
    // Only cells in sight are updated here; others pick up the style in configureCell when laid
    // out.
    for (const auto& [indexPath, cell] : m_visible) {
        if (cell)
            configureCell(cell, indexPath);
    }
}

void TableView::setSeparatorColor(const QColor& color) {
    m_separatorColor = color;
    setSeparatorStyle(m_separatorStyle);
}

void TableView::setSeparatorInset(const QMargins& inset) {
    m_separatorInset = inset;
    setSeparatorStyle(m_separatorStyle);
}

void TableView::setBackgroundColor(const QColor& color) {
    m_backgroundColor = color;
    update();
}

void TableView::setScrollEnabled(bool enabled) {
    m_scrollEnabled = enabled;
}

void TableView::setBounces(bool bounces) {
    m_bounces = bounces;
    // Turning bounce off snaps an offset past an end back into range.
    if (!bounces)
        applyOffset(m_offsetY, true);
}

void TableView::setShowsVerticalScrollIndicator(bool shows) {
    m_showsIndicator = shows;
    updateIndicator();
}

// ---- events ----

void TableView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    layoutIfNeeded();
}

bool TableView::eventFilter(QObject* watched, QEvent* event) {
    // Only a height change matters, because layout sets every width itself.
    if (event->type() == QEvent::Resize && (watched == m_tableHeaderView || watched == m_tableFooterView)) {
        auto* resize = static_cast<QResizeEvent*>(event);
        if (resize->oldSize().height() != resize->size().height()) {
            m_needsLayout = true;
            scheduleLayout();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TableView::resizeEvent(QResizeEvent*) {
    if (!isDragging())
        m_offsetY = std::clamp(m_offsetY, 0, maxOffset());
    m_needsLayout = true;
    layoutIfNeeded();
}

void TableView::paintEvent(QPaintEvent*) {
    // A fully transparent colour paints nothing, leaving the parent visible.
    if (m_backgroundColor.alpha() == 0)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_backgroundColor);
}

void TableView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    clearPressedRow();
    m_pressGlobal = event->globalPosition().toPoint();
    // The row comes from the widget under the point, and its cell lights up at once.
    m_pressedRow = rowAtViewPoint(event->position().toPoint());
    if (m_pressedRow) {
        if (TableViewCell* cell = visibleCell(*m_pressedRow))
            cell->setHighlighted(true);
    }
    event->accept();
}

void TableView::mouseMoveEvent(QMouseEvent* event) {
    // Accepted moves do not reach the parent widget.
    event->accept();
}

void TableView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    const std::optional<IndexPath> pressed = m_pressedRow;
    clearPressedRow();
    // A tap stays where it pressed; a pointer that wandered off (a swipe the table left alone) is no tap.
    const QPoint travel = event->globalPosition().toPoint() - m_pressGlobal;
    if (!pressed || isDragging() || travel.manhattanLength() >= QApplication::startDragDistance())
        return;
    // The release must land on the same row's cell for the tap to count.
    if (rowAtViewPoint(event->position().toPoint()) == pressed)
        selectByUser(*pressed);
}

void TableView::wheelEvent(QWheelEvent* event) {
    if (!m_scrollEnabled) {
        event->ignore();
        return;
    }
    // Pixel deltas are used when given; otherwise the angle delta is halved, so one 120-unit notch
    // scrolls 60 pixels.
    const int step = !event->pixelDelta().isNull() ? event->pixelDelta().y() : event->angleDelta().y() / 2;
    const int before = m_offsetY;
    applyOffset(m_offsetY - step, true);
    // At an end nothing moves and the event is left unaccepted, so an enclosing widget can take
    // it.
    event->setAccepted(m_offsetY != before);
}

} // namespace platform
