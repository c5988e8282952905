/*
 * Gives the catalogue's grouped lists their shared behaviour. The screen keeps its groups, makes
 * its table in viewDidLoad and serves as that table's data source and delegate. Sections map to
 * groups, rows to a group's drug texts and headers to group titles. The bar is set on every
 * appearance from the subclass's barTitle(). A tapped row's text goes to the subclass's
 * nextScreen(), and the screen it returns is pushed on the navigation stack.
 */
#include "medication/catalogue/CatalogueListScreen.h"
#include "core/sidemenu/SideMenuBar.h"

#include "medication/catalogue/CatalogueLook.h"
#include "platform/NavigationController.h"
#include "platform/widgets/IndexPath.h"
#include "platform/widgets/TableView.h"

CatalogueListScreen::CatalogueListScreen(QList<DrugGroup> groups, QString tableName, int tableHeight,
                                         QObject* parent)
    : platform::ViewController(parent), m_groups(std::move(groups)), m_tableName(std::move(tableName)),
      m_tableHeight(tableHeight) {}

void CatalogueListScreen::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    // A negative height stretches the table to the view: a view 568 high gives a table 494 high.
    const int height = m_tableHeight < 0 ? view()->height() - 74 : m_tableHeight;
    m_tableView = cataloguelook::addTable(this, m_tableName, height);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
}

void CatalogueListScreen::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    SideMenuBar::apply(this, barTitle());
}

int CatalogueListScreen::numberOfSectionsInTableView(platform::TableView*) {
    return int(m_groups.size());
}

int CatalogueListScreen::numberOfRowsInSection(platform::TableView*, int section) {
    // A section outside the groups reports no rows rather than reading past the list.
    return section >= 0 && section < m_groups.size() ? int(m_groups.at(section).drugs.size()) : 0;
}

platform::TableViewCell* CatalogueListScreen::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                   const platform::IndexPath& indexPath) {
    return cataloguelook::rowCell(tableView, m_groups.at(indexPath.section).drugs.at(indexPath.row));
}

qreal CatalogueListScreen::heightForHeaderInSection(platform::TableView*, int) {
    return cataloguelook::kHeaderHeight;
}

QWidget* CatalogueListScreen::viewForHeaderInSection(platform::TableView*, int section) {
    return cataloguelook::groupHeader(m_groups.at(section).title);
}

void CatalogueListScreen::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) {
    // Deselecting first clears the gray highlight even when no screen is pushed.
    tableView->deselectRowAtIndexPath(indexPath, true);
    platform::ViewController* next = nextScreen(m_groups.at(indexPath.section).drugs.at(indexPath.row));
    // Without a navigation controller nothing would own the new screen, so it is deleted here.
    if (platform::NavigationController* nav = navigationController())
        nav->pushViewController(next, true);
    else
        delete next;
}

platform::TableView* CatalogueListScreen::tableView() const {
    return m_tableView;
}
