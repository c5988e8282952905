#pragma once

#include <QString>
#include <QVariantList>

#include <functional>

class QLabel;
class QRect;
class QWidget;
namespace platform {
class Button;
class ViewController;
} // namespace platform

// What the side-menu measurement screens share: their bar, their period and kind tabs, the older action
// requests they send and the windows of their charts.
namespace SideMenu {

// The side-menu look of a screen: its background, and the bar white with the title in blue and a back
// button sending `back`. Called on every appearance.
void styleScreen(platform::ViewController* screen, const QString& background, const QString& title,
                 std::function<void()> back);
// A centred label of that pixel size and colour (empty: the default) on a clear background.
QLabel* label(const QString& text, qreal pixelSize, const QString& colour, const QRect& frame, QWidget* parent);

// A 27 x 27 bar button with one picture, for the right of the bar.
platform::Button* barButton(const QString& objectName, const QString& image, std::function<void()> tapped);

// A tab of the history panels: grey title, blue and "bp_button_high" when selected.
platform::Button* tabButton(const QString& title, int tag, QWidget* parent);
// Makes `tapped` the selected one of a group of tabs; false when it already was.
bool selectTab(platform::Button*& current, platform::Button* tapped);

// The action text of an older action request: the common head for `action`, then `rest`.
QString actionText(const QString& action, const QString& rest);

// The period toast of an empty window of 7, 30 or 90 days.
QString emptyWindowText(int days);
// Sorted by the text of "acquisitionTime", greatest first.
QVariantList newestFirst(QVariantList readings);
// The readings (maps with "acquisitionTime" as "yyyy-MM-ddTHH:mm:ss") of the last `days` days, by the
// trend charts' rules: local wall-clock time, both ends included, a time that does not read left out.
QVariantList readingsInWindow(const QVariantList& readings, int days);

} // namespace SideMenu
