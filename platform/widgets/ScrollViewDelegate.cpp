/*
 * Gives every notification an empty default, so an implementer overrides only the calls it needs.
 */
#include "platform/widgets/ScrollViewDelegate.h"

namespace platform {

ScrollViewDelegate::~ScrollViewDelegate() = default;

void ScrollViewDelegate::scrollViewDidScroll(ScrollView*) {}

void ScrollViewDelegate::scrollViewDidEndDecelerating(ScrollView*) {}

void ScrollViewDelegate::scrollViewDidEndDragging(ScrollView*) {}

} // namespace platform
