/*
 * Implements the sideways selector. The first resize or reload builds a scroll view over the whole
 * selector, holding a rows widget as wide as every row plus leading and trailing room. In content,
 * row i starts at the selection rectangle's x plus i row widths, so scrolling by i row widths
 * lines row i up with the rectangle. Taps and finished drags both end in selectRow, which scrolls
 * and then tells the delegate.
 */
#include "measurements/home/IZValueSelectorView.h"

#include "platform/widgets/ScrollView.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

// The drawn rows, as wide as the content: paints only the rows that cross the exposed part.
class IZValueSelectorRows : public QWidget {
public:
    IZValueSelectorRows(IZValueSelectorView* selector, QWidget* parent) : QWidget(parent), m_selector(selector) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        IZValueSelectorViewDataSource* source = m_selector->m_dataSource.get();
        const int width = m_selector->rowWidth();
        const int count = m_selector->rowCount();
        if (!source || width <= 0 || count <= 0)
            return;
        const int lead = m_selector->m_selectionRect.x();
        const QRect exposed = event->rect();
        // One extra row on each side covers rows cut by the exposed edges and the truncating
        // division: lead 100, width 50, exposed 300 to 450 paints rows 3 to 8.
        const int first = std::clamp((exposed.left() - lead) / width - 1, 0, count - 1);
        const int last = std::clamp((exposed.right() - lead) / width + 1, 0, count - 1);
        QPainter painter(this);
        for (int i = first; i <= last; ++i) {
            painter.save();
            source->paintRow(m_selector, i, painter, QRectF(lead + i * width, 0, width, height()));
            painter.restore();
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // A release that ends a drag arrives far outside; inside it is a tap.
        if (!rect().contains(event->position().toPoint()))
            return;
        const int width = m_selector->rowWidth();
        if (width <= 0)
            return;
        const double x = event->position().x() - m_selector->m_selectionRect.x();
        // Checked before dividing, since int() truncates towards zero: a tap 10 px left of the
        // first row would otherwise pick row 0.
        const int index = x < 0 ? -1 : int(x / width);
        if (index >= 0 && index < m_selector->rowCount())
            m_selector->selectRow(index);
    }
    // Accepting the press makes Qt send the matching release to this widget.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }

private:
    IZValueSelectorView* m_selector;
};

IZValueSelectorView::IZValueSelectorView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void IZValueSelectorView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Built at the first resize, so the selection rectangle is read once the selector has its
    // size.
    if (!m_created)
        createContentTableView();
    m_scroll->setGeometry(rect());
    updateContentSize();
}

void IZValueSelectorView::ensureCreated() {
    if (m_created)
        return;
    createContentTableView();
    m_scroll->setGeometry(rect());
}

void IZValueSelectorView::createContentTableView() {
    m_created = true;
    // With no data source yet, the rectangle stays empty and the rows start at x 0.
    if (m_dataSource)
        m_selectionRect = m_dataSource->rectForSelectionInSelector(this);
    m_scroll = new platform::ScrollView(this);
    m_scroll->setObjectName(QStringLiteral("selectorScroll"));
    m_scroll->setShowsHorizontalScrollIndicator(false);
    m_scroll->setShowsVerticalScrollIndicator(false);
    m_scroll->setDelegate(this);
    m_rows = new IZValueSelectorRows(this, m_scroll->contentView());
    m_rows->setObjectName(QStringLiteral("selectorRows"));
    m_scroll->show();
}

// With no data source the count is zero, and a negative answer is raised to zero.
int IZValueSelectorView::rowCount() const { return m_dataSource ? std::max(0, m_dataSource.get()->numberOfRowsInSelector(const_cast<IZValueSelectorView*>(this))) : 0; }

int IZValueSelectorView::rowWidth() const { return m_dataSource ? std::max(0, m_dataSource.get()->rowWidthInSelector(const_cast<IZValueSelectorView*>(this))) : 0; }

void IZValueSelectorView::updateContentSize() {
    if (!m_scroll)
        return;
    // Leading and trailing room let the first and the last row reach the selection rectangle.
    const int trailing = std::max(0, width() - m_selectionRect.x() - m_selectionRect.width());
    // Example: selector 400 wide, rectangle at x 150 and 50 wide, ten rows of 50. Trailing is 200
    // and the content is 850, so the largest offset, 450, is exactly row 9's.
    const int contentWidth = m_selectionRect.x() + rowCount() * rowWidth() + trailing;
    m_scroll->setContentSize(QSize(std::max(contentWidth, width()), height()));
    m_rows->setGeometry(0, 0, std::max(contentWidth, width()), height());
    m_rows->update();
}

int IZValueSelectorView::contentOffset() const { return m_scroll ? m_scroll->contentOffset().x() : 0; }

int IZValueSelectorView::offsetForRow(int index) const { return index * rowWidth(); }

QRectF IZValueSelectorView::rowRect(int index) const {
    const int w = rowWidth();
    return QRectF(m_selectionRect.x() + index * w - contentOffset(), 0, w, height());
}

void IZValueSelectorView::reloadData() {
    ensureCreated();
    updateContentSize();
    // Four rows short of the end, as the phone's list shows it: the latest rows in sight.
    m_scroll->setContentOffset(QPoint(offsetForRow(rowCount() - 4) + m_selectionRect.x(), 0));
}

void IZValueSelectorView::reloadBGData() {
    ensureCreated();
    updateContentSize();
}

void IZValueSelectorView::scrollViewDidEndDragging(platform::ScrollView*) { scrollToTheSelectedCell(); }

void IZValueSelectorView::scrollToTheSelectedCell() {
    const int w = rowWidth();
    const int count = rowCount();
    if (w <= 0 || count <= 0)
        return;
    double bestOverlap = 0;
    int best = -1;
    for (int i = 0; i < count; ++i) {
        const QRectF row = rowRect(i);
        // Rows run left to right, so once one starts past the rectangle's right edge, no later row
        // can overlap. QRect::right() is one short of x plus width, hence the + 1.
        if (row.left() > m_selectionRect.right() + 1)
            break;
        const double overlap = std::min(row.right(), double(m_selectionRect.x() + m_selectionRect.width())) -
                               std::max(row.left(), double(m_selectionRect.x()));
        // With the rectangle spanning 150 to 200, a row at 130 to 180 overlaps by 30 and beats the
        // next row, at 180 to 230, which overlaps by 20. On equal overlaps, >= hands the choice to
        // the later row. If nothing overlaps, nothing moves.
        if (overlap > 0 && overlap >= bestOverlap) {
            bestOverlap = overlap;
            best = i;
        }
    }
    if (best >= 0)
        selectRow(best);
}

void IZValueSelectorView::selectRow(int index) {
    ensureCreated();
    // Nothing checks the range here; the tap and snap paths check it first. The delegate is told
    // after the scroll, even for the row already selected.
    m_scroll->setContentOffset(QPoint(offsetForRow(index), 0));
    if (m_delegate)
        m_delegate->selectorDidSelectRowAtIndex(this, index);
}
