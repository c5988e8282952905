#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/widgets/IndexPath.h"
#include "platform/widgets/TableViewCell.h"
#include "platform/widgets/TableViewDataSource.h"
#include "platform/widgets/TableViewDelegate.h"
#include "platform/WeakInterface.h"

namespace platform {

class DragScroller;
class ScrollIndicator;

// A scrolling list of rows in sections, asked for its content through a data source and a delegate.
// Only the rows in sight exist as cells; a cell that scrolls away goes to a pool by its reuse identifier
// and comes back from dequeueReusableCellWithIdentifier(), so a long list scrolls like a short one.
// Content coordinates run from the top of the table header view; contentOffset() is the content point at
// the view's top-left corner. Drag with the mouse (anywhere, also over buttons in cells) or use the wheel.
class TableView : public QWidget {
    Q_OBJECT
public:
    enum class Style { Plain, Grouped }; // Plain: section headers stay at the top while their rows scroll
    enum class SeparatorStyle { None, SingleLine };
    enum class ScrollPosition { None, Top, Middle, Bottom };

    explicit TableView(QWidget* parent = nullptr);
    explicit TableView(Style style, QWidget* parent = nullptr);
    ~TableView() override;

    Style tableStyle() const { return m_style; }

    // Null once a tracked (QObject) implementer is gone.
    TableViewDataSource* dataSource() const { return m_dataSource.get(); }
    void setDataSource(TableViewDataSource* dataSource);
    TableViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(TableViewDelegate* delegate);

    // Asks the data source and delegate again: counts and every height now, cells for the rows in sight.
    // Clears the selection.
    void reloadData();
    // A recycled cell with that identifier, prepared for reuse, or nullptr.
    TableViewCell* dequeueReusableCellWithIdentifier(const QString& identifier);

    int numberOfSections();
    int numberOfRowsInSection(int section);
    // The cell of a row in sight, or nullptr.
    TableViewCell* cellForRowAtIndexPath(const IndexPath& indexPath);
    QList<TableViewCell*> visibleCells();
    QList<IndexPath> indexPathsForVisibleRows();
    std::optional<IndexPath> indexPathForCell(const TableViewCell* cell);
    std::optional<IndexPath> indexPathForRowAtPoint(QPoint contentPoint);
    // In content coordinates; empty for a row that does not exist.
    QRect rectForRowAtIndexPath(const IndexPath& indexPath);
    QRect rectForHeaderInSection(int section);
    void scrollToRowAtIndexPath(const IndexPath& indexPath, ScrollPosition position, bool animated = false);

    QPoint contentOffset() const { return QPoint(0, m_offsetY); }
    // Kept within the content (the top when the content is shorter than the view).
    void setContentOffset(QPoint offset, bool animated = false);
    QSize contentSize();

    qreal rowHeight() const { return m_defaultRowHeight; }
    void setRowHeight(qreal height);
    static qreal defaultRowHeight() { return 44; }
    static qreal defaultTitleHeaderHeight() { return 22; }

    // Placed above the first section / below the last, full width, at their own height. The table takes
    // ownership; a replaced view is deleted.
    QWidget* tableHeaderView() const { return m_tableHeaderView; }
    void setTableHeaderView(QWidget* view);
    QWidget* tableFooterView() const { return m_tableFooterView; }
    void setTableFooterView(QWidget* view);

    SeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(SeparatorStyle style);
    QColor separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(const QColor& color);
    QMargins separatorInset() const { return m_separatorInset; }
    void setSeparatorInset(const QMargins& inset);

    // Selecting by code does not call the delegate.
    void selectRowAtIndexPath(const IndexPath& indexPath, bool animated = false,
                              ScrollPosition position = ScrollPosition::None);
    void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated = false);
    std::optional<IndexPath> indexPathForSelectedRow() const { return m_selected; }

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled);
    // With bounces a drag may pull the content past its ends; it springs back on release.
    bool bounces() const { return m_bounces; }
    void setBounces(bool bounces);
    bool showsVerticalScrollIndicator() const { return m_showsIndicator; }
    void setShowsVerticalScrollIndicator(bool shows);
    bool isDragging() const;

    // Test seam: scrolls the row into sight, then selects it as a tap does (the delegate is told).
    // Returns false for a row that does not exist.
    bool tapRowAtIndexPath(const IndexPath& indexPath);

