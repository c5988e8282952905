#pragma once

namespace platform {

class ScrollView;

// Told when a ScrollView moves. Every operation is optional. A QObject implementer is tracked, so the view
// stops calling once it is destroyed.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = 0;

    // After every change of the content offset.
    virtual void scrollViewDidScroll(ScrollView* scrollView);
    // After a released drag has come to rest: snapped to a page, or sprung back inside the content.
    virtual void scrollViewDidEndDecelerating(ScrollView* scrollView);
};

} // namespace platform
