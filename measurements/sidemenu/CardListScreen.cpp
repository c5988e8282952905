/*
 * Builds the shared card table and answers its delegate calls. makeTable places one table in the
 * screen's view, inset 15 points on each side and 7 from the top, 74 points shorter than the
 * screen, and makes this screen both its data source and its delegate, so subclasses supply only
 * row counts and cells.
 */
#include "measurements/sidemenu/CardListScreen.h"

#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/widgets/TableView.h"

void CardListScreen::makeTable(qreal rowHeight) {
    const QSize screen = platform::Screen::bounds().size();
    m_myTableView = new platform::TableView(view());
    m_myTableView->setObjectName(QStringLiteral("myTableView"));
    m_myTableView->setGeometry(15, 7, screen.width() - 30, screen.height() - 74);
    m_myTableView->setBackgroundColor(QColor(0xED, 0xEE, 0xF3));
    m_myTableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_myTableView->setRowHeight(rowHeight);
    m_myTableView->setDataSource(this);
    m_myTableView->setDelegate(this);
}

qreal CardListScreen::heightForHeaderInSection(platform::TableView*, int) {
    // Zero keeps every section without a header.
    return 0;
}

void CardListScreen::didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) {
    tableView->deselectRowAtIndexPath(indexPath, true);
}

void CardListScreen::backButtonAction() {
    if (platform::NavigationController* nav = navigationController())
        nav->popViewControllerAnimated(true);
}
