#pragma once

#include "platform/ViewController.h"
#include "platform/WeakInterface.h"

#include <QImage>
#include <QPointer>

namespace platform {
class Button;
class CropView;
} // namespace platform

// Told the square crop the person confirmed.
class PassImageDelegate {
public:
    virtual ~PassImageDelegate() = default;
    virtual void passImage(const QImage& image) = 0;
};

// The square crop of a picked picture: back leaves without a picture, the tick hands the crop on.
class YMCaptureViewController : public platform::ViewController {
    Q_OBJECT
public:
    explicit YMCaptureViewController(QObject* parent = nullptr);

    void setDelegate(PassImageDelegate* delegate) { m_delegate.reset(delegate); }
    QImage currentImage() const { return m_currentImage; }
    void setCurrentImage(const QImage& image) { m_currentImage = image; }

    void backButtonAction();
    void clickRight();

    // Test seams.
    platform::CropView* editorView() const;
    platform::Button* backButton() const;
    platform::Button* confirmButton() const;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    platform::WeakInterface<PassImageDelegate> m_delegate;
    QImage m_currentImage;
    QPointer<platform::CropView> m_editorView;
    QPointer<platform::Button> m_backButton;
    QPointer<platform::Button> m_confirmButton;
};
