#pragma once

#include <QString>

namespace platform {
class TableView;
class TableViewCell;
class ViewController;
} // namespace platform
class QWidget;

// The look shared by the catalogue and the choice of intakes: a grey screen under a white bar with a blue
// title and the menu-style back button that pops, 60-point rows with the accessory mark, and group headers.
namespace cataloguelook {

void applyBar(platform::ViewController* screen, const QString& title);
platform::TableView* addTable(platform::ViewController* screen, const QString& objectName, int height);
platform::TableViewCell* rowCell(platform::TableView* table, const QString& text);
QWidget* groupHeader(const QString& title);
constexpr int kRowHeight = 60;
constexpr int kHeaderHeight = 40;

} // namespace cataloguelook
