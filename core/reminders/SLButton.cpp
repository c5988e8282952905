/*
 * runAction dispatches on the stored type, either calling the stored callback or invoking a named
 * method on the target through Qt's meta-object system.
 */
#include "core/reminders/SLButton.h"

#include <QDebug>
#include <QMetaMethod>
#include <QMetaObject>

SLButton::SLButton(QWidget* parent) : platform::Button(parent) {}

void SLButton::runAction() {
    if (m_actionType == Block) {
        if (m_actionBlock)
            m_actionBlock();
        return;
    }
    // A missing type, a target that has been destroyed (the QPointer is then null) or an empty
    // selector does nothing.
    if (m_actionType != TargetSelector || !m_target || m_selector.isEmpty())
        return;
    // A control action: the operation takes the sender or nothing.
    QObject* target = m_target;
    const QMetaObject* meta = target->metaObject();
    // The overload that takes the sender is looked up first. For example, selector "onTap" tries
    // "onTap(QObject*)" and then "onTap()".
    int index = meta->indexOfMethod(QMetaObject::normalizedSignature(m_selector + "(QObject*)"));
    if (index >= 0) {
        // The call is direct, so it runs synchronously on this thread, with the button as the
        // argument.
        meta->method(index).invoke(target, Qt::DirectConnection, Q_ARG(QObject*, this));
        return;
    }
    index = meta->indexOfMethod(QMetaObject::normalizedSignature(m_selector + "()"));
    if (index >= 0)
        meta->method(index).invoke(target, Qt::DirectConnection);
    else
        qWarning() << "SLButton: the target has no operation" << m_selector;
}
