#include "platform/TextField.h"

#include "platform/Application.h"
#include "platform/Window.h"
#include "platform/widgets/DragScroller.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QTextLayout>

namespace platform {

TextField::TextField(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
    acceptClickFocus(false);
}

TextField::~TextField() {
    delete m_accessory.data();
    if (m_inputView && m_editing)
        m_inputView->hide();
}

void TextField::setInputView(QWidget* view) {
    if (m_inputView == view)
        return;
    if (m_inputView && m_editing)
        m_inputView->hide();
    m_inputView = view;
    if (m_inputView)
        m_inputView->hide();
    if (m_editing)
        showAccessory(true);
}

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
    if (!shown) {
        if (m_accessory)
            m_accessory->hide();
        if (m_inputView)
            m_inputView->hide();
        return;
    }
    Window* w = Application::shared().keyWindow();
    QWidget* host = w ? static_cast<QWidget*>(w) : window();
    if (!host || host == m_accessory || host == m_inputView)
        return;
    int bottom = host->height();
    // From the bottom up: the input view, then the accessory.
    for (QWidget* view : {m_inputView.data(), m_accessory.data()}) {
        if (!view)
            continue;
        if (view->parentWidget() != host)
            view->setParent(host);
        QSize s = view->size();
        if (s.isEmpty() || s.width() > host->width())
            s = QSize(host->width(), view == m_inputView ? 216 : 35);
        view->setGeometry(0, bottom - s.height(), s.width(), s.height());
        bottom -= s.height();
        view->show();
        view->raise();
    }
}

void TextField::beginEditing() {
    if (m_editing)
        return;
    m_editing = true;
    acceptClickFocus(true);
    if (TextFieldDelegate* d = delegate())
        d->textFieldDidBeginEditing(this);
    if (!m_editing)
        return; // the delegate ended it at once
    watchParents(true);
    showAccessory(true);
}

void TextField::takeFocus(Qt::FocusReason reason) {
    setFocus(reason);
    // Without an active window no focus-in comes; editing begins all the same.
    beginEditing();
}

bool TextField::becomeFirstResponder() {
    takeFocus(Qt::OtherFocusReason);
    return true;
}

void TextField::acceptClickFocus(bool accept) {
    const int policy = accept ? focusPolicy() | Qt::ClickFocus : focusPolicy() & ~Qt::ClickFocus;
    setFocusPolicy(Qt::FocusPolicy(policy));
}

void TextField::resignFirstResponder() {
    if (!m_editing)
        return;
    m_editing = false;
    acceptClickFocus(false);
    watchParents(false);
    showAccessory(false);
    clearFocus();
    if (TextFieldDelegate* d = delegate())
        d->textFieldDidEndEditing(this);
}

void TextField::resignAllUnder(QWidget* root, const QWidget* keep) {
    if (!root)
        return;
    for (const QPointer<TextField> field : root->findChildren<TextField*>()) {
        if (field && field->isEditing() && !(keep && (keep == field || keep->isAncestorOf(field))))
            field->resignFirstResponder();
    }
}

void TextField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    beginEditing();
}

void TextField::showEvent(QShowEvent* event) {
    QLineEdit::showEvent(event);
    // A screen may have set a focus policy with click focus since the field was made.
    if (!m_editing)
        acceptClickFocus(false);
}

void TextField::mousePressEvent(QMouseEvent* event) {
    m_pressHeld = !m_editing && event->button() == Qt::LeftButton;
    if (!m_pressHeld) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    // Not yet edited: the press may begin a drag of the form, so neither caret nor selection moves yet.
    m_pressTravelled = false;
    m_pressGlobal = event->globalPosition().toPoint();
    event->accept();
}

void TextField::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressHeld) {
        QLineEdit::mouseMoveEvent(event);
        return;
    }
    if (DragScroller::isDrag(event->globalPosition().toPoint() - m_pressGlobal))
        m_pressTravelled = true;
    event->accept();
}

void TextField::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_pressHeld || event->button() != Qt::LeftButton) {
        QLineEdit::mouseReleaseEvent(event);
        return;
    }
    m_pressHeld = false;
    event->accept();
    // A scroller that takes the drag over ends the press with a release far outside the field.
    const QPoint at = event->position().toPoint();
    if (m_editing || m_pressTravelled || DragScroller::isDrag(event->globalPosition().toPoint() - m_pressGlobal) ||
        !rect().contains(at))
        return;
    setCursorPosition(cursorPositionAt(at));
    takeFocus(Qt::MouseFocusReason);
}

void TextField::mouseDoubleClickEvent(QMouseEvent* event) {
    // Only a field being edited selects a word on a double tap; otherwise it is one more press.
    if (m_editing)
        QLineEdit::mouseDoubleClickEvent(event);
    else
        mousePressEvent(event);
}

void TextField::hideEvent(QHideEvent* event) {
    QLineEdit::hideEvent(event);
    // Hidden with its screen (left, popped, dismissed): the bar at the window's foot must not stay behind.
    if (!event->spontaneous())
        resignFirstResponder();
}

