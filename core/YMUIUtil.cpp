/*
 * Wraps the platform's shared progress view, toast and alert for the whole application, placing
 * each progress view and toast on the key window of the moment it is shown. One instance, built on
 * first use, passes every toast close to the delegate, so a screen can bring back an alert the
 * toast covered. The failure and refusal toasts are fixed texts sent down the same toast path.
 */
#include "core/YMUIUtil.h"

#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/ProgressHUD.h"
#include "platform/Toast.h"

namespace {

// Asked on each show, so a view lands on whichever window is key at that moment.
platform::Window* firstWindow() { return platform::Application::shared().keyWindow(); }

} // namespace

YMUIUtil& YMUIUtil::getInstance() {
    static YMUIUtil util;
    return util;
}

YMUIUtil::YMUIUtil() {
    // However the toast closes (a tap, its timer, the next toast), the delegate hears of it.
    connect(&platform::Toast::shared(), &platform::Toast::closed, this, [this] {
        // The weak hold gives null once the delegate is gone, so a later close reaches no one.
        if (YMUIUtilDelegate* d = m_delegate.get())
            d->reshowAlertView();
    });
}

QWidget* YMUIUtil::progressHUD() const { return platform::ProgressHUD::shared().view(); }
QWidget* YMUIUtil::tipView() const { return platform::Toast::shared().view(); }

void YMUIUtil::showLoadingWithTitle(const QString& title) {
    platform::ProgressHUD::shared().show(title, firstWindow());
}

void YMUIUtil::hideLoadingView() { platform::ProgressHUD::shared().hide(); }

QString YMUIUtil::progressTitle() const { return platform::ProgressHUD::shared().title(); }

QString YMUIUtil::networkFailureText() {
    return QStringLiteral("网络连接失败，请稍后再试");
}

void YMUIUtil::showNetworkFailure() {
    showTipViewAutoDis(networkFailureText());
}

QString YMUIUtil::refusalText() {
    return QStringLiteral("请求未能完成，请稍后再试");
}

void YMUIUtil::showRefusal() {
    showTipViewAutoDis(refusalText());
}

void YMUIUtil::showTipViewAutoDis(const QString& text) {
    // Only a null text is dropped; an empty but non-null text still opens a toast.
    if (text.isNull())
        return;
    showTipViewAutoDisWithTitle(text, QString());
}

void YMUIUtil::showTipViewAutoDisWithTitle(const QString& text, const QString&) {
    platform::Toast::shared().show(text, firstWindow());
}

QString YMUIUtil::tipText() const { return platform::Toast::shared().text(); }

void YMUIUtil::closeView() { platform::Toast::shared().close(); }

void YMUIUtil::showAlertViewWithMessage(const QString& message, const QString& cancelTitle,
                                        const QString& sureTitle, std::function<void(int)> onButton) {
    auto* alert = new platform::AlertView(QStringLiteral("提示"), message, cancelTitle, {sureTitle});
    alert->onButton = std::move(onButton);
    alert->show();
}
