/*
 * Shows a picked picture in a crop view under a white bar with a back button and a tick. The image
 * must be set with setCurrentImage before the view loads, because viewDidLoad is the only place
 * that hands it to the crop view. The navigation bar is hidden while the screen is up and shown
 * again when it leaves. The tick passes the crop to the delegate, flags the root controller and
 * dismisses; back only dismisses.
 */
#include "account/myinfo/YMCaptureViewController.h"

#include "account/register/AccountForm.h"
#include "core/AppDelegate.h"
#include "core/sidemenu/MDVRootViewController.h"
#include "platform/Button.h"
#include "platform/CropView.h"
#include "platform/Image.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"

YMCaptureViewController::YMCaptureViewController(QObject* parent) : platform::ViewController(parent) {
    setObjectName(QStringLiteral("YMCaptureViewController"));
}

void YMCaptureViewController::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    const int W = platform::Screen::bounds().width();
    view()->setAttribute(Qt::WA_StyledBackground);
    view()->setStyleSheet(QStringLiteral("background:#EDEEF3;"));

    auto* bar = new QWidget(view());
    bar->setObjectName(QStringLiteral("captureBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("background:white;"));
    // The bar starts at y 20 and is 44 high, so the crop view placed at y 64 sits directly under
    // it.
    bar->setGeometry(0, 20, W, 44);

    m_backButton = AccountForm::addBackButton(bar, QPoint(15, 6));
    connect(m_backButton, &platform::Button::clicked, this, &YMCaptureViewController::backButtonAction);

    m_confirmButton = new platform::Button(bar);
    m_confirmButton->setObjectName(QStringLiteral("confirmButton"));
    m_confirmButton->setGeometry(W - 45, 6, 22, 22);
    const QPixmap tick = platform::Image::named(QStringLiteral("feedback_right"), QSize(22, 22));
    m_confirmButton->setBackgroundImage(tick);
    m_confirmButton->setBackgroundImage(tick, platform::Button::Highlighted);
    connect(m_confirmButton, &platform::Button::clicked, this, &YMCaptureViewController::clickRight);

    m_editorView = new platform::CropView(view());
    m_editorView->setObjectName(QStringLiteral("editorView"));
    m_editorView->setGeometry(0, 64, 320, 300);
    m_editorView->setFrameBorder(QColor(255, 165, 0), 3);
    // Read only here: a setCurrentImage call after loading does not reach the crop view.
    m_editorView->setImage(m_currentImage);
}

void YMCaptureViewController::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    if (platform::NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(true);
}

void YMCaptureViewController::viewWillDisappear(bool animated) {
    platform::ViewController::viewWillDisappear(animated);
    if (platform::NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(false);
}

void YMCaptureViewController::backButtonAction() {
    dismissViewController(true);
}

void YMCaptureViewController::clickRight() {
    const QImage crop = m_editorView ? m_editorView->croppedImage() : QImage();
    // The delegate is held weakly; a delegate that is gone or an empty crop skips the hand-over,
    // and the screen still flags the root controller and dismisses.
    if (PassImageDelegate* delegate = m_delegate.get(); delegate && !crop.isNull())
        delegate->passImage(crop);
    // The flag is set whether or not a crop was handed on.
    if (AppDelegate* app = AppDelegate::delegate(); app && app->rootViewController())
        app->rootViewController()->setReturnToMyInfo(true);
    dismissViewController(true);
}

platform::CropView* YMCaptureViewController::editorView() const {
    return m_editorView;
}

platform::Button* YMCaptureViewController::backButton() const {
    return m_backButton;
}

platform::Button* YMCaptureViewController::confirmButton() const {
    return m_confirmButton;
}
