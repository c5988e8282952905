/*
 * Gathers what the voice-room screens share: the device's meeting manager, the current account,
 * error text, a counted wait view, toasts, creation parameters and the main button's look. The
 * three wait functions share one static count, so overlapping requests use one progress view, and
 * it hides only when the count drops back to zero or endAllWaits clears it.
 */
#include "chat/rooms/RoomSupport.h"

#include "chat/consult/SessionViewController.h"
#include "chat/settings/DemoGlobalClass.h"
#include "core/YMUIUtil.h"
#include "platform/Button.h"
#include "platform/ProgressHUD.h"
#include "platform/ViewController.h"
#include "platform/messaging/ECDevice.h"
#include "platform/messaging/ECMeetingManager.h"

namespace rooms {

platform::ECMeetingManager& manager() {
    return *platform::ECDevice::sharedInstance().meetingManager();
}

QString currentAccount() {
    return DemoGlobalClass::sharedInstance().userName();
}

QString failureText(const platform::ECError& error) {
    return SessionViewController::errorText(error.errorCode, error.errorDescription);
}

namespace {
// Requests still waited for under the one progress view.
int& openWaits() {
    // A function-local static: one count for the whole program, made on first use.
    static int count = 0;
    return count;
}
} // namespace

void beginWait(platform::ViewController* screen) {
    platform::ProgressHUD& hud = platform::ProgressHUD::shared();
    // Requests that overlap share one view: a second view would hide the first from hide() for good.
    if (openWaits() > 0 && hud.view()) {
        ++openWaits();
        return;
    }
    // Reached with no wait open, or with waits counted while the view has gone: either way the
    // count restarts at 1 under a new view, e.g. count 2 with no view gives a new view and count
    // 1.
    openWaits() = 1;
    // Over the screen's window, or with no window when no screen is given.
    hud.show(QStringLiteral("请稍后..."), screen ? screen->window() : nullptr);
}

void endWait() {
    // Extra calls, such as a late answer after endAllWaits, leave the count at zero instead of
    // going below it.
    if (openWaits() == 0)
        return;
    if (--openWaits() == 0)
        platform::ProgressHUD::shared().hide();
}

void endAllWaits() {
    // Hides only when something was waiting, then zeroes the count so later endWait calls do
    // nothing.
    if (openWaits() > 0)
        platform::ProgressHUD::shared().hide();
    openWaits() = 0;
}

void showToast(const QString& text) {
    YMUIUtil::getInstance().showTipViewAutoDis(text);
}

platform::ECCreateMeetingParams creationParams(const QString& name, const QString& password, int square,
                                               const QString& keywords, bool autoClose, int voiceMod,
                                               bool autoDelete, bool autoJoin) {
    platform::ECCreateMeetingParams params;
    // Every room made from these parameters is of kind kVoiceRoom.
    params.meetingType = kVoiceRoom;
    params.meetingName = name;
    params.meetingPwd = password;
    params.square = square;
    params.keywords = keywords;
    params.autoClose = autoClose;
    params.voiceMod = voiceMod;
    params.autoDelete = autoDelete;
    params.autoJoin = autoJoin;
    return params;
}

platform::Button* makeMainButton(QWidget* parent, const QString& name, const QString& title, const QRect& frame) {
    auto* button = new platform::Button(parent);
    button->setObjectName(name);
    button->setGeometry(frame);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->setBackgroundColor(QColor(72, 160, 220));
    button->setCornerRadius(5);
    return button;
}

} // namespace rooms
