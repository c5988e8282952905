/*
 * Builds an alert: a 270-pixel box of centered labels and a row of buttons, placed over a
 * translucent black fill that covers the host window. A list in this file holds every alert that
 * has been shown, as QPointers, so tests can find and tap them. Deleted alerts turn into nulls,
 * and visibleAlerts prunes them. Each button's index is its place in m_buttons. The first answer
 * hides the alert, schedules its deletion and then calls onButton.
 */
#include "platform/AlertView.h"

#include "platform/Application.h"
#include "platform/TextField.h"
#include "platform/Window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace platform {

namespace {
QList<QPointer<AlertView>>& shownAlerts() {
    static QList<QPointer<AlertView>> list;
    return list;
}
} // namespace

AlertView::AlertView(const QString& title, const QString& message, const QString& cancelTitle,
                     const QStringList& otherTitles)
    : m_title(title), m_message(message) {
    setObjectName(QStringLiteral("alertView"));
    // With an empty cancel title there is no cancel button, and the first other title takes index
    // 0.
    if (!cancelTitle.isEmpty())
        m_buttons.append(cancelTitle);
    m_buttons.append(otherTitles);
    build();
}

void AlertView::build() {
    m_box = new QWidget(this);
    m_box->setObjectName(QStringLiteral("alertBox"));
    m_box->setStyleSheet(QStringLiteral("#alertBox{background:rgba(248,248,248,245);border-radius:12px;}"
                                        "QPushButton{border:none;border-top:1px solid #DEE5EA;color:#157EFB;"
                                        "font-size:16px;min-height:42px;}"));
    auto* col = new QVBoxLayout(m_box);
    m_column = col;
    col->setContentsMargins(0, 18, 0, 0);
    col->setSpacing(6);
    // Empty texts get no label, so an alert with no message shows only its title above the
    // buttons.
    auto addLabel = [&](const QString& text, int px, bool bold) {
        if (text.isEmpty())
            return;
        auto* l = new QLabel(text, m_box);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignCenter);
        l->setContentsMargins(14, 0, 14, 0);
        QFont f = l->font();
        f.setPixelSize(px);
        f.setBold(bold);
        l->setFont(f);
        col->addWidget(l);
    };
    addLabel(m_title, 17, true);
    addLabel(m_message, 13, false);
    col->addSpacing(12);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    for (int i = 0; i < m_buttons.size(); ++i) {
        auto* b = new QPushButton(m_buttons[i], m_box);
        b->setCursor(Qt::PointingHandCursor);
        connect(b, &QPushButton::clicked, this, [this, i] { dismissWithClickedButtonIndex(i); });
        row->addWidget(b);
    }
    col->addLayout(row);
}

TextField* AlertView::addTextField(const QString& placeholder) {
    // A second call returns the existing field and ignores the new placeholder.
    if (m_field)
        return m_field;
    m_field = new TextField(m_box);
    m_field->setObjectName(QStringLiteral("alertTextField"));
    m_field->setPlaceholderText(placeholder);
    m_field->setStyleSheet(QStringLiteral("border:1px solid #C8C8C8;background:white;min-height:28px;"));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(14, 0, 14, 0);
    row->addWidget(m_field);
    // Above the spacing and the buttons' row.
    m_column->insertLayout(m_column->count() - 2, row);
    return m_field;
}

TextField* AlertView::textField() const {
    return m_field;
}

void AlertView::show(Window* window) {
    // An answered alert is already waiting for deletion, so showing it again does nothing.
    if (m_answered)
        return;
    // When no window is given and there is no key window, the alert shows as its own top-level
    // widget.
    Window* host = window ? window : Application::shared().keyWindow();
    if (!shownAlerts().contains(this))
        shownAlerts().append(this);
    if (host) {
        setGeometry(host->rect());
        host->addOverlay(this);
    } else {
        QWidget::show();
    }
}

void AlertView::dismissWithClickedButtonIndex(int index) {
    // One answer per alert: it lives on until the event loop deletes it, and a second tap must not act again.
    if (m_answered)
        return;
    m_answered = true;
    shownAlerts().removeAll(this);
    hide();
    // onButton is copied before deleteLater. The callback runs before the event loop deletes the
    // alert, so it can still read textField().
    auto callback = onButton;
    deleteLater();
    if (callback)
        callback(index);
}

QList<AlertView*> AlertView::visibleAlerts() {
    QList<AlertView*> list;
    shownAlerts().removeAll(nullptr);
    for (const auto& a : shownAlerts())
        list.append(a);
    return list;
}

bool AlertView::tapButton(const QString& title) {
    const int index = m_buttons.indexOf(title);
    // An unknown title or an already answered alert gives false. With duplicate titles, the first
    // match is tapped.
    if (index < 0 || m_answered)
        return false;
    dismissWithClickedButtonIndex(index);
    return true;
}

void AlertView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 100));
}

void AlertView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int w = 270;
    m_box->setFixedWidth(w);
    m_box->adjustSize();
    // The box is centered in the fill. On a 375-pixel-wide host, x is (375 - 270) / 2 = 52 after
    // integer division.
    m_box->move((width() - w) / 2, (height() - m_box->height()) / 2);
}

} // namespace platform
