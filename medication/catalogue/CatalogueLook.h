#pragma once

#include <QString>

namespace platform {
class TableView;
class TableViewCell;
class ViewController;
} // namespace platform
class QWidget;

// The lists shared by the catalogue and the choice of intakes (their bar is the side menu's, SideMenuBar):
// 60-point rows with the accessory mark, and group headers.
namespace cataloguelook {

platform::TableView* addTable(platform::ViewController* screen, const QString& objectName, int height);
platform::TableViewCell* rowCell(platform::TableView* table, const QString& text);
QWidget* groupHeader(const QString& title);
constexpr int kRowHeight = 60;
constexpr int kHeaderHeight = 40;

} // namespace cataloguelook
