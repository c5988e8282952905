/*
 * Implements a scrolling container whose content widget is moved by the negative of the offset.
 * Drags arrive from a DragScroller through its hooks as dragBegan, dragMoved and dragEnded.
 * dragMoved tracks an unclamped m_dragOffset and shows it through rubberBand, and dragEnded
 * settles the offset back into range or onto a page. Every offset change goes through applyOffset,
 * which re-lays the content, updates the indicators and tells the delegate. Because delegate calls
 * may destroy the view, callers that keep working afterwards guard themselves with QPointer. The
 * wheel and the dragBy seam reuse the same path.
 */
#include "platform/widgets/ScrollView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "platform/widgets/DragScroller.h"
#include "platform/widgets/ScrollIndicator.h"

namespace platform {

namespace {

// Past an end the content follows the pointer at half speed, at most half a view away.
qreal rubberBand(qreal raw, int max, int viewLength) {
    // With max 400 and a view of 300: raw -100 shows -50, raw -400 shows -150 (the limit), and raw
    // 500 shows 450.
    const qreal limit = viewLength / 2.0;
    if (raw < 0)
        return std::max(raw / 2, -limit);
    if (raw > max)
        return max + std::min((raw - max) / 2, limit);
    return raw;
}

// The page a released drag comes to rest on: the nearest, but a quarter page of travel turns at least one.
int snapToPage(int position, int start, int page, int max) {
    // With page 300 and start 0, a release at 100 rounds to page 0, but 100 × 4 ≥ 300, so it turns
    // to page 1; a release at 60 stays on page 0.
    const int startPage = int(std::lround(double(start) / page));
    int target = int(std::lround(double(position) / page));
    const int travel = position - start;
    if (target == startPage && std::abs(travel) * 4 >= page)
        target += travel > 0 ? 1 : -1;
    // The last page is the one that contains max, rounding up; the final min keeps a partial last
    // page from going past max.
    const int lastPage = (max + page - 1) / page;
    target = std::clamp(target, 0, lastPage);
    return std::min(target * page, max);
}

} // namespace

ScrollView::ScrollView(QWidget* parent) : QWidget(parent) {
    m_contentView = new QWidget(this);
    m_contentView->setObjectName(QStringLiteral("ScrollViewContent"));
    m_horizontalIndicator = new ScrollIndicator(Qt::Horizontal, this);
    m_verticalIndicator = new ScrollIndicator(Qt::Vertical, this);

    DragScroller::Hooks hooks;
    // A drag is wanted on its dominant axis only, and a tie counts as horizontal.
    hooks.wantsDrag = [this](QPoint travel) {
        if (!m_scrollEnabled)
            return false;
        const bool horizontal = std::abs(travel.x()) >= std::abs(travel.y());
        return horizontal ? canScrollHorizontally() : canScrollVertically();
    };
    hooks.began = [this] { dragBegan(); };
    hooks.moved = [this](QPoint step) { dragMoved(step); };
    hooks.ended = [this] { dragEnded(); };
    // The scroller is created after the hooks capture this, and it registers itself on the view.
    m_scroller = std::make_unique<DragScroller>(this, std::move(hooks));
    layoutContent();
}

ScrollView::~ScrollView() {
    m_delegate.reset(nullptr);
    // The scroller goes before the rest of the view is torn down, which removes its application
    // event filter.
    m_scroller.reset();
}

QPoint ScrollView::maxOffset() const {
    return QPoint(std::max(0, m_contentSize.width() - width()),
                  std::max(0, m_contentSize.height() - height()));
}

bool ScrollView::canScrollHorizontally() const {
    // With bounces and always-bounce both on, an axis scrolls even when the content fits, moving
    // only within the rubber band.
    return m_contentSize.width() > width() || (m_bounces && m_alwaysBounceHorizontal);
}

bool ScrollView::canScrollVertically() const {
    return m_contentSize.height() > height() || (m_bounces && m_alwaysBounceVertical);
}

void ScrollView::setContentSize(QSize size) {
    // Negative sizes become zero.
    m_contentSize = size.expandedTo(QSize(0, 0));
    layoutContent();
    // During a drag, an out-of-range offset is left alone so the rubber band does not snap
    // mid-gesture; settle clamps it at the end.
    if (!isDragging())
        setContentOffset(m_offset);
}

void ScrollView::setContentOffset(QPoint offset, bool) {
    const QPoint max = maxOffset();
    // Clamped into 0 .. maxOffset on both axes, then applied.
    applyOffset(QPoint(std::clamp(offset.x(), 0, max.x()), std::clamp(offset.y(), 0, max.y())));
}

void ScrollView::applyOffset(QPoint offset) {
    // An unchanged offset returns early, so no delegate call fires for it.
    if (offset == m_offset)
        return;
    m_offset = offset;
    layoutContent();
    updateIndicators();
    if (ScrollViewDelegate* d = m_delegate.get())
        d->scrollViewDidScroll(this);
}

void ScrollView::layoutContent() {
    // The content widget is at least the view's size, so small content still fills the view.
    m_contentView->setGeometry(-m_offset.x(), -m_offset.y(), std::max(m_contentSize.width(), width()),
                               std::max(m_contentSize.height(), height()));
}

void ScrollView::setBounces(bool bounces) {
    m_bounces = bounces;
    if (!bounces && !isDragging())
        setContentOffset(m_offset);
}

void ScrollView::setShowsHorizontalScrollIndicator(bool shows) {
    m_showsHorizontalIndicator = shows;
    updateIndicators();
}

void ScrollView::setShowsVerticalScrollIndicator(bool shows) {
    m_showsVerticalIndicator = shows;
    updateIndicators();
}

void ScrollView::setBackgroundColor(const QColor& color) {
    m_backgroundColor = color;
    update();
}

bool ScrollView::isDragging() const {
    // Also true during dragBy, which moves the view without the scroller.
    return m_seamDragging || (m_scroller && m_scroller->isDragging());
}

void ScrollView::updateIndicators() {
    const bool dragging = isDragging();
    // Each bar shows only while dragging and only when the content overflows that axis; otherwise
    // place returns false and the bar is hidden.
    const bool horizontal = dragging && m_showsHorizontalIndicator &&
                            m_horizontalIndicator->place(size(), m_contentSize.width(), m_offset.x());
    const bool vertical = dragging && m_showsVerticalIndicator &&
                          m_verticalIndicator->place(size(), m_contentSize.height(), m_offset.y());
    m_horizontalIndicator->setVisible(horizontal);
    m_verticalIndicator->setVisible(vertical);
}

void ScrollView::dragBegan() {
    m_dragStart = m_offset;
    // m_dragOffset is the raw, unbanded position; m_dragStart is kept so settle can page from it.
    m_dragOffset = m_offset;
    updateIndicators();
}

void ScrollView::dragMoved(QPoint step) {
    const QPoint max = maxOffset();
    QPointF shown = m_offset;
    if (canScrollHorizontally()) {
        // The pointer moving 20 points right lowers the offset by 20, revealing content to the
        // left.
        m_dragOffset.rx() -= step.x();
        // Without bounces the raw position is clamped, so the band never shows.
        if (!m_bounces)
            m_dragOffset.setX(std::clamp<qreal>(m_dragOffset.x(), 0, max.x()));
        shown.setX(rubberBand(m_dragOffset.x(), max.x(), width()));
    }
    if (canScrollVertically()) {
        m_dragOffset.ry() -= step.y();
        if (!m_bounces)
            m_dragOffset.setY(std::clamp<qreal>(m_dragOffset.y(), 0, max.y()));
        shown.setY(rubberBand(m_dragOffset.y(), max.y(), height()));
    }
    // Rounded to whole points for the content's geometry.
    applyOffset(shown.toPoint());
}

void ScrollView::dragEnded() {
    // settle can lead the delegate to destroy the view; the guard stops any use of a dead object.
    QPointer<ScrollView> self(this);
    settle();
    if (!self)
        return;
    if (ScrollViewDelegate* d = m_delegate.get())
        d->scrollViewDidEndDragging(this);
}

void ScrollView::settle() {
    const QPoint max = maxOffset();
    QPoint target(std::clamp(m_offset.x(), 0, max.x()), std::clamp(m_offset.y(), 0, max.y()));
    // Paging snaps each scrollable axis relative to where the drag started.
    if (m_paging) {
        if (width() > 0 && canScrollHorizontally())
            target.setX(snapToPage(m_offset.x(), m_dragStart.x(), width(), max.x()));
        if (height() > 0 && canScrollVertically())
            target.setY(snapToPage(m_offset.y(), m_dragStart.y(), height(), max.y()));
    }
    const bool moves = target != m_offset;
    QPointer<ScrollView> self(this);
    applyOffset(target);
    if (!self)
        return;
    updateIndicators();
    // With paging, the end of deceleration is always reported, even on the same page; without
    // paging, only a move back into range reports it.
    if (m_paging || moves) {
        if (ScrollViewDelegate* d = m_delegate.get())
            d->scrollViewDidEndDecelerating(this);
    }
}

void ScrollView::dragBy(QPoint travel) {
    if (!m_scrollEnabled)
        return;
    QPointer<ScrollView> self(this);
    m_seamDragging = true;
    dragBegan();
    // In small steps, as a pointer moves.
    const int steps = std::max(1, (travel.manhattanLength() + 9) / 10);
    QPoint done;
    for (int i = 1; i <= steps && self; ++i) {
        // Cumulative positions make the steps add up to the full travel despite integer division.
        const QPoint now = travel * i / steps;
        dragMoved(now - done);
        done = now;
    }
    if (!self)
        return;
    m_seamDragging = false;
    dragEnded();
}

void ScrollView::swipeToPage(int page) {
    if (width() <= 0)
        return;
    // From offset 0 to page 2 at width 300 the travel is -600, a drag to the left.
    dragBy(QPoint(m_offset.x() - page * width(), 0));
}

void ScrollView::resizeEvent(QResizeEvent*) {
    layoutContent();
    // As in setContentSize, an offset is clamped only outside a drag.
    if (!isDragging())
        setContentOffset(m_offset);
}

void ScrollView::paintEvent(QPaintEvent*) {
    // A fully transparent background paints nothing.
    if (m_backgroundColor.alpha() == 0)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_backgroundColor);
}

