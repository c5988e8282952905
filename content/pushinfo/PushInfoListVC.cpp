/*
 * Shows pushed-information lists with one item per grouped-table section. The RowStyle chosen at
 * construction fixes the row layout, the row height and the reuse identifier, and the two
 * subclasses only pick a style. The title and items must be set before the screen appears;
 * viewWillAppear applies the title and reloads. Tapping an item whose address MDVWebVC accepts
 * opens it in a web screen under the same title.
 */
#include "content/pushinfo/PushInfoListVC.h"

#include "content/advice/MDVWebVC.h"
#include "content/pushinfo/PushInfoListCell.h"
#include "core/sidemenu/SideMenuBar.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/widgets/TableView.h"

PushInfoListVC::PushInfoListVC(RowStyle style, QObject* parent) : platform::ViewController(parent), m_style(style) {}

CYJViewController::CYJViewController(QObject* parent) : PushInfoListVC(RowStyle::WithPicture, parent) {
    setObjectName(QStringLiteral("CYJViewController"));
}

HAdInfoListViewController::HAdInfoListViewController(QObject* parent) : PushInfoListVC(RowStyle::Plain, parent) {
    setObjectName(QStringLiteral("HAdInfoListViewController"));
}

QString PushInfoListVC::reuseIdentifier() const {
    // The identifier follows the style, so a dequeued cell always has the layout this screen's
    // style expects.
    return m_style == RowStyle::WithPicture ? QStringLiteral("CYJCell") : QStringLiteral("HealthAdviceCell");
}

void PushInfoListVC::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    const QRect screen = platform::Screen::bounds();
    m_table = new platform::TableView(platform::TableView::Style::Grouped, view());
    m_table->setObjectName(QStringLiteral("pushInfoTable"));
    m_table->setGeometry(15, 7, screen.width() - 30, screen.height() - 74);
    m_table->setDataSource(this);
    m_table->setDelegate(this);
}

void PushInfoListVC::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    SideMenuBar::apply(this, m_currentStr);
    m_table->reloadData();
}

int PushInfoListVC::numberOfSectionsInTableView(platform::TableView*) { return m_listArray.size(); }

int PushInfoListVC::numberOfRowsInSection(platform::TableView*, int) { return 1; }

platform::TableViewCell* PushInfoListVC::cellForRowAtIndexPath(platform::TableView* tableView,
                                                               const platform::IndexPath& indexPath) {
    // The static_cast relies on every cell under this identifier being created as a
    // PushInfoListCell, which the branch below does.
    auto* cell = static_cast<PushInfoListCell*>(tableView->dequeueReusableCellWithIdentifier(reuseIdentifier()));
    if (!cell)
        cell = new PushInfoListCell(m_style == RowStyle::WithPicture, reuseIdentifier(),
                                    platform::Screen::bounds().width());
    // The section index picks the item, since each section holds exactly one row.
    cell->fill(m_listArray.value(indexPath.section));
    return cell;
}

qreal PushInfoListVC::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) {
    return m_style == RowStyle::WithPicture ? 235 : 83;
}

// Together with the 7.5 footer, items are spaced 15 pixels apart.
qreal PushInfoListVC::heightForHeaderInSection(platform::TableView*, int) { return 7.5; }

qreal PushInfoListVC::heightForFooterInSection(platform::TableView*, int) { return 7.5; }

void PushInfoListVC::didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) {
    tableView->deselectRowAtIndexPath(indexPath, true);
    platform::NavigationController* nav = navigationController();
    // Taps are ignored when there are no items, no navigation controller, the section is out of
    // range, or the web screen refuses the item's address.
    if (m_listArray.isEmpty() || !nav || indexPath.section >= m_listArray.size() ||
        !MDVWebVC::acceptsAddress(m_listArray[indexPath.section].urlM))
        return;
    auto* web = new MDVWebVC;
    // Kept as a guarded pointer, so it turns null once the web screen is destroyed.
    m_webVC = web;
    // The view is loaded before the address and title are given.
    web->view();
    web->setUrlString(m_listArray[indexPath.section].urlM);
    web->setTitleStr(m_currentStr);
    nav->pushViewController(web, true);
}

platform::TableView* PushInfoListVC::tableView() const { return m_table; }
