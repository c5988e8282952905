/*
 * Declares the paging first-run guide view and its delegate. The delegate hears of page changes
 * once scrolling settles, and of the end, with type 1, when the enter button is pressed.
 */
#pragma once

#include "platform/WeakInterface.h"
#include "platform/widgets/ScrollView.h"

#include <QList>
#include <QWidget>

class MYBlurIntroductionView;
class MYIntroductionPanel;
namespace platform {
class PageControl;
}

// Both callbacks default to doing nothing, so an implementer overrides only the ones it needs.
class MYIntroductionDelegate {
public:
    virtual ~MYIntroductionDelegate() = default;
    // type 1: ended with the enter button
    virtual void introductionDidFinishWithType(MYBlurIntroductionView*, int type) {}
    virtual void introductionDidChangeToPanel(MYBlurIntroductionView*, MYIntroductionPanel*, qint64 index) {}
};

// The guide's pages side by side in a paging scroll view, with a page control that only shows the page.
class MYBlurIntroductionView : public QWidget, public platform::ScrollViewDelegate {
    Q_OBJECT
public:
    explicit MYBlurIntroductionView(const QRect& frame, QWidget* parent = nullptr);

    void buildIntroductionWithPanels(const QList<MYIntroductionPanel*>* panels);
    // The view calls through m_delegate only after get() returns non-null.
    void setDelegate(MYIntroductionDelegate* delegate) { m_delegate.reset(delegate); }
    void didPressSkipButton();
    void skipIntroduction();
    void hideWithFadeOutDuration(int milliseconds);

    QList<MYIntroductionPanel*> Panels() const { return m_panels; }
    // Changes only when a scroll settles, not while dragging.
    qint64 CurrentPanelIndex() const { return m_current; }
    qint64 LastPanelIndex() const { return m_last; }
    platform::ScrollView* MasterScrollView() const { return m_scroll; }
    platform::PageControl* PageControl() const { return m_pageControl; }

    void scrollViewDidEndDecelerating(platform::ScrollView* scrollView) override;

private:
    // A copy of the list passed to buildIntroductionWithPanels.
    QList<MYIntroductionPanel*> m_panels;
    platform::WeakInterface<MYIntroductionDelegate> m_delegate;
    platform::ScrollView* m_scroll;
    platform::PageControl* m_pageControl;
    qint64 m_current = 0;
    qint64 m_last = 0;
};
