#pragma once

#include "platform/WeakInterface.h"
#include "platform/widgets/ScrollViewDelegate.h"

#include <QPointer>
#include <QWidget>

namespace platform {
class ScrollView;
}

// What an article banner tells the screen that shows it; nothing is settled yet.
class MDVNewsBannerDelegate {
public:
    virtual ~MDVNewsBannerDelegate() = default;
};

// The article banner: a view of its frame that will page through articles. It builds nothing yet, so it
// shows nothing, scrolls nothing and never calls its delegate, whether or not it plays by itself.
class MDVNewsBanner : public QWidget, public platform::ScrollViewDelegate {
    Q_OBJECT
public:
    MDVNewsBanner(const QRect& frame, MDVNewsBannerDelegate* delegate, bool isAuto,
                  QWidget* parent = nullptr);

    bool isAutoPlay() const { return m_isAutoPlay; }
    MDVNewsBannerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(MDVNewsBannerDelegate* delegate) { m_delegate.reset(delegate); }
    // Made by nothing yet.
    platform::ScrollView* scrollView() const;

private:
    void setupViews();

    bool m_isAutoPlay = false;
    platform::WeakInterface<MDVNewsBannerDelegate> m_delegate;
    QPointer<platform::ScrollView> m_scrollView;
};
