/*
 * onSendClicked records the start time, disables the button and starts a one-second timer. Each
 * tick, and each Clock change while the timer runs, recomputes the seconds left. At zero,
 * stimulateVerifyBtn stops the timer, re-enables the button and calls the callback.
 */
#include "account/register/CDVerifyButton.h"

#include "platform/Clock.h"

#include <algorithm>

CDVerifyButton::CDVerifyButton(const QRect& frame, QWidget* parent) : CDBaseButton(parent) {
    setObjectName(QStringLiteral("sendMessageCode"));
    setGeometry(frame);
    setTitle(QStringLiteral("获取验证码"));
    setTitleFontSize(10);
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &CDVerifyButton::onCountTime);
    connect(&platform::Clock::instance(), &platform::Clock::changed, this, [this] {
        if (m_timer.isActive())
            onCountTime();
    });
}

void CDVerifyButton::onSendClicked() {
    m_startedAt = platform::Clock::now();
    m_current = kSeconds;
    setEnabled(false);
    showSecondsLeft();
    m_timer.start();
}

void CDVerifyButton::onCountTime() {
    // Seconds come from the clock, not from counted ticks, so a late tick never stretches the minute.
    const qint64 elapsed = m_startedAt.secsTo(platform::Clock::now());
    // If 61 seconds have passed, 60 − 61 clamps to 0 and the button resets. If the clock was moved
    // back so that elapsed is −5, 65 clamps to 60.
    m_current = int(std::clamp<qint64>(kSeconds - elapsed, 0, kSeconds));
    if (m_current < 1) {
        stimulateVerifyBtn();
        return;
    }
    showSecondsLeft();
}

void CDVerifyButton::showSecondsLeft() {
    setTitle(QStringLiteral("还剩%1秒").arg(m_current), Disabled);
}

void CDVerifyButton::stimulateVerifyBtn() {
    m_timer.stop();
    m_current = 0;
    setEnabled(true);
    setTitle(QStringLiteral("发送验证码"));
    // The Disabled-state title is reset as well, so disabling the button outside a countdown does
    // not show a stale count.
    setTitle(QStringLiteral("发送验证码"), Disabled);
    if (m_onUnfrozzen)
        m_onUnfrozzen(this);
}
