#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QWidget;

// A label of the consultation screens: named, placed, styled, and letting touches through to its row.
QLabel* makeConsultLabel(QWidget* parent, const QString& name, const QRect& frame, const QString& style);
