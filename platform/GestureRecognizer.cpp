/*
 * Decides whether a gesture may begin: only when enabled, then as the delegate says, or yes
 * without one.
 */
#include "platform/GestureRecognizer.h"

namespace platform {

bool GestureRecognizer::shouldBegin() {
    if (!m_enabled)
        return false;
    GestureRecognizerDelegate* d = delegate();
    return d ? d->gestureRecognizerShouldBegin(this) : true;
}

} // namespace platform
