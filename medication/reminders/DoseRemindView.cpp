/*
 * A fixed-layout dose badge. The constructor creates only the separator; setDoseNum adds a large
 * number label over a smaller name label, sized from the widget's current width and height, and
 * then places the separator. The frame must therefore be set before setDoseNum.
 */
#include "medication/reminders/DoseRemindView.h"

#include <QLabel>

namespace {

QLabel* centredLabel(QWidget* parent, const QString& text, int pixelSize, const QRect& frame) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("font-size:%1px;background:transparent;").arg(pixelSize));
    label->setGeometry(frame);
    return label;
}

} // namespace

DoseRemindView::DoseRemindView(QWidget* parent) : QWidget(parent) {
    m_sepDoseView = new QWidget(this);
    m_sepDoseView->setObjectName(QStringLiteral("sepDoseView"));
    m_sepDoseView->setStyleSheet(QStringLiteral("background:#DFDFDF;"));
    // A plain QWidget paints a style-sheet background only with WA_StyledBackground set.
    m_sepDoseView->setAttribute(Qt::WA_StyledBackground);
}

void DoseRemindView::setDoseNum(const QString& num, const QString& type) {
    const int w = width();
    const int h = height();
    // Both labels are w - 1 wide. On a 60-high badge the number takes y 4–34 and the name y 34–64.
    m_numLabel = centredLabel(this, num, 32, QRect(0, 4, w - 1, 30));
    m_numLabel->setObjectName(QStringLiteral("doseNumLabel"));
    m_typeLabel = centredLabel(this, type, 13, QRect(0, 34, w - 1, 30));
    m_typeLabel->setObjectName(QStringLiteral("doseTypeLabel"));
    // The separator is inset 10 at the top and bottom, so a 60-high badge gets a 40-high line.
    m_sepDoseView->setGeometry(w, 10, 1, h - 20);
}

QWidget* DoseRemindView::sepDoseView() const {
    return m_sepDoseView;
}

QLabel* DoseRemindView::numLabel() const {
    return m_numLabel;
}

QLabel* DoseRemindView::typeLabel() const {
    return m_typeLabel;
}
