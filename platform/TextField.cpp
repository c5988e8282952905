#include "platform/TextField.h"

#include "platform/Application.h"
#include "platform/Window.h"

#include <QKeyEvent>

namespace platform {

TextField::TextField(QWidget* parent) : QLineEdit(parent) { setFrame(false); }

TextField::~TextField() { delete m_accessory.data(); }

void TextField::setInputAccessoryView(QWidget* view) {
    if (m_accessory == view)
        return;
    delete m_accessory.data();
    m_accessory = view;
    if (m_accessory)
        m_accessory->hide();
    if (m_editing)
        showAccessory(true);
}

void TextField::showAccessory(bool shown) {
    if (!m_accessory)
        return;
    if (!shown) {
        m_accessory->hide();
        return;
    }
    Window* w = Application::shared().keyWindow();
    QWidget* host = w ? static_cast<QWidget*>(w) : window();
    if (!host || host == m_accessory)
        return;
    if (m_accessory->parentWidget() != host)
        m_accessory->setParent(host);
    QSize s = m_accessory->size();
    if (s.isEmpty() || s.width() > host->width())
        s = QSize(host->width(), 35);
    m_accessory->setGeometry(0, host->height() - s.height(), s.width(), s.height());
    m_accessory->show();
    m_accessory->raise();
}

bool TextField::becomeFirstResponder() {
    setFocus(Qt::OtherFocusReason);
    if (!m_editing) {
        // Offscreen tests have no active window; start editing as a tap would.
        m_editing = true;
        if (TextFieldDelegate* d = delegate())
            d->textFieldDidBeginEditing(this);
        showAccessory(true);
    }
    return true;
}

void TextField::resignFirstResponder() {
    if (!m_editing)
        return;
    m_editing = false;
    showAccessory(false);
    clearFocus();
    if (TextFieldDelegate* d = delegate())
        d->textFieldDidEndEditing(this);
}

void TextField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (m_editing)
        return;
    m_editing = true;
    if (TextFieldDelegate* d = delegate())
        d->textFieldDidBeginEditing(this);
    showAccessory(true);
}

void TextField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    resignFirstResponder();
}

bool TextField::askToChange(const QString& replacement) {
    TextFieldDelegate* d = delegate();
    if (!d)
        return true;
    int start = cursorPosition();
    int length = 0;
    if (hasSelectedText()) {
        start = selectionStart();
        length = selectedText().size();
    }
    return d->textFieldShouldChangeCharacters(this, start, length, replacement);
}

void TextField::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        TextFieldDelegate* d = delegate();
        if (d)
            d->textFieldShouldReturn(this);
        emit returnPressed();
        return;
    }
    const QString text = event->text();
    const bool erases = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    if (erases) {
        if (!askToChange(QString()))
            return;
    } else if (!text.isEmpty() && text.at(0).isPrint()) {
        if (!askToChange(text))
            return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace platform
