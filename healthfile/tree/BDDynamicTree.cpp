/*
 * Shows a flat node list as an expandable table. The visible rows, m_dataSource, are the roots
 * plus the children of open groups, each set of children inserted right below its parent. All
 * nodes are owned through unique_ptr in m_nodesArray; m_dataSource and subNodes only point into
 * it. A tapped row is first reported to the delegate and then, for a group, toggled. Opening any
 * group also requests the photo list, whose answer refills m_mArray as the photos plus a trailing
 * add tile and lays the footer out again.
 */
#include "healthfile/tree/BDDynamicTree.h"

#include "core/Tool.h"
#include "core/YMUIUtil.h"
#include "healthfile/record/HealthProfile.h"
#include "healthfile/tree/BDDynamicTreeCell.h"
#include "platform/Button.h"
#include "platform/Screen.h"
#include "platform/widgets/TableView.h"

#include <QDebug>

namespace {
// The photo group's number; photoNodeId() makes it "node_3000", which is matched against nodeId
// when toggling and when laying out the footer.
constexpr int kPhotoNode = 3000;
QString photoNodeId() {
    return QStringLiteral("node_%1").arg(kPhotoNode);
}
} // namespace

BDDynamicTree::BDDynamicTree(const QRect& frame, std::vector<BDDynamicTreeNode> nodes,
                             const QString& patientId, QWidget* parent)
    : QWidget(parent), m_patientId(patientId) {
    setObjectName(QStringLiteral("dynamicTree"));
    setGeometry(frame);
    // Each node lives on the heap, so the raw pointers kept in m_dataSource and subNodes stay
    // valid even if the vector reallocates.
    for (BDDynamicTreeNode& node : nodes)
        m_nodesArray.push_back(std::make_unique<BDDynamicTreeNode>(std::move(node)));
    // At first only the roots are shown, in list order, and every group starts closed.
    rootNodeT();
    m_tableView = new platform::TableView(this);
    m_tableView->setObjectName(QStringLiteral("treeTable"));
    m_tableView->setGeometry(0, 0, frame.width(), frame.height());
    // Each row ends in a full-width line.
    m_tableView->setSeparatorColor(QColor(0xDE, 0xE5, 0xEA));
    m_tableView->setSeparatorInset(QMargins());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    // This must follow the table's creation, because the footer is installed on m_tableView.
    initFootView();
}

BDDynamicTree::~BDDynamicTree() = default;

platform::TableView* BDDynamicTree::tableView() const {
    return m_tableView;
}

platform::Button* BDDynamicTree::saveButton() const {
    return m_saveButton;
}

void BDDynamicTree::rootNodeT() {
    for (const auto& node : m_nodesArray)
        if (node->isRoot())
            m_dataSource.append(node.get());
}

// A linear search that returns the first match, so of two nodes with the same id the later one is
// never found.
BDDynamicTreeNode* BDDynamicTree::nodeById(const QString& nodeId) const {
    for (const auto& node : m_nodesArray)
        if (node->nodeId == nodeId)
            return node.get();
    return nullptr;
}

void BDDynamicTree::reloadData() {
    if (m_tableView)
        m_tableView->reloadData();
}

int BDDynamicTree::numberOfRowsInSection(platform::TableView*, int) {
    return int(m_dataSource.size());
}

qreal BDDynamicTree::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) {
    // Every row is the same height; heightForCellWithType ignores its argument and returns 55.
    return BDDynamicTreeCell::heightForCellWithType(1);
}

platform::TableViewCell* BDDynamicTree::cellForRowAtIndexPath(platform::TableView* tableView,
                                                              const platform::IndexPath& indexPath) {
    auto* cell = qobject_cast<BDDynamicTreeCell*>(
        tableView->dequeueReusableCellWithIdentifier(BDDynamicTreeCell::reuseIdentifier()));
    if (!cell)
        cell = new BDDynamicTreeCell;
    // QList::value gives nullptr for a row out of range, and the cell is then returned without
    // filling.
    BDDynamicTreeNode* node = m_dataSource.value(indexPath.row);
    if (!node)
        return cell;
    // Before a record has come, nothing is known: no row claims a value was never measured.
    if (!node->isDepartment)
        node->valueStr = m_infoDic.isEmpty() ? QString() : healthprofile::valueText(node->nodeId, m_infoDic);
    cell->fillWithNode(*node);
    return cell;
}

