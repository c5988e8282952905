#pragma once

#include "platform/Button.h"

#include <QByteArray>
#include <QPointer>

#include <functional>

// A button of SLAlertView that carries its own action: a callback, or an operation sent to a target.
class SLButton : public platform::Button {
    Q_OBJECT
public:
    enum ActionType { NoAction = 0, TargetSelector = 1, Block = 2 };

    explicit SLButton(QWidget* parent = nullptr);

    int actionType() const { return m_actionType; }
    void setActionType(int type) { m_actionType = type; }
    std::function<void()> actionBlock() const { return m_actionBlock; }
    void setActionBlock(std::function<void()> block) { m_actionBlock = std::move(block); }
    QObject* target() const { return m_target; }
    void setTarget(QObject* target) { m_target = target; }
    QByteArray selector() const { return m_selector; }
    void setSelector(const QByteArray& selector) { m_selector = selector; }

    // Runs the action of its type; any other type does nothing.
    void runAction();

private:
    int m_actionType = NoAction;
    std::function<void()> m_actionBlock;
    QPointer<QObject> m_target;
    QByteArray m_selector;
};
