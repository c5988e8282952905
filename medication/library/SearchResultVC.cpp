/*
 * Builds a screen with a centred title, a back button that pops it, and a table that this screen
 * feeds and handles itself. The names come from setSearchDrugArray and are read each time the
 * screen is about to show. An empty list hides the table; any other list reloads it, with one
 * plain row per name.
 */
#include "medication/library/SearchResultVC.h"

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/widgets/TableView.h"
#include "platform/widgets/TableViewCell.h"

#include <QLabel>

namespace {
// One reuse identifier for every row, so all rows share one kind of cell.
const QString kCellId = QStringLiteral("DoseTableViewCell-Normal");
}

SearchResultVC::SearchResultVC(QObject* parent) : platform::ViewController(parent) {
    setObjectName(QStringLiteral("SearchResultVC"));
}

SearchResultVC::~SearchResultVC() = default;

platform::TableView* SearchResultVC::tableView() const {
    return m_tableView;
}

void SearchResultVC::viewDidLoad() {
    auto* title = new QLabel(QStringLiteral("添加用药"));
    title->resize(100, 40);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color:#15BEEE;font-size:28px;background:transparent;"));
    // The label is set as the bar's title view instead of a text title.
    navigationItem()->setTitleView(title);

    auto* back = new platform::Button;
    back->setObjectName(QStringLiteral("backButton"));
    back->resize(27, 27);
    back->setBackgroundImage(platform::Image::named(QStringLiteral("back_menu_icon"), QSize(27, 27)));
    // A second image is used for the pressed state.
    back->setBackgroundImage(platform::Image::named(QStringLiteral("back_menu_icon_high"), QSize(27, 27)),
                             platform::Button::Highlighted);
    connect(back, &platform::Button::clicked, this, [this] {
        if (platform::NavigationController* nav = navigationController())
            nav->popViewControllerAnimated(true);
    });
    navigationItem()->setLeftBarItem(back);

    view()->setStyleSheet(QStringLiteral("background:#EDEEF3;"));
    m_tableView = new platform::TableView(view());
    m_tableView->setObjectName(QStringLiteral("searchResultTable"));
    // The table uses the same light grey as the view, so its edges do not show.
    m_tableView->setBackgroundColor(QColor(0xED, 0xEE, 0xF3));
    // The table starts 10 below the top and leaves 74 at the bottom, sized from the view as it is
    // at load.
    m_tableView->setGeometry(0, 10, view()->width(), view()->height() - 74);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
}

void SearchResultVC::viewWillAppear(bool) {
    // Before the view has loaded there is no table to update.
    if (!m_tableView)
        return;
    m_tableView->setVisible(!m_searchDrugArray.isEmpty());
    if (!m_searchDrugArray.isEmpty())
        m_tableView->reloadData();
}

int SearchResultVC::numberOfRowsInSection(platform::TableView*, int) {
    // Whatever section is asked for, the count is the number of names held.
    return int(m_searchDrugArray.size());
}

// The rows carry no text, as the found names were never shown here.
platform::TableViewCell* SearchResultVC::cellForRowAtIndexPath(platform::TableView* tableView,
                                                              const platform::IndexPath&) {
    platform::TableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(kCellId);
    // A new cell is built only when none can be reused. It gets the value style, grey highlight
    // and an accessory image.
    if (!cell) {
        cell = new platform::TableViewCell(platform::TableViewCell::CellStyle::Value1, kCellId);
        cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::Gray);
        cell->setAccessoryView(new platform::ImageView(platform::Image::named(QStringLiteral("myinfo_accessory_image"))));
    }
    return cell;
}

qreal SearchResultVC::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) {
    // Every row is 60 high.
    return 60;
}

void SearchResultVC::didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) {
    // The selection is cleared with animation and nothing else happens.
    tableView->deselectRowAtIndexPath(indexPath, true);
}