void BDDynamicTree::didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) {
    tableView->deselectRowAtIndexPath(indexPath, true);
    // The delegate call may destroy the tree. The guard lets the method return before it touches
    // any member afterwards.
    QPointer<BDDynamicTree> self(this);
    BDDynamicTreeNode* node = m_dataSource.value(indexPath.row);
    if (!node)
        return;
    if (m_delegate)
        m_delegate->dynamicTree(this, node);
    if (!self || !node->isDepartment)
        return;
    if (node->isOpen) {
        minusNodesByNode(node);
    } else {
        // Row + 1 puts the children directly beneath the tapped group.
        addSubNodesByFatherNode(node, indexPath.row + 1);
        // Every group opening requests the photos, not only the photo group.
        getDate();
    }
    // Only toggling the photo group changes the footer's layout.
    if (node->nodeId == photoNodeId())
        layoutFootView();
    if (m_gridTableView)
        m_gridTableView->reloadData();
}

void BDDynamicTree::addSubNodesByFatherNode(BDDynamicTreeNode* node, int index) {
    if (!node)
        return;
    QList<BDDynamicTreeNode*> children;
    for (const auto& candidate : m_nodesArray) {
        if (candidate->fatherNodeId == node->nodeId) {
            // Children are indented 10 past their parent, so a root at 20 gives children at 30.
            // This is set only when the parent opens.
            candidate->originX = node->originX + 10;
            children.append(candidate.get());
        }
    }
    node->isOpen = true;
    if (!children.isEmpty()) {
        node->subNodes = children;
        // The index is clamped to [0, rows]: with 3 rows an index of 5 becomes 3, and the children
        // are added at the end. A group with no children is still marked open.
        index = qBound(0, index, int(m_dataSource.size()));
        for (int i = 0; i < children.size(); ++i)
            m_dataSource.insert(index + i, children.at(i));
    }
    reloadData();
}

void BDDynamicTree::minusNodesByNode(BDDynamicTreeNode* node) {
    if (!node)
        return;
    // The loop walks a copy, because rows are removed from m_dataSource while it runs. The
    // recursion removes deeper rows and marks each removed child closed, so a group reopens with
    // its children closed. Each recursive call also reloads the table.
    const QList<BDDynamicTreeNode*> shown = m_dataSource;
    for (BDDynamicTreeNode* row : shown) {
        if (row->fatherNodeId == node->nodeId) {
            m_dataSource.removeOne(row);
            minusNodesByNode(row);
        }
    }
    node->isOpen = false;
    reloadData();
}

// The add tile has the grid's add image and an empty date and id. It is always the last item of
// m_mArray.
QVariantMap BDDynamicTree::addTile() {
    return QVariantMap{{QStringLiteral("imgUrl"), JHGridView::addTileUrl()},
                       {QStringLiteral("createDate"), QString()},
                       {QStringLiteral("id"), QString()}};
}

void BDDynamicTree::initFootView() {
    const int width = platform::Screen::bounds().width();
    m_footView = new QWidget;
    m_footView->setObjectName(QStringLiteral("footView"));
    m_footView->setGeometry(0, 10, width, 280);
    // Until a photo list answers, the grid holds only the add tile, and it is hidden.
    m_mArray = {addTile()};
    m_gridTableView = new JHGridTableView(m_footView);
    m_gridTableView->setGeometry(0, 0, width, 400);
    m_gridTableView->setDatasource(this);
    m_gridTableView->setDelegate(this);
    m_gridTableView->hide();
    m_saveButton = new platform::Button(m_footView);
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    m_saveButton->setCornerRadius(20);
    m_saveButton->setBackgroundColor(Tool::colorWithHexString(QStringLiteral("#2AC4FB")));
    m_saveButton->setTitle(QStringLiteral("查看我的健康报告"));
    m_saveButton->setTitleColor(Qt::white);
    // The delegate is checked at click time, since the weak interface may be empty by then.
    connect(m_saveButton, &platform::Button::clicked, this, [this] {
        if (m_delegate)
            m_delegate->saveBtnAction();
    });
    layoutFootView();
    m_tableView->setTableFooterView(m_footView);
}

