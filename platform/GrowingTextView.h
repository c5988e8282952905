#pragma once

#include <QPlainTextEdit>

namespace platform {

// A text input that grows with its text from one line up to a number of lines, then scrolls. Typing a line
// break can be turned into a "return" signal (a send key) instead of a new line.
class GrowingTextView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit GrowingTextView(QWidget* parent = nullptr);

    void setMinimumNumberOfLines(int lines);
    void setMaximumNumberOfLines(int lines);
    // When on, the return key emits returnPressed() and inserts nothing (a line break typed or pasted as
    // part of a text stays).
    void setReturnKeySends(bool sends) { m_returnSends = sends; }
    // The height the text needs within the line limits (content insets included).
    int fittingHeight() const;
    // Space between the frame and the text on each side.
    void setContentInset(int inset);

    QString text() const { return toPlainText(); }
    void setText(const QString& text);
    // Deletes the character before the cursor.
    void deleteBackward();

signals:
    // The view is about to take this height (before it is resized).
    void willChangeHeight(int height);
    void returnPressed();
    void didBeginEditing();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void refitHeight();

    int m_minLines = 1;
    int m_maxLines = 4;
    int m_inset = 0;
    bool m_returnSends = false;
};

} // namespace platform
