/*
 * Places the banner at its frame and stores the auto-play flag and the delegate in a
 * WeakInterface. setupViews adds nothing, so scrollView stays null.
 */
#include "content/banner/MDVNewsBanner.h"

#include "platform/widgets/ScrollView.h"

MDVNewsBanner::MDVNewsBanner(const QRect& frame, MDVNewsBannerDelegate* delegate, bool isAuto,
                             QWidget* parent)
    : QWidget(parent), m_isAutoPlay(isAuto) {
    setObjectName(QStringLiteral("MDVNewsBanner"));
    setGeometry(frame);
    setupViews();
    setDelegate(delegate);
}

platform::ScrollView* MDVNewsBanner::scrollView() const {
    return m_scrollView;
}

void MDVNewsBanner::setupViews() {}