// The grid shows while "拍照病例" is open; the report button sits below it, lower as the photos grow.
void BDDynamicTree::layoutFootView() {
    const BDDynamicTreeNode* photos = nodeById(photoNodeId());
    const bool gridShown = photos && photos->isOpen;
    const int width = platform::Screen::bounds().width();
    int buttonY = 40;
    if (gridShown) {
        // The grid is reloaded first so rowCount reflects the current m_mArray.
        m_gridTableView->reloadData();
        const int gridHeight = m_gridTableView->rowCount() * JHGridTableView::rowHeight();
        m_gridTableView->setGeometry(0, 0, width, gridHeight);
        // For example, with 3 rows at a height of 100 the grid is 300 tall, the button sits at
        // max(240, 320) = 320 and the footer is max(280, 380) = 380 tall. When the grid is closed
        // the button sits at 40 and the footer is 280 tall.
        buttonY = qMax(240, gridHeight + 20);
    }
    m_gridTableView->setVisible(gridShown);
    m_saveButton->setGeometry(15, buttonY, width - 30, 40);
    m_footView->resize(width, qMax(280, buttonY + 60));
}

void BDDynamicTree::getDate() {
    // The request uses this patient's id and type "1", with the tree as delegate. Its answer
    // arrives in NetDoOverSuccess or NetDoOverFaild.
    YMNetLib::getInstance().connectWithAction(
        photoListPath(), QStringLiteral("GET"),
        QueryItems{{QStringLiteral("patientId"), m_patientId}, {QStringLiteral("type"), QStringLiteral("1")}},
        {}, this);
}

void BDDynamicTree::NetDoOverSuccess(QVariant reply, const NetRequest& request) {
    // The tree is delegate for its own request only, but the answer is still checked by method and
    // path before use.
    if (!request.is(QStringLiteral("GET"), photoListPath()))
        return;
    // A refused or malformed answer is told and the grid keeps its photos: none would read as no photos.
    const std::optional<QVariantList> photos = YMNetDataUtil::listValue(reply, QStringLiteral("patientImgList"));
    if (!YMNetDataUtil::isSuccess(reply) || !photos) {
        YMUIUtil::getInstance().showRefusal();
        return;
    }
    QVariantList items;
    // Entries that are not maps are dropped, so each grid item can be read with toMap().
    for (const QVariant& item : Tool::changeType(*photos).toList())
        if (item.typeId() == QMetaType::QVariantMap)
            items.append(item);
    // The add tile is appended last again, which gridTableView relies on to tell it apart.
    items.append(addTile());
    m_mArray = items;
    layoutFootView();
}

// On a failure m_mArray and the footer stay as they were.
void BDDynamicTree::NetDoOverFaild(const QVariantMap&, const NetRequest&) {
    YMUIUtil::getInstance().showNetworkFailure();
}

int BDDynamicTree::numberOfGrids() {
    return int(m_mArray.size());
}

QString BDDynamicTree::imageAtIndex(int index) {
    if (index < 0 || index >= m_mArray.size())
        return QString();
    return YMNetDataUtil::textValue(m_mArray.at(index).toMap().value(QStringLiteral("imgUrl")));
}

void BDDynamicTree::gridTableView(JHGridTableView* grid, JHGridView* tile) {
    qDebug() << "grid tile tapped" << tile->index();
    // The last index is the add tile. With 2 photos the array holds 3 items, so tapping index 2
    // calls addBtnAction, while photo taps are only logged.
    if (tile->index() + 1 == m_mArray.size() && m_delegate)
        m_delegate->addBtnAction();
}
