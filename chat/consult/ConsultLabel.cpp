/*
 * Creates a label under the parent with its name, frame and style set, letting mouse events pass
 * through it.
 */
#include "chat/consult/ConsultLabel.h"

#include <QLabel>

QLabel* makeConsultLabel(QWidget* parent, const QString& name, const QRect& frame, const QString& style) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(frame);
    label->setStyleSheet(style);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}
