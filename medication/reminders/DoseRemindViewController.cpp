/*
 * Shows the dose-reminder screen as a table with fixed section and row counts and picture headers.
 * viewDidLoad creates the table and makes this controller its data source and delegate; the table
 * then calls back for counts, heights, headers and cells. Cells are reused by identifier. A new
 * cell gets its card views and one dose badge once, and every cell handed out gets its background
 * picture set again.
 */
#include "medication/reminders/DoseRemindViewController.h"
#include "core/sidemenu/SideMenuBar.h"

#include "core/Tool.h"
#include "medication/reminders/DoseRemindTableViewCell.h"
#include "medication/reminders/DoseRemindView.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/TableView.h"

namespace {

// Five sections of two rows make 10 cards, each 107.5 high, under a 51-high header per section.
constexpr int kSections = 5;
constexpr int kRowsPerSection = 2;
constexpr int kHeaderHeight = 51;
const QString kCellId = QStringLiteral("HealthAdviceCell");

} // namespace

DoseRemindViewController::DoseRemindViewController(QObject* parent) : platform::ViewController(parent) {
    setObjectName(QStringLiteral("DoseRemindViewController"));
    setTitle(QStringLiteral("服药提醒"));
}

void DoseRemindViewController::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    m_tableView = new platform::TableView(view());
    m_tableView->setObjectName(QStringLiteral("doseRemindTable"));
    // The table is inset 15 on each side and 7 from the top; its height is the screen height minus
    // 74.
    m_tableView->setGeometry(15, 7, view()->width() - 30, platform::Screen::bounds().height() - 74);
    m_tableView->setBackgroundColor(Tool::colorWithHexString(QStringLiteral("#EDEEF3")));
    m_tableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
}

void DoseRemindViewController::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    // The side menu is applied on every appearance rather than once at load.
    SideMenuBar::apply(this, QStringLiteral("服药提醒"));
}

int DoseRemindViewController::numberOfSectionsInTableView(platform::TableView*) {
    return kSections;
}

int DoseRemindViewController::numberOfRowsInSection(platform::TableView*, int) {
    return kRowsPerSection;
}

qreal DoseRemindViewController::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) {
    return DoseRemindTableViewCell::kHeight;
}

qreal DoseRemindViewController::heightForHeaderInSection(platform::TableView*, int) {
    return kHeaderHeight;
}

QWidget* DoseRemindViewController::viewForHeaderInSection(platform::TableView* tableView, int section) {
    // Only the first section uses the top header picture; every later section uses the bottom one.
    const QString name = section == 0 ? QStringLiteral("early_warning_header") : QStringLiteral("early_warning_bottom_header");
    const QSize size(tableView->width(), kHeaderHeight);
    // The header picture is requested at the table's width and the 51 header height.
    auto* header = new platform::ImageView(platform::Image::named(name, size));
    header->setObjectName(name);
    header->resize(size);
    return header;
}

platform::TableViewCell* DoseRemindViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                        const platform::IndexPath&) {
    // qobject_cast gives null both when nothing is free to reuse and when the reused cell is of
    // another class, and either case makes a new cell.
    auto* cell = qobject_cast<DoseRemindTableViewCell*>(tableView->dequeueReusableCellWithIdentifier(kCellId));
    if (!cell) {
        cell = new DoseRemindTableViewCell(kCellId);
        cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
        // createUI must run before mainContentView is used, because the strip exists only after
        // it.
        cell->createUI(tableView->width());
        auto* badge = new DoseRemindView(cell->mainContentView()->contentView());
        badge->setGeometry(0, 0, 72, 60);
        badge->setDoseNum(QStringLiteral("122"), QStringLiteral("阿司匹林"));
        // The card's single badge has its separator hidden.
        badge->sepDoseView()->hide();
    }
    // The background is set on every call, reused cells included, at the table's current width.
    cell->backGroundImageView()->setImage(platform::Image::named(
        QStringLiteral("dose_remind_back"), QSize(tableView->width(), qRound(DoseRemindTableViewCell::kHeight))));
    return cell;
}

void DoseRemindViewController::didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) {
    // The row is deselected at once, so no card stays highlighted after a tap.
    tableView->deselectRowAtIndexPath(indexPath, true);
}
