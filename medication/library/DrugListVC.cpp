/*
 * Shows the cached drug library as lettered sections with an A-to-Z index, a search field and a
 * scan button, and opens the plan editor for a picked drug. viewDidLoad builds the widgets, shows
 * the cache, then starts a DrugLibraryLoader; its libraryLoaded signal makes the screen read the
 * cache again. m_library holds the listing. showEntries turns a set of its positions into three
 * per-section arrays (headers, row names and row sources), which the table's data-source methods
 * and the row pick read together. A search re-sections only the found positions, and picking a row
 * reads the full record from the database by rowid.
 */
#include "medication/library/DrugListVC.h"

#include "core/Tool.h"
#include "core/ScreenRegistry.h"
#include "medication/library/ChineseString.h"
#include "medication/library/DrugLibraryLoader.h"
#include "medication/library/DrugSearch.h"
#include "medication/library/MedicationDatabase.h"
#include "medication/plans/AddDrugDetailVC.h"
#include "medication/plans/PlanScreens.h"
#include "medication/plans/UseDrugModel.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/TextField.h"
#include "platform/widgets/SectionIndexBar.h"
#include "platform/widgets/TableView.h"
#include "platform/widgets/TableViewCell.h"

#include <QEvent>
#include <QLabel>
#include <QLoggingCategory>

#include <vector>

namespace {
Q_LOGGING_CATEGORY(lcDrugList, "mdv.medication.druglist")

const QString kCellId = QStringLiteral("DoseTableViewCell-Normal");
const QColor kBackground(0xED, 0xEE, 0xF3);
constexpr int kSearchBarHeight = 44;
constexpr int kIndexWidth = 16;

// Copies each library field into the editor's model; the model's other fields keep the values of a
// default UseDrugModel.
UseDrugModel modelOf(const DrugLibraryEntry& entry) {
    UseDrugModel model;
    model.drugNameM = entry.name;
    model.idM = entry.id;
    model.productPlaceM = entry.productPlace;
    model.specM = entry.spec;
    model.drugUrlM = entry.drugUrl;
    model.drugNoM = entry.drugNo;
    return model;
}

// The 20-high section header: the letter between two thin lines.
QWidget* sectionHeader(const QString& letter) {
    auto* header = new QWidget;
    header->setAutoFillBackground(true);
    header->setStyleSheet(QStringLiteral("background:#F8F8F8;"));
    auto* label = new QLabel(letter, header);
    label->setGeometry(15, 0, 120, 20);
    label->setStyleSheet(QStringLiteral("background:transparent;font-size:14px;"));
    for (int y : {0, 19}) {
        auto* line = new QWidget(header);
        line->setObjectName(QStringLiteral("headerLine"));
        line->setGeometry(0, y, 320, 1);
        line->setStyleSheet(QStringLiteral("background:#E4E4E4;"));
    }
    return header;
}
} // namespace

DrugListVC::DrugListVC(const Patient& patient, QObject* parent) : CDBaseVC(parent), m_patient(patient) {
    setObjectName(QStringLiteral("DrugListVC"));
    setNavTitle(QStringLiteral("药品库"));
    setTitle(QStringLiteral("药品库"));
}

DrugListVC::~DrugListVC() = default;

// A to Z, then "#", the same order listOrder gives the sections, so the bar reads top to bottom
// like the list.
QStringList DrugListVC::indexTitles() {
    QStringList titles;
    for (char c = 'A'; c <= 'Z'; ++c)
        titles << QString(QLatin1Char(c));
    titles << QStringLiteral("#");
    return titles;
}

platform::TableView* DrugListVC::tableView() const {
    return m_tableView;
}

platform::SectionIndexBar* DrugListVC::indexBar() const {
    return m_indexBar;
}

void DrugListVC::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    buildLayout();

    // Without a readable database the screen stays empty and no request is made.
    if (!showCachedLibrary()) {
        qCWarning(lcDrugList) << "Open database failed";
        return;
    }

    m_loader = new DrugLibraryLoader(this);
    // The loader has kept the new library in the cache before it says so.
    connect(m_loader, &DrugLibraryLoader::libraryLoaded, this, &DrugListVC::showCachedLibrary);
    m_loader->load();
}

