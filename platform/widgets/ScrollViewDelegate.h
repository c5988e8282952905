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
    // After every released drag, once the view has come to rest (whether or not it moved by itself).
    virtual void scrollViewDidEndDragging(ScrollView* scrollView);
};

} // namespace platform
