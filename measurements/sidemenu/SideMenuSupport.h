#pragma once

#include <QString>
#include <QVariantList>

#include <functional>

class QLabel;
class QRect;
class QWidget;
namespace platform {
class Button;
class TableView;
class TableViewDataSource;
class TableViewDelegate;
class TextField;
class TextFieldDelegate;
class ViewController;
} // namespace platform

// What the side-menu measurement screens share beyond their bar (core/sidemenu/SideMenuBar): their labels,
// period and kind tabs, and the windows of their charts.
namespace SideMenu {

// A centred label of that pixel size and colour (empty: the default) on a clear background.
QLabel* label(const QString& text, qreal pixelSize, const QString& colour, const QRect& frame, QWidget* parent);
// Grows a label lower than a line of its font about its middle to the line's height: the phone draws such a
// line whole past its label, a label here would cut it.
void holdWholeLine(QLabel* label);
// How wide a figure of that many digits, followed by `tail` (say a decimal point), can be in the label's font:
// a value column at least this wide shows every such figure whole.
int widestFigureWidth(const QLabel* label, int digits, const QString& tail = QString());

// The entry form of the side menu's reading screens: a fixed table of `rows` rows of `rowHeight` at the top
// of `screen`'s view, and below it the blue "确定" button ("sureButton"), which runs `sure`.
struct EntryForm {
    platform::TableView* table = nullptr;
    platform::Button* sureButton = nullptr;
};
EntryForm entryForm(platform::ViewController* screen, int rows, int rowHeight, platform::TableViewDataSource* source,
                    platform::TableViewDelegate* delegate, std::function<void()> sure);

// The value field of entry row `row` ("field<row>"): right-aligned, frameless, to the left of the row's
// accessory, typing through `inputView`.
platform::TextField* entryField(QWidget* contentView, int row, int rowHeight, platform::TextFieldDelegate* delegate,
                                QWidget* inputView);

// A tab of the history panels: grey title, blue and "bp_button_high" when selected.
platform::Button* tabButton(const QString& title, int tag, QWidget* parent);
// Makes `tapped` the selected one of a group of tabs; false when it already was.
bool selectTab(platform::Button*& current, platform::Button* tapped);

// The period toast of an empty window of 7, 30 or 90 days.
QString emptyWindowText(int days);
// The toast of a history answer refused, or with entries left out that lack their figures.
QString historyRefusalText();
// Sorted by the text of "acquisitionTime", greatest first.
QVariantList newestFirst(QVariantList readings);
// The readings (maps with "acquisitionTime" as "yyyy-MM-ddTHH:mm:ss") of the last `days` days, by the
// trend charts' rules: local wall-clock time, both ends included, a time that does not read left out.
QVariantList readingsInWindow(const QVariantList& readings, int days);

} // namespace SideMenu
