#pragma once

// Whether a side-menu card draws its texts whole, as a person reads them.
#include <QFontMetrics>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QStyle>

#include <utility>

namespace sidemenutest {

// Why the label's text is not drawn whole (wider or taller than the label, so cut or ended with "…");
// empty when it is.
inline QString notWhole(const QLabel* label) {
    const QFontMetrics metrics = label->fontMetrics();
    const int wide = metrics.horizontalAdvance(label->text());
    if (wide <= label->width() && metrics.height() <= label->height())
        return {};
    return QStringLiteral("\"%1\" is %2x%3 in a label of %4x%5")
        .arg(label->text())
        .arg(wide)
        .arg(metrics.height())
        .arg(label->width())
        .arg(label->height());
}

// The texts of the card's shown labels, in the labels' order.
inline QStringList shownTexts(const QWidget* card) {
    QStringList texts;
    for (const QLabel* label : card->findChildren<QLabel*>()) {
        if (label->isVisibleTo(card) && !label->text().isEmpty())
            texts.append(label->text());
    }
    return texts;
}

// Why the card's shown texts are not each drawn whole and apart from the others; empty when they are.
inline QString notWholeAndApart(const QWidget* card) {
    QList<std::pair<QString, QRect>> drawn; // each text and where it is drawn in the card
    for (const QLabel* label : card->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(card) || label->text().isEmpty())
            continue;
        if (const QString why = notWhole(label); !why.isEmpty())
            return why;
        const QFontMetrics metrics = label->fontMetrics();
        const QSize size(metrics.horizontalAdvance(label->text()), metrics.height());
        const QRect frame(label->mapTo(card, QPoint(0, 0)), label->size());
        const QRect text = QStyle::alignedRect(Qt::LeftToRight, label->alignment(), size, frame);
        for (const auto& [otherText, other] : drawn) {
            if (text.intersects(other))
                return QStringLiteral("\"%1\" is drawn over \"%2\"").arg(label->text(), otherText);
        }
        drawn.append({label->text(), text});
    }
    return {};
}

} // namespace sidemenutest
