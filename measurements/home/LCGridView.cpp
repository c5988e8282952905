/*
 * Builds a grid of LCGridElement buttons inside a scroll view that sits over a "Sky.jpg"
 * background, with one button for each data item. loadUI creates the views and connects each
 * cell's click to the delegate's touchAction, passing that cell's data. setupFrame chooses the
 * layout. If every line fits, the grid is one screen. Otherwise it becomes horizontal pages with a
 * MyPageControl, or one taller content area that scrolls vertically. placeCells positions a slice
 * of the cells inside an area moved right by a shift. The scroll view and the page control follow
 * each other: a swipe moves the dot, and a dot change scrolls the pager.
 */
#include "measurements/home/LCGridView.h"

#include "core/YMUIUtil.h"
#include "measurements/home/LCGridElement.h"
#include "measurements/home/MyPageControl.h"
#include "platform/AlertView.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

LCGridView::LCGridView(const QRect& frame, const QList<LCGridData>& source, int rows, int columns, bool isPage,
                       QWidget* parent)
    : QWidget(parent), m_dataSource(source), m_row(rows), m_column(columns), m_isPage(isPage) {
    setObjectName(QStringLiteral("personGrid"));
    setGeometry(frame);
    loadUI();
}

void LCGridView::loadUI() {
    m_backgroundImageView = new platform::ImageView(platform::Image::named(QStringLiteral("Sky.jpg")), this);
    m_backgroundImageView->setGeometry(rect());
    // With empty data or a non-positive row or column count, only the background and an alert are
    // made. m_scrollView stays null and setupFrame never runs, so the later divisions by m_column
    // and m_row never see zero.
    if (m_dataSource.isEmpty() || m_row <= 0 || m_column <= 0) {
        auto* alert = new platform::AlertView(QStringLiteral("sorry"), QStringLiteral("the data for the grid is wrong！"),
                                              QStringLiteral("OK"));
        alert->show();
        return;
    }
    m_scrollView = new platform::ScrollView(this);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setDelegate(this);
    for (const LCGridData& data : std::as_const(m_dataSource)) {
        auto* element = new LCGridElement(data, m_scrollView->contentView());
        // The lambda holds its own copy of the item, so a tap reports that item. The delegate is
        // checked on every tap because it may be unset.
        connect(element, &QAbstractButton::clicked, this, [this, data] {
            if (m_delegate)
                m_delegate->touchAction(data);
        });
        m_elementSource.append(element);
    }
    setupFrame();
}

void LCGridView::setupFrame() {
    // Both fill the grid; on the home screen the grid's own top leaves 20 points above them.
    m_scrollView->setGeometry(rect());
    m_backgroundImageView->setGeometry(rect());
    const int n = int(m_elementSource.size());
    // Ceiling division, so a partly filled last line still counts: 7 items in 2 columns give 4
    // lines.
    const int lines = (n + m_column - 1) / m_column;
    const QSizeF size = this->size();
    if (lines <= m_row) {
        m_scrollView->setContentSize(size.toSize());
        placeCells(0, n, size, 0);
        return;
    }
    // With 3 rows per page, 4 lines need 2 pages.
    const int pages = (lines + m_row - 1) / m_row;
    if (m_isPage) {
        m_scrollView->setPagingEnabled(true);
        m_scrollView->setContentSize(QSize(pages * width(), height()));
        if (!m_pageControl) {
            m_pageControl = new MyPageControl(this);
            m_pageControl->setObjectName(QStringLiteral("gridPageControl"));
            connect(m_pageControl, &platform::PageControl::valueChanged, this, &LCGridView::changePage);
        }
        // The indicator is a 20-point strip along the bottom. Each page's cells are laid out in
        // the height minus 20 so they stay above it.
        m_pageControl->setGeometry(0, m_scrollView->height() - 20, width(), 20);
        m_pageControl->setNumberOfPages(pages);
        m_pageControl->setCurrentPage(0);
        m_pageControl->raise();
        const int perPage = m_row * m_column;
        // Page p takes items from p*perPage up to the next page's start, clipped to n, and is
        // moved right by p page widths. With 7 items and 6 per page, page 1 holds only item 6.
        for (int p = 0; p < pages; ++p)
            placeCells(p * perPage, std::min(n, (p + 1) * perPage), QSizeF(size.width(), size.height() - 20),
                       p * size.width());
    } else {
        // In the unpaged case all items go into one area. Lines beyond m_row continue downward at
        // the same pitch into the taller content.
        m_scrollView->setContentSize(QSize(width(), pages * height()));
        placeCells(0, n, size, 0);
    }
}

void LCGridView::placeCells(int first, int last, QSizeF area, double shift) {
    const float wr = float(area.width());
    const float hr = float(area.height());
    // The gap is 5% of the smaller cell slot. For a 320x400 area with 2 columns and 3 rows: m =
    // min(160, 133.3) = 133.3, gap ≈ 6.67, cw = (320 - 3*6.67)/2 ≈ 150, and ch = (400 - 4*6.67)/3
    // ≈ 124.4.
    const float m = std::min(wr / m_column, hr / m_row);
    const float gap = 0.05f * m;
    const float cw = (wr - (m_column + 1) * gap) / m_column;
    const float ch = (hr - (m_row + 1) * gap) / m_row;
    for (int k = first; k < last; ++k) {
        // The index is counted from first, so every page starts again at its top-left cell.
        const int index = k - first;
        const int line = index / m_column;
        const int column = index % m_column;
        const float cx = gap + cw / 2 + (cw + gap) * column + float(shift);
        const float cy = gap + ch / 2 + (gap + ch) * line;
        m_elementSource[k]->setGeometry(QRectF(cx - cw / 2, cy - ch / 2, cw, ch).toRect());
    }
}

void LCGridView::scrollViewDidEndDecelerating(platform::ScrollView* scrollView) {
    if (m_pageControl && width() > 0)
        m_pageControl->setCurrentPage(scrollView->contentOffset().x() / width());
}

// Does the reverse of scrollViewDidEndDecelerating: page p scrolls to a horizontal offset of p
// widths.
void LCGridView::changePage(int page) { m_scrollView->setContentOffset(QPoint(page * width(), 0), true); }
