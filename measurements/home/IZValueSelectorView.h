#pragma once

#include "platform/WeakInterface.h"
#include "platform/widgets/ScrollViewDelegate.h"

#include <QRect>
#include <QWidget>

class QPainter;
class IZValueSelectorView;
namespace platform {
class ScrollView;
}

class IZValueSelectorViewDataSource {
public:
    virtual ~IZValueSelectorViewDataSource() = default;
    virtual int numberOfRowsInSelector(IZValueSelectorView* selector) = 0;
    virtual int rowWidthInSelector(IZValueSelectorView* selector) = 0;
    // In the selector's coordinates; asked once, at the first layout.
    virtual QRect rectForSelectionInSelector(IZValueSelectorView* selector) = 0;
    // Draws row index into rect (one row wide, as tall as the selector).
    virtual void paintRow(IZValueSelectorView* selector, int index, QPainter& painter, const QRectF& rect) = 0;
};

class IZValueSelectorViewDelegate {
public:
    virtual ~IZValueSelectorViewDelegate() = default;
    virtual void selectorDidSelectRowAtIndex(IZValueSelectorView* selector, int index) = 0;
};

// Equal rows side by side in a row that scrolls sideways; a fixed selection rectangle picks one: a tap on
// a row, or a drag coming to rest, pulls the row most inside the rectangle into it and reports it. Only the
// rows in sight are drawn, so thousands of rows cost no more than ten.
class IZValueSelectorView : public QWidget, public platform::ScrollViewDelegate {
    Q_OBJECT
public:
    explicit IZValueSelectorView(QWidget* parent = nullptr);

    void setDataSource(IZValueSelectorViewDataSource* dataSource) { m_dataSource.reset(dataSource); }
    void setDelegate(IZValueSelectorViewDelegate* delegate) { m_delegate.reset(delegate); }

    // Scrolls towards the end, so the latest rows are in sight, and redraws every row.
    void reloadData();
    // Redraws every row where the row stands.
    void reloadBGData();
    // Pulls the row most inside the selection rectangle into it and reports it.
    void scrollToTheSelectedCell();
    // Pulls row index into the selection rectangle and reports it.
    void selectRow(int index);

    QRect selectionRect() const { return m_selectionRect; }
    // Where a row stands now, in the selector's coordinates.
    QRectF rowRect(int index) const;
    int contentOffset() const;
    platform::ScrollView* scrollView() const { return m_scroll; }

    void scrollViewDidEndDragging(platform::ScrollView* scrollView) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class IZValueSelectorRows;
    void createContentTableView();
    void ensureCreated();
    void updateContentSize();
    int rowCount() const;
    int rowWidth() const;
    // The offset that puts row index exactly into the selection rectangle.
    int offsetForRow(int index) const;

    platform::ScrollView* m_scroll = nullptr;
    QWidget* m_rows = nullptr;
    QRect m_selectionRect;
    bool m_created = false;
    platform::WeakInterface<IZValueSelectorViewDataSource> m_dataSource;
    platform::WeakInterface<IZValueSelectorViewDelegate> m_delegate;
};
