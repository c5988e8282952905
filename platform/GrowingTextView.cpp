/*
 * Keeps a plain-text editor exactly as tall as its wrapped text. It counts lines itself, clamps
 * them between a minimum and a maximum, and refits after every text change and every setting
 * change. Each new height is announced through willChangeHeight before the resize. The return key
 * can emit returnPressed instead of breaking the line, and gaining focus emits didBeginEditing.
 */
#include "platform/GrowingTextView.h"

#include <QKeyEvent>
#include <QTextLayout>
#include <QTextDocument>

namespace platform {

GrowingTextView::GrowingTextView(QWidget* parent) : QPlainTextEdit(parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setFrameShape(QFrame::NoFrame);
    connect(this, &QPlainTextEdit::textChanged, this, &GrowingTextView::refitHeight);
}

void GrowingTextView::setMinimumNumberOfLines(int lines) {
    m_minLines = std::max(1, lines);
    refitHeight();
}

void GrowingTextView::setMaximumNumberOfLines(int lines) {
    // The maximum is never set below the current minimum.
    m_maxLines = std::max(m_minLines, lines);
    refitHeight();
}

void GrowingTextView::setContentInset(int inset) {
    m_inset = inset;
    setViewportMargins(inset, 0, inset, 0);
    refitHeight();
}

void GrowingTextView::setText(const QString& text) {
    setPlainText(text);
    moveCursor(QTextCursor::End);
}

void GrowingTextView::deleteBackward() {
    QTextCursor cursor = textCursor();
    cursor.deletePreviousChar();
    setTextCursor(cursor);
}

// Lays each paragraph out with QTextLayout at the viewport's text width, so the count follows that
// width's wrapping. An empty paragraph still counts as one line, and counting stops once the
// maximum is reached.
int GrowingTextView::fittingHeight() const {
    const QFontMetrics metrics(font());
    const int margin = int(document()->documentMargin());
    const qreal textWidth = std::max(1, viewport()->width() - 2 * margin);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    int lines = 0;
    for (const QString& paragraph : toPlainText().split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font());
        layout.setTextOption(option);
        layout.beginLayout();
        int paragraphLines = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(textWidth);
            ++paragraphLines;
        }
        layout.endLayout();
        lines += std::max(1, paragraphLines);
        if (lines >= m_maxLines)
            break;
    }
    lines = std::clamp(lines, m_minLines, m_maxLines);
    // Three lines at 16-pixel spacing, with frame width 0 and document margin 4, give 3 * 16 + 2 *
    // (0 + 4) = 56.
    return lines * metrics.lineSpacing() + 2 * (frameWidth() + margin);
}

void GrowingTextView::refitHeight() {
    const int height = fittingHeight();
    // When the height is unchanged there is no signal and no resize, so typing within a line stays
    // quiet.
    if (height == this->height())
        return;
    emit willChangeHeight(height);
    resize(width(), height);
}

void GrowingTextView::keyPressEvent(QKeyEvent* event) {
    // Both the main Return key and the keypad Enter key are caught; any other key goes to the
    // editor as usual.
    if (m_returnSends && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        emit returnPressed();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void GrowingTextView::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    emit didBeginEditing();
}

} // namespace platform
