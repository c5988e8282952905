/*
 * Shows the side menu's health advice screen: one grouped-table section per entry of the kinds
 * table, each with a single row giving the kind's name and item count. readItems reads every
 * pushed item from the application database once when the view loads and sorts them into m_lists
 * by type, in the same order as kinds(). Tapping a row makes the kind's list screen by class name
 * through ScreenRegistry, passes it the title and items when it accepts them, and pushes it.
 */
#include "content/pushinfo/MDVHealthAdviceViewController.h"

#include "content/pushinfo/PushInfoListVC.h"
#include "core/sidemenu/SideMenuBar.h"
#include "content/pushinfo/PushInfoStore.h"
#include "core/ScreenRegistry.h"
#include "core/Tool.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/widgets/TableView.h"
#include "platform/widgets/TableViewCell.h"

#include <QLabel>

const QList<MDVHealthAdviceViewController::Kind>& MDVHealthAdviceViewController::kinds() {
    // Built once on first use; section i of the table is entry i here. Three kinds share the same
    // list screen class, and each type string is distinct, so an item matches at most one kind.
    static const QList<Kind> table{
        {"warning_info", "预警信息", "EarlyWarningViewController"},
        {"nutrient_plan", "营养方案", "HAdInfoListViewController"},
        {"promotion_info", "促销信息", "CYJViewController"},
        {"exercise_reco", "运动建议", "CYJViewController"},
        {"health_tips", "健康贴士", "CYJViewController"},
    };
    return table;
}

MDVHealthAdviceViewController::MDVHealthAdviceViewController(QObject* parent) : platform::ViewController(parent) {
    setObjectName(QStringLiteral("MDVHealthAdviceViewController"));
    // Sized to the kind count up front so items(section) and the index writes in readItems line up
    // with kinds() before any data is read.
    m_lists.resize(kinds().size());
}

void MDVHealthAdviceViewController::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    const QRect screen = platform::Screen::bounds();
    m_table = new platform::TableView(platform::TableView::Style::Grouped, view());
    m_table->setObjectName(QStringLiteral("pushKindTable"));
    m_table->setGeometry(15, 7, screen.width() - 30, screen.height() - 74);
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    // With 74 pixels subtracted, a 568-tall screen gives a 494-tall table; five 90-pixel rows plus
    // ten 3.75-pixel headers and footers need 487.5, so everything fits and scrolling is turned
    // off. Shorter screens keep scrolling.
    if (screen.height() >= 568)
        m_table->setScrollEnabled(false);
    // The database is read only here, once per load; later appearances reload the table from the
    // stored lists.
    readItems();
}

void MDVHealthAdviceViewController::readItems() {
    // Lists are cleared first, so a failed read (no result) leaves every kind empty and rows show
    // a count of 0.
    for (auto& list : m_lists)
        list.clear();
    const auto items = PushInfoStore(Tool::databasePath()).readAll();
    if (!items)
        return;
    // An item whose type matches no kind is dropped.
    for (const PushInfoModel& item : *items)
        for (int i = 0; i < kinds().size(); ++i)
            if (item.typeM == QLatin1String(kinds()[i].type))
                m_lists[i].append(item);
}

// value() gives an empty list for a section outside the table.
QList<PushInfoModel> MDVHealthAdviceViewController::items(int section) const { return m_lists.value(section); }

void MDVHealthAdviceViewController::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    SideMenuBar::apply(this, QStringLiteral("健康建议"));
    // Reloads from the lists read at load time; it does not query the database again.
    m_table->reloadData();
}

int MDVHealthAdviceViewController::numberOfSectionsInTableView(platform::TableView*) { return kinds().size(); }

// One row per kind; the kinds are separated by sections instead of rows.
int MDVHealthAdviceViewController::numberOfRowsInSection(platform::TableView*, int) { return 1; }

platform::TableViewCell* MDVHealthAdviceViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                              const platform::IndexPath& indexPath) {
    const QString identifier = QStringLiteral("PushKindCell");
    platform::TableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        cell = new platform::TableViewCell(platform::TableViewCell::CellStyle::Value1, identifier);
        cell->setAccessoryType(platform::TableViewCell::AccessoryType::DisclosureIndicator);
    }
    // The kind's name and how many items it holds.
    cell->setObjectName(QStringLiteral("pushKind%1").arg(indexPath.section));
    cell->textLabel()->setText(QString::fromUtf8(kinds().value(indexPath.section).title));
    cell->detailTextLabel()->setText(QStringLiteral("%1 条").arg(items(indexPath.section).size()));
    return cell;
}

qreal MDVHealthAdviceViewController::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) {
    return 90;
}

qreal MDVHealthAdviceViewController::heightForHeaderInSection(platform::TableView*, int) { return 3.75; }

qreal MDVHealthAdviceViewController::heightForFooterInSection(platform::TableView*, int) { return 3.75; }

void MDVHealthAdviceViewController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                            const platform::IndexPath& indexPath) {
    tableView->deselectRowAtIndexPath(indexPath, true);
    platform::NavigationController* nav = navigationController();
    // Sections outside the kinds table are ignored, as are taps when the screen has no navigation
    // controller.
    if (!nav || indexPath.section < 0 || indexPath.section >= kinds().size())
        return;
    const Kind& kind = kinds()[indexPath.section];
    platform::ViewController* list = ScreenRegistry::create(QLatin1String(kind.listScreen));
    // Only a screen of these types receives the title or the items; any other created screen is
    // pushed as it comes.
    if (auto* own = qobject_cast<PushInfoListVC*>(list))
        own->setCurrentStr(QString::fromUtf8(kind.title));
    if (auto* listed = dynamic_cast<PushInfoListScreen*>(list))
        listed->setListArray(items(indexPath.section));
    nav->pushViewController(list, true);
}

platform::TableView* MDVHealthAdviceViewController::tableView() const { return m_table; }
