#pragma once

#include "platform/WeakInterface.h"
#include "platform/widgets/ScrollViewDelegate.h"

#include <QWidget>

namespace platform {
class Button;
class PageControl;
class ScrollView;
} // namespace platform

// Told of the emoji keyboard's keys.
class CustomEmojiViewDelegate {
public:
    virtual ~CustomEmojiViewDelegate() = default;
    virtual void emojiBtnInput(int keyId) = 0;
    virtual void backspaceText() = 0;
    virtual void emojiSendBtn(platform::Button* button) = 0;
};

// The emoji keyboard: 171 keys on seven pages of 4 x 7 places (the last place of each page is the delete
// key), paged sideways, with a page indicator and a send button. One keyboard is shared by the chat
// screens.
class CustomEmojiView : public QWidget, public platform::ScrollViewDelegate {
    Q_OBJECT
public:
    static constexpr int kPages = 7;

    static CustomEmojiView& shardInstance();
    explicit CustomEmojiView(QWidget* parent = nullptr);

    CustomEmojiViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(CustomEmojiViewDelegate* delegate) { m_delegate.reset(delegate); }

    platform::ScrollView* pageScroll() const { return m_pageScroll; }
    platform::PageControl* pageControl() const { return m_pageCtrl; }
    // The key of an id (0 .. 170), or nullptr.
    platform::Button* keyButton(int keyId) const;

    void scrollViewDidEndDecelerating(platform::ScrollView* scrollView) override;

private:
    platform::ScrollView* m_pageScroll = nullptr;
    platform::PageControl* m_pageCtrl = nullptr;
    platform::WeakInterface<CustomEmojiViewDelegate> m_delegate;
};
