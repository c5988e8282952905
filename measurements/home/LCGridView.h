/*
 * Declares the grid widget and its delegate interface. LCGridView builds one cell per LCGridData,
 * reports taps through LCGridViewDelegate::touchAction, and acts as its own scroll view's delegate
 * so the page indicator stays in step with swipes.
 */
#pragma once

#include "measurements/home/LCGridData.h"
#include "platform/WeakInterface.h"
#include "platform/widgets/ScrollViewDelegate.h"

#include <QList>
#include <QWidget>

class LCGridElement;
class MyPageControl;
namespace platform {
class ImageView;
class ScrollView;
}

class LCGridViewDelegate {
public:
    virtual ~LCGridViewDelegate() = default;
    // Receives the data item of the cell that was tapped.
    virtual void touchAction(const LCGridData& data) = 0;
};

// A paged grid of equal cells, rows x columns a page, with a page indicator when there is more than one.
class LCGridView : public QWidget, public platform::ScrollViewDelegate {
    Q_OBJECT
public:
    LCGridView(const QRect& frame, const QList<LCGridData>& source, int rows, int columns, bool isPage,
               QWidget* parent = nullptr);

    void setDelegate(LCGridViewDelegate* delegate) { m_delegate.reset(delegate); }
    // Returns the cells in data order. The list is empty when the data was rejected.
    QList<LCGridElement*> elements() const { return m_elementSource; }
    // Null when the data was rejected. pageControl is also null unless the grid is paged and needs
    // more than one page.
    platform::ScrollView* scrollView() const { return m_scrollView; }
    MyPageControl* pageControl() const { return m_pageControl; }

    void scrollViewDidEndDecelerating(platform::ScrollView* scrollView) override;

private:
    void loadUI();
    void setupFrame();
    void placeCells(int first, int last, QSizeF area, double shift);
    void changePage(int page);

    QList<LCGridData> m_dataSource;
    QList<LCGridElement*> m_elementSource;
    // Rows per page and cells per line. Both must be positive for any cells or layout to be made.
    int m_row = 0;
    int m_column = 0;
    bool m_isPage = false;
    platform::ScrollView* m_scrollView = nullptr;
    MyPageControl* m_pageControl = nullptr;
    platform::ImageView* m_backgroundImageView = nullptr;
    platform::WeakInterface<LCGridViewDelegate> m_delegate;
};
