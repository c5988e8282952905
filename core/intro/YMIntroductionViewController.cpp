/*
 * Shows the first-run guide over a background picture the first time its view appears. When the
 * guide finishes, it records that the guide ran, removes the background and asks the app to show
 * the login view.
 */
#include "core/intro/YMIntroductionViewController.h"

#include "core/AppDelegate.h"
#include "core/intro/MYIntroductionPanel.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"
#include "platform/UserDefaults.h"

#include <QDebug>

YMIntroductionViewController::YMIntroductionViewController(QObject* parent) : platform::ViewController(parent) {}

void YMIntroductionViewController::viewDidAppear(bool animated) {
    platform::ViewController::viewDidAppear(animated);
    // Later appearances return here, so the guide is built only once while it exists.
    if (m_introductionView)
        return;
    QWidget* v = view();
    QPalette pal = v->palette();
    pal.setColor(QPalette::Window, Qt::transparent);
    v->setPalette(pal);
    const QRect screen = platform::Screen::bounds();
    m_backImage = new platform::ImageView(platform::Image::named(QStringLiteral("introduction_bg"), screen.size()), v);
    m_backImage->setGeometry(screen);
    m_backImage->show();

    const QRect frame(0, 0, v->width(), v->height());
    QList<MYIntroductionPanel*> panels;
    // The pictures are introduction_1.png to introduction_5.png, each sized to the view.
    for (int i = 1; i <= 5; ++i) {
        const QString name = QStringLiteral("introduction_%1.png").arg(i);
        // Panels start without a parent; buildIntroductionWithPanels reparents them into the
        // scroll content.
        panels.append(new MYIntroductionPanel(frame, platform::Image::named(name, frame.size())));
    }
    m_introductionView = new MYBlurIntroductionView(frame, v);
    m_introductionView->setObjectName(QStringLiteral("introductionView"));
    m_introductionView->setDelegate(this);
    m_introductionView->buildIntroductionWithPanels(&panels);
    m_introductionView->show();
}

void YMIntroductionViewController::introductionDidChangeToPanel(MYBlurIntroductionView*, MYIntroductionPanel*,
                                                                qint64 index) {
    qDebug("Introduction did change to panel %lld", static_cast<long long>(index));
}

void YMIntroductionViewController::introductionDidFinishWithType(MYBlurIntroductionView*, int) {
    qDebug("Introduction did finish");
    auto& defaults = platform::UserDefaults::standard();
    // This is stored only when the guide finishes, so its presence records one full run.
    defaults.setObject(QStringLiteral("1"), QStringLiteral("is_first"));
    defaults.synchronize();
    if (m_backImage) {
        m_backImage->hide();
        m_backImage->deleteLater();
    }
    if (AppDelegate* app = AppDelegate::delegate()) {
        // The app's reference to this controller is cleared before the login view is shown.
        app->setIntriductionVC(nullptr);
        app->loginView();
    }
}
