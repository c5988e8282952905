#pragma once

#include <QString>

class QLabel;
class QWidget;
struct UseDrugModel;

// Small view helpers shared by the plan screens.
namespace planviews {
QLabel* makeLabel(QWidget* parent, const QString& objectName, int pixelSize, const QString& colour);
// The orange origin hint, white on "0xf96729" with round ends.
QLabel* makeHint(QWidget* parent);
// "亲友添加" for plans a relative added, "员工添加" for a staff member's, else empty.
QString originHint(const UseDrugModel& model);
} // namespace planviews