void TextField::watchParents(bool watch) {
    for (const QPointer<QWidget>& w : std::as_const(m_watched))
        if (w)
            w->removeEventFilter(this);
    m_watched.clear();
    if (!watch)
        return;
    for (QWidget* w = this; w && !w->isWindow(); w = w->parentWidget()) {
        w->installEventFilter(this);
        m_watched.append(w);
    }
}

bool TextField::liesInWindow() const {
    const QWidget* top = window();
    const QRect inWindow(mapTo(top, QPoint(0, 0)), size());
    return inWindow.intersects(top->rect());
}

bool TextField::eventFilter(QObject* watched, QEvent* event) {
    if (m_editing && (event->type() == QEvent::Move || event->type() == QEvent::Resize) && !liesInWindow())
        resignFirstResponder();
    return QLineEdit::eventFilter(watched, event);
}

void TextField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    resignFirstResponder();
}

bool TextField::askToChange(const QString& replacement) {
    if (hasSelectedText())
        return askToChange(selectionStart(), int(selectedText().size()), replacement);
    return askToChange(cursorPosition(), 0, replacement);
}

void TextField::setKeyboardType(KeyboardType type) {
    m_keyboardType = type;
    const bool pad = type == KeyboardType::NumberPad;
    setInputMethodHints(pad ? Qt::ImhDigitsOnly : Qt::ImhNone);
    // A validator sees every way text comes in: keys, pasting, the context menu, dropping, input methods.
    static const QRegularExpression digits(QStringLiteral("[0-9]*"));
    setValidator(pad ? new QRegularExpressionValidator(digits, this) : nullptr);
}

bool TextField::askToChange(int start, int length, const QString& replacement) {
    // A field edited through its own input view (a wheel, a date) has no keyboard on the phone: what is
    // typed here would only be written over by the view when the edit ends.
    if (m_inputView)
        return false;
    TextFieldDelegate* d = delegate();
    return d ? d->textFieldShouldChangeCharacters(this, start, length, replacement) : true;
}

bool TextField::askToErase(Erase reach) {
    if (hasSelectedText())
        return askToChange(QString());
    // The same reach as the line edit's own: backspace takes one character (both halves of a surrogate
    // pair), delete the next character as shown, the word keys go to the word boundary.
    const QString t = text();
    const int caret = cursorPosition();
    QTextLayout layout(t, font());
    int start = caret;
    int end = caret;
    switch (reach) {
    case Erase::Back:
        start = caret - 1;
        if (start > 0 && t.at(start).isLowSurrogate() && t.at(start - 1).isHighSurrogate())
            --start;
        break;
    case Erase::Forward:
        end = layout.nextCursorPosition(caret);
        break;
    case Erase::WordBack:
        start = layout.previousCursorPosition(caret, QTextLayout::SkipWords);
        break;
    case Erase::WordForward:
        end = layout.nextCursorPosition(caret, QTextLayout::SkipWords);
        break;
    case Erase::ToEnd:
        end = int(t.size());
        break;
    case Erase::All:
        start = 0;
        end = int(t.size());
        break;
    }
    if (start < 0 || end > t.size() || start >= end)
        return true; // nothing to erase
    return askToChange(start, end - start, QString());
}

void TextField::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        TextFieldDelegate* d = delegate();
        if (d)
            d->textFieldShouldReturn(this);
        emit returnPressed();
        return;
    }
    bool allowed = true;
    const bool shortcut = event->modifiers() & Qt::ControlModifier;
    if (event->matches(QKeySequence::Paste)) {
        const QString pasted = QGuiApplication::clipboard()->text();
        if (!pasted.isEmpty() || hasSelectedText())
            allowed = askToChange(pasted);
    } else if (event->matches(QKeySequence::Cut)) {
        if (hasSelectedText() && echoMode() == QLineEdit::Normal)
            allowed = askToChange(QString());
    } else if (event->matches(QKeySequence::DeleteStartOfWord)) {
        allowed = askToErase(Erase::WordBack);
    } else if (event->matches(QKeySequence::DeleteEndOfWord)) {
        allowed = askToErase(Erase::WordForward);
    } else if (event->matches(QKeySequence::DeleteEndOfLine)) {
        allowed = askToErase(Erase::ToEnd);
    } else if (event->matches(QKeySequence::DeleteCompleteLine)) {
        allowed = askToErase(Erase::All);
    } else if ((event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) && !shortcut) {
        allowed = askToErase(event->key() == Qt::Key_Backspace ? Erase::Back : Erase::Forward);
    } else if (!shortcut) {
        const QString typed = event->text();
        if (!typed.isEmpty() && typed.at(0).isPrint())
            allowed = askToChange(typed);
    }
    if (!allowed) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TextField::inputMethodEvent(QInputMethodEvent* event) {
    // Text composed with an input method is typed text too.
    if (!event->commitString().isEmpty() && !askToChange(event->commitString())) {
        QInputMethodEvent refused; // ends the composition without text
        QLineEdit::inputMethodEvent(&refused);
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

} // namespace platform
