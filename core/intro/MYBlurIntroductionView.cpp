/*
 * Lays out guide pages side by side inside a paging scroll view and tracks the page shown. When
 * scrolling settles, it updates the page control and tells the delegate of a new page. The last
 * page's enter button tells the delegate the guide ended and then fades the view out. Until
 * buildIntroductionWithPanels runs with panels, the scroll view stays empty.
 */
#include "core/intro/MYBlurIntroductionView.h"

#include "core/intro/MYIntroductionPanel.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Screen.h"
#include "platform/widgets/PageControl.h"

#include <QDebug>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>

MYBlurIntroductionView::MYBlurIntroductionView(const QRect& frame, QWidget* parent) : QWidget(parent) {
    setGeometry(frame);
    m_scroll = new platform::ScrollView(this);
    m_scroll->setObjectName(QStringLiteral("introductionScrollView"));
    m_scroll->setGeometry(0, 0, frame.width(), frame.height());
    m_scroll->setPagingEnabled(true);
    m_scroll->setShowsHorizontalScrollIndicator(false);
    m_scroll->setShowsVerticalScrollIndicator(false);
    m_scroll->setBounces(false);
    m_scroll->setDelegate(this);
    m_pageControl = new platform::PageControl(this);
    m_pageControl->setObjectName(QStringLiteral("introductionPageControl"));
    // The control is 148 wide, centred, and 30 above the bottom; on a view 320 wide it starts at x
    // 86.
    m_pageControl->setGeometry((frame.width() - 148) / 2, frame.height() - 30, 148, 25);
    m_pageControl->setCurrentPage(0);
    // Taps on the dots do nothing; the control only reflects scrolling.
    m_pageControl->setUserInteractionEnabled(false);
}

void MYBlurIntroductionView::buildIntroductionWithPanels(const QList<MYIntroductionPanel*>* panels) {
    if (!panels) {
        qWarning("You must pass in panels for the introduction view to have content. The panels object was nil.");
        return;
    }
    if (panels->isEmpty()) {
        qWarning("You must pass in panels for the introduction view to have content. 0 panels were found");
        return;
    }
    m_panels = *panels;
    m_pageControl->setNumberOfPages(int(m_panels.size()));
    int x = 0;
    for (MYIntroductionPanel* panel : m_panels) {
        // Reparenting moves each panel into the scrollable content, where it sits at the next
        // multiple of the view width.
        panel->setParent(m_scroll->contentView());
        panel->setGeometry(x, 0, width(), height());
        panel->show();
        x += panel->width();
    }
    platform::Button* enter = m_panels.last()->clickBtn();
    const int screenW = platform::Screen::bounds().width();
    // A screen 480 high puts the button 80 above the bottom; any other height puts it 120 above.
    const int fromBottom = platform::Screen::bounds().height() == 480 ? 80 : 120;
    enter->setGeometry((screenW - 125) / 2, height() - fromBottom, 125, 36);
    enter->setBackgroundImage(platform::Image::named(QStringLiteral("introductionBtn"), QSize(125, 36)));
    enter->setBackgroundImage(platform::Image::named(QStringLiteral("introductionBtn_pre"), QSize(125, 36)),
                              platform::Button::Highlighted);
    connect(enter, &platform::Button::clicked, this, &MYBlurIntroductionView::didPressSkipButton);
    enter->show();
    // Five panels on a view 320 wide give content 1600 wide, one page per panel.
    m_scroll->setContentSize(QSize(x, height()));
    m_pageControl->raise();
}

void MYBlurIntroductionView::scrollViewDidEndDecelerating(platform::ScrollView* scrollView) {
    const int pageWidth = scrollView->width();
    if (pageWidth <= 0)
        return;
    const qint64 previous = m_current;
    // The quotient is cut down to a whole page: offset 640 on a view 320 wide is page 2.
    m_current = scrollView->contentOffset().x() / pageWidth;
    // m_last keeps the page the control showed before this update.
    m_last = m_pageControl->currentPage();
    m_pageControl->setCurrentPage(int(m_current));
    // Only a real change to a page within range reaches the delegate.
    if (m_current != previous && m_current >= 0 && m_current < m_panels.size())
        if (MYIntroductionDelegate* d = m_delegate.get())
            d->introductionDidChangeToPanel(this, m_panels.at(int(m_current)), m_current);
}

void MYBlurIntroductionView::didPressSkipButton() { skipIntroduction(); }

void MYBlurIntroductionView::skipIntroduction() {
    if (MYIntroductionDelegate* d = m_delegate.get())
        d->introductionDidFinishWithType(this, 1);
    hideWithFadeOutDuration(300);
}

void MYBlurIntroductionView::hideWithFadeOutDuration(int milliseconds) {
    auto* effect = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(effect);
    auto* fade = new QPropertyAnimation(effect, "opacity", this);
    fade->setDuration(milliseconds);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}
