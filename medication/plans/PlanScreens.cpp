/*
 * Helpers shared by the plan screens: bar-button construction, photo server addresses built on the
 * configured server base, and a delete confirmation whose callback is tied to a context object's
 * lifetime.
 */
#include "medication/plans/PlanScreens.h"

#include "core/AppSettings.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/Image.h"

#include <QPointer>

namespace planscreens {

platform::Button* barButton(const QString& objectName, const QString& image) {
    auto* button = new platform::Button;
    button->setObjectName(objectName);
    button->resize(22, 22);
    // Both images are requested at 22 × 22 to match the button's size; the "_pre" image is used
    // while the button is pressed.
    button->setBackgroundImage(platform::Image::named(image, QSize(22, 22)));
    button->setBackgroundImage(platform::Image::named(image + QStringLiteral("_pre"), QSize(22, 22)),
                               platform::Button::Highlighted);
    return button;
}

QString photoUploadBase() {
    return AppSettings::instance().serverBase() + QStringLiteral("/storage/upload");
}

QString photoBucketBase() {
    return AppSettings::instance().serverBase() + QStringLiteral("/storage/drugs");
}

void askToDelete(QObject* context, const std::function<void()>& onConfirm) {
    auto* alert = new platform::AlertView(QStringLiteral("提示"), QStringLiteral("确定要删除用药信息吗？"),
                                          QStringLiteral("取消"), {QStringLiteral("确定")});
    QPointer<QObject> guard(context);
    // The guard turns the callback into a no-op once context is destroyed. Only button index 1
    // runs onConfirm; any other index does nothing.
    alert->onButton = [guard, onConfirm](int index) {
        if (guard && index == 1)
            onConfirm();
    };
    alert->show();
}

} // namespace planscreens