void DrugListVC::buildLayout() {
    view()->setStyleSheet(QStringLiteral("background:#EDEEF3;"));
    platform::Button* scan = planscreens::barButton(QStringLiteral("scanButton"), QStringLiteral("nav_search"));
    connect(scan, &platform::Button::clicked, this, &DrugListVC::openScanner);
    navigationItem()->setRightBarItem(scan);

    m_searchBar = new platform::TextField(view());
    m_searchBar->setObjectName(QStringLiteral("searchBar"));
    m_searchBar->setPlaceholderText(QStringLiteral("请输入关键字"));
    m_searchBar->setStyleSheet(QStringLiteral("background:rgb(244,244,244);"));
    m_searchBar->setDelegate(this);
    doAddToolbar(m_searchBar);

    m_notFoundLabel = new QLabel(QStringLiteral("抱歉，未搜索到您所需的药品"), view());
    m_notFoundLabel->setObjectName(QStringLiteral("notFoundLabel"));
    m_notFoundLabel->setAlignment(Qt::AlignCenter);
    m_notFoundLabel->setStyleSheet(QStringLiteral("background:transparent;font-size:17px;"));
    m_notFoundLabel->hide();

    m_addButton = new platform::Button(view());
    m_addButton->setObjectName(QStringLiteral("addNowButton"));
    m_addButton->setTitle(QStringLiteral("立即添加"));
    m_addButton->setTitle(QStringLiteral("立即添加"), platform::Button::Highlighted);
    m_addButton->setTitleColor(QColor(0x26, 0x69, 0x9E));
    m_addButton->setTitleColor(Qt::gray, platform::Button::Highlighted);
    // A null entry opens a blank editor, for a drug that is not in the library.
    connect(m_addButton, &platform::Button::clicked, this, [this] { pushEditor(nullptr); });
    m_addButton->hide();

    m_tableView = new platform::TableView(view());
    m_tableView->setObjectName(QStringLiteral("drugListTable"));
    m_tableView->setBackgroundColor(kBackground);
    m_tableView->setSeparatorInset(QMargins());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);

    m_indexBar = new platform::SectionIndexBar(view());
    m_indexBar->setObjectName(QStringLiteral("sectionIndex"));
    m_indexBar->setTitles(indexTitles());
    connect(m_indexBar, &platform::SectionIndexBar::titleChosen, this,
            [this](const QString& title) { sectionForSectionIndexTitle(title); });

    // Resizes of the view come back through eventFilter, which lays the widgets out again.
    view()->installEventFilter(this);
    layoutViews();
    m_searchBar->show();
    m_tableView->show();
    m_indexBar->show();
}

void DrugListVC::layoutViews() {
    const int w = view()->width();
    const int h = view()->height();
    m_searchBar->setGeometry(0, 0, w, kSearchBarHeight);
    m_notFoundLabel->setGeometry(0, kSearchBarHeight + 40, w, 25);
    m_addButton->setGeometry(15, kSearchBarHeight + 40 + 25 + 10, w - 30, 45);
    // The table fills the screen below the search bar but for the index's strip at the right, so the
    // index never covers the rows' arrows.
    const QRect table(0, kSearchBarHeight - 1, w - kIndexWidth, h - kSearchBarHeight + 1);
    m_tableView->setGeometry(table);
    // The index is inset 20 from the table's top and bottom. Example: a 320 × 568 view gives the
    // table (0, 43, 304, 525) and the index (304, 63, 16, 485).
    m_indexBar->setGeometry(w - kIndexWidth, table.top() + 20, kIndexWidth, table.height() - 40);
    // Whether the rows are shown, not whether the screen is on the window yet.
    m_indexBar->setVisible(!m_tableView->isHidden());
}

bool DrugListVC::eventFilter(QObject* watched, QEvent* event) {
    // m_tableView is set in buildLayout, so a resize before the widgets exist does nothing.
    if (watched == view() && event->type() == QEvent::Resize && m_tableView)
        layoutViews();
    return CDBaseVC::eventFilter(watched, event);
}

bool DrugListVC::showCachedLibrary() {
    {
        // The database object exists only for the read, inside this block, and is gone before the
        // table reloads.
        MedicationDatabase database(Tool::databasePath());
        if (!database.isOpen())
            return false;
        // m_library is replaced only when the database opened; on failure the list already shown
        // stays as it is.
        m_library = DrugLibraryCache(database).listing();
    }
    showEntries(m_library.order);
    return true;
}

void DrugListVC::showEntries(const QList<int>& entries) {
    // entries are positions in m_library, in list order. The three arrays below stay parallel,
    // with one item per section.
    ChineseString::Sections sections = ChineseString::sections(m_library.names, m_library.keys, entries);
    m_headerStrArray = std::move(sections.letters);
    m_leftTitleArray = std::move(sections.rows);
    m_rowEntries = std::move(sections.sources);
    if (m_tableView)
        m_tableView->reloadData();
}

bool DrugListVC::textFieldShouldReturn(platform::TextField* field) {
    if (field == m_searchBar)
        searchBarSearchButtonClicked();
    return true;
}

