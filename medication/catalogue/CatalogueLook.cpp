/*
 * Builds the pieces the catalogue lists share. Tables are grey, placed 2 points below the top at
 * the screen's full width, with fixed row heights. Rows are plain cells reused under one
 * identifier, and group headers are 40 high with a single label.
 */
#include "medication/catalogue/CatalogueLook.h"

#include "core/Tool.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/ViewController.h"
#include "platform/widgets/TableView.h"
#include "platform/widgets/TableViewCell.h"

#include <QLabel>

namespace cataloguelook {

namespace {
// One identifier for every row, so any reused cell already carries the gray selection and the
// accessory mark.
const QString kCellId = QStringLiteral("DoseTableViewCell-Normal");
}

platform::TableView* addTable(platform::ViewController* screen, const QString& objectName, int height) {
    auto* table = new platform::TableView(screen->view());
    table->setObjectName(objectName);
    table->setBackgroundColor(Tool::colorWithHexString(QStringLiteral("#EDEEF3")));
    table->setGeometry(0, 2, screen->view()->width(), height);
    table->setRowHeight(kRowHeight);
    return table;
}

platform::TableViewCell* rowCell(platform::TableView* table, const QString& text) {
    platform::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(kCellId);
    if (!cell) {
        cell = new platform::TableViewCell(platform::TableViewCell::CellStyle::Value1, kCellId);
        cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::Gray);
        cell->setAccessoryView(
            new platform::ImageView(platform::Image::named(QStringLiteral("myinfo_accessory_image"))));
    }
    // Only the text is rewritten on each call; whatever the branch above set stays from the cell's
    // first use.
    cell->textLabel()->setText(text);
    return cell;
}

QWidget* groupHeader(const QString& title) {
    auto* header = new QWidget;
    // A fixed width of 320, whatever the table's width; the label sits 15 points in and 15 down.
    header->resize(320, kHeaderHeight);
    auto* label = new QLabel(title, header);
    label->setGeometry(15, 15, 120, 25);
    label->setStyleSheet(QStringLiteral("font-size:17.5px;background:transparent;"));
    return header;
}

} // namespace cataloguelook
