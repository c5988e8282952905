#pragma once

#include <QObject>
#include "platform/WeakInterface.h"

namespace platform {

class GestureRecognizer;

class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer*) { return true; }
};

// A gesture that asks its delegate before it begins. The delegate is held weakly when it is a QObject.
class GestureRecognizer : public QObject {
    Q_OBJECT
public:
    explicit GestureRecognizer(QObject* parent = nullptr) : QObject(parent) {}

    void setDelegate(GestureRecognizerDelegate* delegate) { m_delegate.reset(delegate); }
    GestureRecognizerDelegate* delegate() const { return m_delegate.get(); }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    // Whether a gesture starting now may begin: enabled, and the delegate (if any) agrees.
    bool shouldBegin();

private:
    WeakInterface<GestureRecognizerDelegate> m_delegate;
    bool m_enabled = true;
};

} // namespace platform