void DrugListVC::searchBarSearchButtonClicked() {
    if (!m_searchBar)
        return;
    m_searchBar->resignFirstResponder();
    // found holds positions into m_library.names; they are put back into list order below before
    // sectioning.
    const QList<int> found = searchDrugIndexes(m_library.names, m_searchBar->text());
    const bool any = !found.isEmpty();
    // When nothing matches, the table and index are hidden and the not-found text and add button
    // show in their place.
    m_tableView->setVisible(any);
    m_indexBar->setVisible(any);
    m_notFoundLabel->setVisible(!any);
    m_addButton->setVisible(!any);
    if (any) {
        // The found entries, kept in the library's list order.
        std::vector<bool> isFound(size_t(m_library.names.size()), false);
        for (int i : found)
            isFound[size_t(i)] = true;
        QList<int> ordered;
        ordered.reserve(found.size());
        // Walking order and keeping only the found positions gives list order. Example: order [2,
        // 0, 1] and found [0, 2] give [2, 0].
        for (int i : std::as_const(m_library.order)) {
            if (isFound[size_t(i)])
                ordered.append(i);
        }
        showEntries(ordered);
    }
}

void DrugListVC::sectionForSectionIndexTitle(const QString& title) {
    if (!m_tableView || m_headerStrArray.isEmpty())
        return;
    // A title with no section gives −1, which is raised to 0, the first section. Example: with
    // sections A, C and #, "B" goes to A and "#" to the third section.
    const int section = std::max<int>(0, int(m_headerStrArray.indexOf(title)));
    // The section's header comes to the top, as the phone's index does.
    m_tableView->setContentOffset(QPoint(0, m_tableView->rectForHeaderInSection(section).top()));
}

int DrugListVC::numberOfSectionsInTableView(platform::TableView*) {
    return int(m_leftTitleArray.size());
}

int DrugListVC::numberOfRowsInSection(platform::TableView*, int section) {
    // Sections out of range have no rows; cellForRowAtIndexPath and didSelectRowAtIndexPath rely
    // on this for their bounds checks.
    return section >= 0 && section < m_leftTitleArray.size() ? int(m_leftTitleArray.at(section).size()) : 0;
}

platform::TableViewCell* DrugListVC::cellForRowAtIndexPath(platform::TableView* tableView,
                                                          const platform::IndexPath& indexPath) {
    // A reused cell already has its style, so only a new cell is configured.
    platform::TableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(kCellId);
    if (!cell) {
        cell = new platform::TableViewCell(platform::TableViewCell::CellStyle::Value1, kCellId);
        cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::Gray);
        cell->setAccessoryView(
            new platform::ImageView(platform::Image::named(QStringLiteral("ic_right"), QSize(6, 13))));
        cell->textLabel()->setStyleSheet(QStringLiteral("color:#656D78;font-size:14px;"));
    }
    const int rows = numberOfRowsInSection(tableView, indexPath.section);
    // A row out of range gets the empty text instead of indexing past its section.
    cell->textLabel()->setText(indexPath.row >= 0 && indexPath.row < rows
                                   ? m_leftTitleArray.at(indexPath.section).at(indexPath.row)
                                   : QString());
    return cell;
}

qreal DrugListVC::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) {
    return 44;
}

qreal DrugListVC::heightForHeaderInSection(platform::TableView*, int) {
    return 20;
}

QWidget* DrugListVC::viewForHeaderInSection(platform::TableView*, int section) {
    // value() gives the empty text for a section out of range, so that header shows no letter.
    return sectionHeader(m_headerStrArray.value(section));
}

void DrugListVC::willDisplayCell(platform::TableView*, platform::TableViewCell* cell, const platform::IndexPath&) {
    if (cell)
        cell->setSeparatorInset(QMargins());
}

void DrugListVC::didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) {
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 0 || indexPath.row >= numberOfRowsInSection(tableView, indexPath.section))
        return;
    qCDebug(lcDrugList) << "name=" << m_leftTitleArray.at(indexPath.section).at(indexPath.row);
    // The row's own entry: names may have blanks around them, and two entries may share one name.
    // The list holds names only; the whole record is read when its row is picked.
    const int entry = m_rowEntries.value(indexPath.section).value(indexPath.row, -1);
    if (entry < 0 || entry >= m_library.rows.size())
        return;
    MedicationDatabase database(Tool::databasePath());
    const std::optional<DrugLibraryEntry> picked =
        DrugLibraryCache(database).entry(m_library.rows.at(entry), m_library.names.at(entry));
    if (picked)
        pushEditor(&*picked);
    else
        qCWarning(lcDrugList) << "the picked entry is no longer in the library";
}

void DrugListVC::pushEditor(const DrugLibraryEntry* entry) {
    const UseDrugModel model = entry ? modelOf(*entry) : UseDrugModel();
    // A null entry passes no model, which opens the blank editor used by the add button.
    auto* editor = new AddDrugDetailVC(m_patient, entry ? &model : nullptr, true);
    // When the screen has no navigation controller, the editor is never shown and is deleted
    // later.
    if (platform::NavigationController* nav = navigationController())
        nav->pushViewController(editor, true);
    else
        editor->deleteLater();
}

void DrugListVC::openScanner() {
    // The scanner screen is created by its registered name with this patient; without a navigation
    // controller nothing is created.
    if (platform::NavigationController* nav = navigationController())
        nav->pushViewController(ScreenRegistry::create(QStringLiteral("ScanMedicationsVC"), m_patient), true);
}