void ScrollView::mousePressEvent(QMouseEvent* event) {
    // Accepting left presses keeps them from propagating past the view.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void ScrollView::mouseReleaseEvent(QMouseEvent* event) {
    event->setAccepted(event->button() == Qt::LeftButton);
}

void ScrollView::wheelEvent(QWheelEvent* event) {
    if (!m_scrollEnabled) {
        event->ignore();
        return;
    }
    const QPoint before = m_offset;
    const QPoint max = maxOffset();
    if (m_paging) {
        const QPoint angle = event->angleDelta();
        // The angle accumulates across events until it reaches a full 120-unit notch, so
        // fine-grained wheels still turn whole pages; the horizontal angle counts only when there
        // is no vertical one.
        m_wheelPageAngle += angle.y() != 0 ? angle.y() : angle.x();
        if (std::abs(m_wheelPageAngle) >= 120) {
            // A forward wheel (positive) goes to the previous page.
            const int direction = m_wheelPageAngle > 0 ? -1 : 1;
            m_wheelPageAngle = 0;
            QPoint target = m_offset;
            // Only one axis pages per notch, with horizontal checked first.
            if (canScrollHorizontally() && width() > 0)
                target.setX(std::clamp(
                    (int(std::lround(double(m_offset.x()) / width())) + direction) * width(), 0, max.x()));
            else if (canScrollVertically() && height() > 0)
                target.setY(std::clamp(
                    (int(std::lround(double(m_offset.y()) / height())) + direction) * height(), 0, max.y()));
            if (target != m_offset) {
                QPointer<ScrollView> self(this);
                // Setting m_dragStart to the target makes settle's snap treat it as the starting
                // page, so it does not turn a further page.
                m_dragStart = target;
                applyOffset(target);
                if (self)
                    settle();
                if (!self)
                    return;
            }
        }
        event->accept();
        return;
    }
    // Pixel deltas are used as they are; angle deltas are halved, so one 120-unit notch scrolls 60
    // points.
    QPoint delta = !event->pixelDelta().isNull() ? event->pixelDelta() : event->angleDelta() / 2;
    // A view that cannot scroll vertically turns a vertical wheel into horizontal scrolling.
    if (!canScrollVertically() && delta.x() == 0)
        delta.setX(delta.y());
    setContentOffset(m_offset - delta);
    // Accepted only if the offset moved, so a wheel at an end passes on to the parent.
    event->setAccepted(m_offset != before);
}

} // namespace platform
