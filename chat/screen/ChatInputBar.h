#pragma once

#include <QWidget>

namespace platform {
class Button;
class GrowingTextView;
} // namespace platform

// The chat's input area: the bar with the growing text input and the more button, and below it the more
// panel with "图片" (photo library) and "拍摄" (camera). The bar alone shows at rest; the more button opens
// the panel, and pressed again goes back to typing. A line break typed sends the text.
class ChatInputBar : public QWidget {
    Q_OBJECT
public:
    enum class Display { Nothing = 0, Panel = 2 };
    static constexpr int kBarHeight = 43;
    static constexpr int kPanelHeight = 90;

    explicit ChatInputBar(QWidget* parent = nullptr);

    platform::GrowingTextView* textView() const { return m_textView; }
    platform::Button* moreButton() const { return m_moreBtn; }
    QWidget* panel() const { return m_panel; }
    Display display() const { return m_display; }
    // Whether the panel is in sight below the bar.
    bool isPanelShown() const { return m_panelShown; }
    // Height in sight: the bar, grown with the text, and the panel when shown.
    int visibleHeight() const;

    // The more button's action.
    void switchToolbarDisplay();
    // A tap or drag on the message list: the panel goes out of sight, the state stays.
    void lowerPanel();
    // Closes the panel and ends typing (before a picker opens).
    void endOperation();

signals:
    void sendText(const QString& text);
    void pictureTapped();
    void cameraTapped();
    // The part in sight changed height (text grew, panel opened or closed).
    void visibleHeightChanged();
    void didBeginEditing();

private:
    void setPanelShown(bool shown);
    void layoutParts();

    platform::GrowingTextView* m_textView = nullptr;
    platform::Button* m_moreBtn = nullptr;
    QWidget* m_panel = nullptr;
    Display m_display = Display::Nothing;
    bool m_panelShown = false;
    int m_textHeight = 35;
};
