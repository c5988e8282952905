#pragma once

#include <QColor>
#include <QPointF>
#include <QSize>
#include <QWidget>

#include <memory>

#include "platform/widgets/ScrollViewDelegate.h"
#include "platform/WeakInterface.h"

namespace platform {

class DragScroller;
class ScrollIndicator;

// A view onto a larger content area. Add subviews to contentView() at content coordinates; contentSize()
// says how far the content reaches, contentOffset() which content point sits at the view's top-left
// corner. Drag with the mouse (also over buttons inside) or use the wheel. With paging, a released drag
// comes to rest on whole pages of the view's size; a drag of a quarter page or more turns at least one
// page. Movements are instant.
class ScrollView : public QWidget {
    Q_OBJECT
public:
    explicit ScrollView(QWidget* parent = nullptr);
    ~ScrollView() override;

    QWidget* contentView() const { return m_contentView; }

    QSize contentSize() const { return m_contentSize; }
    void setContentSize(QSize size);
    QPoint contentOffset() const { return m_offset; }
    // Kept within the content; a change is reported to the delegate's scrollViewDidScroll.
    void setContentOffset(QPoint offset, bool animated = false);

    ScrollViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(ScrollViewDelegate* delegate) { m_delegate.reset(delegate); }

    bool isPagingEnabled() const { return m_paging; }
    void setPagingEnabled(bool enabled) { m_paging = enabled; }
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled) { m_scrollEnabled = enabled; }
    // With bounces a drag may pull the content past its ends (it springs back on release); without, the
    // content stops at its ends.
    bool bounces() const { return m_bounces; }
    void setBounces(bool bounces);
    // Let a drag pull the content along that axis even when it fits the view (with bounces).
    bool alwaysBounceVertical() const { return m_alwaysBounceVertical; }
    void setAlwaysBounceVertical(bool always) { m_alwaysBounceVertical = always; }
    bool alwaysBounceHorizontal() const { return m_alwaysBounceHorizontal; }
    void setAlwaysBounceHorizontal(bool always) { m_alwaysBounceHorizontal = always; }
    // The indicators show while the view is dragged.
    bool showsHorizontalScrollIndicator() const { return m_showsHorizontalIndicator; }
    void setShowsHorizontalScrollIndicator(bool shows);
    bool showsVerticalScrollIndicator() const { return m_showsVerticalIndicator; }
    void setShowsVerticalScrollIndicator(bool shows);

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);

    bool isDragging() const;

    // Test seams acting like a person: press, move the pointer by `travel` (content moves with it), release.
    void dragBy(QPoint travel);
    // A horizontal drag from the current offset to the given page, then release.
    void swipeToPage(int page);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QPoint maxOffset() const;
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;
    void applyOffset(QPoint offset);
    void layoutContent();
    void updateIndicators();
    void dragBegan();
    void dragMoved(QPoint step);
    void dragEnded();
    void settle(); // comes to rest after a drag or a wheel page turn, then tells the delegate

    QWidget* m_contentView = nullptr;
    QSize m_contentSize;
    QPoint m_offset;
    WeakInterface<ScrollViewDelegate> m_delegate;
    bool m_paging = false;
    bool m_scrollEnabled = true;
    bool m_bounces = true;
    bool m_alwaysBounceVertical = false;
    bool m_alwaysBounceHorizontal = false;
    bool m_showsHorizontalIndicator = true;
    bool m_showsVerticalIndicator = true;
    QColor m_backgroundColor = Qt::transparent;

    std::unique_ptr<DragScroller> m_scroller;
    bool m_seamDragging = false;
    QPointF m_dragOffset; // where the pointer would put the content, before springs and limits
    QPoint m_dragStart;
    int m_wheelPageAngle = 0;
    ScrollIndicator* m_horizontalIndicator = nullptr;
    ScrollIndicator* m_verticalIndicator = nullptr;
};

} // namespace platform
