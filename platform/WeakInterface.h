#pragma once

#include <QObject>
#include <QPointer>

namespace platform {

// A weak reference to a delegate interface. When the implementer is a QObject, the reference empties
// itself once the object is destroyed, so a gone delegate is never called.
template <typename Interface>
class WeakInterface {
public:
    WeakInterface() = default;
    WeakInterface(Interface* target) { reset(target); } // NOLINT: implicit on purpose

    void reset(Interface* target) {
        m_target = target;
        m_object = dynamic_cast<QObject*>(target);
        m_tracked = !m_object.isNull();
    }
    Interface* get() const { return (m_tracked && m_object.isNull()) ? nullptr : m_target; }
    Interface* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    QObject* object() const { return m_object; }

private:
    Interface* m_target = nullptr;
    QPointer<QObject> m_object;
    bool m_tracked = false;
};

} // namespace platform
