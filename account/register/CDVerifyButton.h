#pragma once

#include "core/button/CDBaseButton.h"

#include <QDateTime>
#include <QTimer>
#include <functional>

// The SMS-code button: after each code sent it is disabled for 60 seconds and counts them down in its title.
// The seconds are read from the application's Clock, so a moved clock moves the countdown.
class CDVerifyButton : public CDBaseButton {
    Q_OBJECT
public:
    static constexpr int kSeconds = 60;

    explicit CDVerifyButton(const QRect& frame, QWidget* parent = nullptr);

    void onSendClicked();
    void onCountTime();
    void stimulateVerifyBtn();
    bool isFrozzing() const { return m_timer.isActive() && m_current > 0; }

    std::function<void(CDVerifyButton*)> onUnfrozzen() const { return m_onUnfrozzen; }
    void setOnUnfrozzen(std::function<void(CDVerifyButton*)> callback) { m_onUnfrozzen = std::move(callback); }

    int current() const { return m_current; }

private:
    void showSecondsLeft();

    QTimer m_timer;
    QDateTime m_startedAt;
    int m_current = 0;
    std::function<void(CDVerifyButton*)> m_onUnfrozzen;
};
