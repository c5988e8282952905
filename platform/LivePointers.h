#pragma once

#include <QList>
#include <QPointer>

namespace platform {

// The objects of a list of guarded pointers that still exist, in the list's order.
template <typename T>
QList<T*> livePointers(const QList<QPointer<T>>& guarded) {
    QList<T*> live;
    live.reserve(guarded.size());
    for (const QPointer<T>& pointer : guarded)
        if (pointer)
            live.append(pointer.data());
    return live;
}

} // namespace platform
