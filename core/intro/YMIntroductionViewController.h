#pragma once

#include "core/intro/MYBlurIntroductionView.h"
#include "platform/ViewController.h"

#include <QPointer>

namespace platform {
class ImageView;
}

// The first-run guide: five full-screen pages; the enter button on the last stores "is_first" and hands the
// window to the landing screen.
class YMIntroductionViewController : public platform::ViewController, public MYIntroductionDelegate {
    Q_OBJECT
public:
    explicit YMIntroductionViewController(QObject* parent = nullptr);

    MYBlurIntroductionView* introductionView() const { return m_introductionView; }

    void introductionDidFinishWithType(MYBlurIntroductionView* view, int type) override;
    void introductionDidChangeToPanel(MYBlurIntroductionView* view, MYIntroductionPanel* panel, qint64 index) override;

protected:
    void viewDidAppear(bool animated) override;

private:
    QPointer<platform::ImageView> m_backImage;
    QPointer<MYBlurIntroductionView> m_introductionView;
};
