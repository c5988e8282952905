/*
 * Builds a horizontal bar: the constructor installs the row layout, and items and stretches are
 * appended to it left to right in call order. Each item is a flat button that runs its action when
 * clicked.
 */
#include "platform/Toolbar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

namespace platform {

Toolbar::Toolbar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("toolbar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
}

// The cast holds because the constructor installs a QHBoxLayout. A stretch added before an item
// pushes that item, and any after it, to the right end.
void Toolbar::addFlexibleSpace() { static_cast<QHBoxLayout*>(layout())->addStretch(1); }

QWidget* Toolbar::addItem(const QString& title, std::function<void()> action) {
    auto* b = new QPushButton(title, this);
    b->setFlat(true);
    // With no focus policy, a click on an item leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton{border:none;color:#157EFB;font-size:16px;padding:0 8px;}"));
    connect(b, &QPushButton::clicked, this, [action] {
        if (action)
            action();
    });
    layout()->addWidget(b);
    return b;
}

void Toolbar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0xF7, 0xF7, 0xF7));
    p.fillRect(QRect(0, 0, width(), 1), QColor(0xC8, 0xC7, 0xCC));
}

} // namespace platform
