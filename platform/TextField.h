#pragma once

#include "platform/WeakInterface.h"

#include <QLineEdit>
#include <QPointer>

namespace platform {

class TextField;

class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual void textFieldDidBeginEditing(TextField*) {}
    virtual bool textFieldShouldReturn(TextField*) { return true; }
    // start and length of the replaced range in the current text
    virtual bool textFieldShouldChangeCharacters(TextField*, int start, int length, const QString& replacement) {
        return true;
    }
    virtual void textFieldDidEndEditing(TextField*) {}
};

// A text field. Its input-accessory view shows at the bottom of the window (above where the keyboard would
// be) while the field is being edited; resigning closes the "keyboard" and the accessory with it. Editing
// ends by itself when the field leaves the person's sight: hidden (its screen left), moved out of the
// window, or covered by a screen presented over it.
// As on the phone, a field not being edited begins editing on a tap (press and release without travel),
// with the caret where it was tapped; a drag that starts on it leaves it and its text alone, so the form
// around it can scroll. A field being edited takes presses and drags as a line edit does.
class TextField : public QLineEdit {
    Q_OBJECT
public:
    explicit TextField(QWidget* parent = nullptr);
    ~TextField() override;

    void setDelegate(TextFieldDelegate* delegate) { m_delegate.reset(delegate); }
    TextFieldDelegate* delegate() const { return m_delegate.get(); }
    void setInputAccessoryView(QWidget* view);
    QWidget* inputAccessoryView() const { return m_accessory; }
    // Shown instead of the keyboard at the bottom of the window while the field is edited (a picker), with
    // the accessory above it. Not owned: one picker may serve several fields; its owner deletes it.
    void setInputView(QWidget* view);
    QWidget* inputView() const { return m_inputView; }
    void setSecureTextEntry(bool secure) { setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal); }
    // The number pad gives the digits 0 to 9 only: typed, pasted, dropped or composed text with anything
    // else in it is refused, as the phone's pad has no other key.
    enum class KeyboardType { Default, NumberPad };
    void setKeyboardType(KeyboardType type);
    KeyboardType keyboardType() const { return m_keyboardType; }

    bool isEditing() const { return m_editing; }
    bool becomeFirstResponder();
    void resignFirstResponder();
    // Ends the editing of every field under root that keep does not hold (keep may be nullptr).
    static void resignAllUnder(QWidget* root, const QWidget* keep = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    // Asks the delegate about replacing the selection (or inserting at the caret) with the replacement.
    bool askToChange(const QString& replacement);

private:
    bool askToChange(int start, int length, const QString& replacement);
    // How far an erasing key reaches from the caret (a selection is erased whatever the key).
    enum class Erase { Back, Forward, WordBack, WordForward, ToEnd, All };
    bool askToErase(Erase reach);
    void showAccessory(bool shown);
    void beginEditing();
    void takeFocus(Qt::FocusReason reason);
    // A press gives the field the focus only while it is edited; otherwise only a tap does.
    void acceptClickFocus(bool accept);
    // Follows the field's parents while it is edited, to notice when they carry it out of the window.
    void watchParents(bool watch);
    bool liesInWindow() const;

    WeakInterface<TextFieldDelegate> m_delegate;
    QPointer<QWidget> m_accessory;
    QPointer<QWidget> m_inputView;
    bool m_editing = false;
    // A press that came while the field was not edited: a tap if released before it travels.
    bool m_pressHeld = false;
    bool m_pressTravelled = false;
    QPoint m_pressGlobal;
    QList<QPointer<QWidget>> m_watched;
    KeyboardType m_keyboardType = KeyboardType::Default;
};

} // namespace platform