signals:
    // The content offset changed (by a drag, the wheel or code).
    void contentOffsetChanged();
    // A drag lets go, before the content springs back: contentOffset() still shows how far it was pulled.
    void willEndDragging();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Section {
        qreal headerTop = 0; // relative to the end of the table header view
        qreal headerHeight = 0;
        int firstRow = 0; // into m_rowTop / m_rowHeight
        int rowCount = 0;
        qreal footerTop = 0;
        qreal footerHeight = 0;
        qreal end() const { return footerTop + footerHeight; }
    };
    struct SupplementaryView {
        QPointer<QWidget> view; // null when the delegate gave none
    };

    void setUp();
    void setNeedsReload();
    void scheduleLayout();
    TableViewCell* visibleCell(const IndexPath& indexPath) const;
    void takeOwnership(QWidget* view);
    void layoutIfNeeded();
    void rebuild();
    void layoutContent();
    void layoutSupplementary(std::map<int, SupplementaryView>& views, bool header, qreal top, qreal bottom);
    TableViewCell* makeCell(const IndexPath& indexPath);
    void configureCell(TableViewCell* cell, const IndexPath& indexPath);
    void enqueue(TableViewCell* cell);
    void retire(QWidget* widget);
    void purgeRetired();
    void adoptView(QPointer<QWidget>& slot, QWidget* view);

    int tableHeaderHeight() const;
    int tableFooterHeight() const;
    int contentHeight() const;
    int maxOffset() const;
    bool validIndexPath(const IndexPath& indexPath) const;
    int flatIndex(const IndexPath& indexPath) const;
    IndexPath indexPathOfFlat(int flat) const;
    std::optional<IndexPath> rowAtViewPoint(QPoint viewPoint);
    void applyOffset(int y, bool clamp);
    void notifyDidScroll();
    void selectByUser(const IndexPath& indexPath);
    void updateIndicator();
    void dragBegan();
    void dragMoved(QPoint step);
    void dragEnded();
    void clearPressedRow();

    Style m_style = Style::Plain;
    WeakInterface<TableViewDataSource> m_dataSource;
    WeakInterface<TableViewDelegate> m_delegate;

    // Geometry of the last reload.
    std::vector<Section> m_sections;
    std::vector<qreal> m_rowTop; // relative to the end of the table header view
    std::vector<qreal> m_rowHeight;
    qreal m_sectionsHeight = 0;

    std::map<IndexPath, QPointer<TableViewCell>> m_visible;
    QHash<QString, QList<QPointer<TableViewCell>>> m_reusePool;
    QList<QPointer<TableViewCell>> m_dequeued; // handed out during one cellForRowAtIndexPath call
    std::map<int, SupplementaryView> m_headers;
    std::map<int, SupplementaryView> m_footers;
    QList<QPointer<QWidget>> m_retired;
    bool m_purgeScheduled = false;

    QPointer<QWidget> m_tableHeaderView;
    QPointer<QWidget> m_tableFooterView;

    int m_offsetY = 0;
    int m_lastNotifiedOffset = 0;
    qreal m_defaultRowHeight = defaultRowHeight();
    SeparatorStyle m_separatorStyle = SeparatorStyle::SingleLine;
    QColor m_separatorColor = TableViewCell::defaultSeparatorColor();
    QMargins m_separatorInset = TableViewCell::defaultSeparatorInset();
    std::optional<IndexPath> m_selected;
    QColor m_backgroundColor;
    bool m_scrollEnabled = true;
    bool m_bounces = true;
    bool m_showsIndicator = true;

    bool m_needsReload = true;
    bool m_needsLayout = true;
    bool m_inLayout = false;
    bool m_layoutScheduled = false;

    std::optional<IndexPath> m_pressedRow;
    QPoint m_pressGlobal;
    qreal m_dragOffset = 0; // where the pointer would put the content, before springs and limits
    std::unique_ptr<DragScroller> m_scroller;
    ScrollIndicator* m_indicator = nullptr;
};

} // namespace platform
