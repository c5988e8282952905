/*
 * Builds the health-advice tab. A table shows the first article as its header and the rest as
 * rows, filled from one GET request per load. Requests go through PatientLoad, which passes only
 * the latest answer on to NetDoOverSuccess or NetDoOverFaild and calls back when another person is
 * shown. A good answer replaces m_news, rebuilds the rows and header and marks the load held; a
 * failed one leaves the list alone, so viewWillAppear asks again. Tapping the header or a row
 * pushes an MDVWebVC for the article's link.
 */
#include "content/advice/HealthAdviceVC.h"

#include "content/PatientLoad.h"
#include "content/advice/MDVNewsCell.h"
#include "content/advice/MDVWebVC.h"
#include "core/Events.h"
#include "core/Tool.h"
#include "core/YMUIUtil.h"
#include "core/tabshell/HomeTabVC.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/widgets/RefreshControl.h"
#include "platform/widgets/TableView.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QVBoxLayout>

// No view is built here; the table and refresh control are created in viewDidLoad, so until then
// showArticles only fills m_news.
HealthAdviceVC::HealthAdviceVC(const Patient& patient, QObject* parent) : platform::ViewController(parent) {
    setObjectName(QStringLiteral("HealthAdviceVC"));
    setTitle(QStringLiteral("健康建议"));
    // The articles picked for the previous person go at once; the new person's are asked for.
    m_load = new PatientLoad(this, this, patient, [this] {
        showArticles({});
        loadData();
    });
}

void HealthAdviceVC::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    auto* titleLabel = new QLabel(QStringLiteral("健康建议"));
    titleLabel->setObjectName(QStringLiteral("navTitleLabel"));
    titleLabel->resize(100, 40);
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setStyleSheet(QStringLiteral("color:white;background:transparent;font-size:18px;"));
    navigationItem()->setTitleView(titleLabel);

    m_table = new platform::TableView(platform::TableView::Style::Plain, view());
    m_table->setObjectName(QStringLiteral("newsTable"));
    m_table->setSeparatorInset(QMargins());
    m_table->setTableFooterView(new QWidget);
    m_table->setBackgroundColor(Qt::white);
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    // The table fills the view whatever its size, but for the tab shell's bar over the view's bottom, so the
    // last article scrolls into sight above it.
    auto* layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, HomeTabVC::kBarHeight);
    layout->addWidget(m_table);
    // The first load is sent before the refresh control exists; endRefreshing checks m_refresh, so
    // an answer needs no control in place.
    loadData();
    setbeginRefreshing();
}

void HealthAdviceVC::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    // Articles whose load failed are asked again whenever the tab is shown; articles held ask nothing.
    if (m_load->needsAsking())
        loadData();
    if (platform::NavigationController* nav = navigationController()) {
        nav->navigationBar()->setBackgroundImage(
            Tool::imageWithColor(Tool::colorWithHexString(QStringLiteral("#2AC4FB"))));
        nav->navigationBar()->setShadowImage(QPixmap());
    }
}

void HealthAdviceVC::viewDidAppear(bool animated) {
    platform::ViewController::viewDidAppear(animated);
    // Clearing the left item removes any back button from this screen's bar. The notHiddenTabBar
    // event is the counterpart of the hiddenTabBar event that entryWebScreen posts.
    navigationItem()->setLeftBarItem(nullptr);
    platform::NotificationCenter::defaultCenter().post(events::notHiddenTabBar());
}

void HealthAdviceVC::setbeginRefreshing() {
    m_refresh = new platform::RefreshControl(m_table);
    m_refresh->setTintColor(Qt::lightGray);
    m_refresh->setTitle(QStringLiteral("下拉刷新"));
    connect(m_refresh, &platform::RefreshControl::valueChanged, this, &HealthAdviceVC::refreshTableviewAction);
}

void HealthAdviceVC::refreshTableviewAction() {
    // Only a control that is actually refreshing sends a request; a valueChanged with no pull in
    // progress is ignored.
    if (!m_refresh || !m_refresh->isRefreshing())
        return;
    m_refresh->setTitle(QStringLiteral("正在刷新"));
    loadData();
}

void HealthAdviceVC::endRefreshing() {
    if (m_refresh)
        m_refresh->endRefreshing();
}

void HealthAdviceVC::loadData() {
    m_load->send(path(), QStringLiteral("GET"),
                 QueryItems{{QStringLiteral("patientId"), m_load->patient().id}});
}

void HealthAdviceVC::NetDoOverSuccess(QVariant reply, const NetRequest& request) {
    // Answers to any other request made by this receiver are ignored, and the refresh control is
    // left alone.
    if (!request.is(QStringLiteral("GET"), path()))
        return;
    // The pull is ended before the reply is checked, so a refused answer also ends the refresh.
    endRefreshing();
    // A refused or malformed answer keeps the articles shown: an emptied list would read as no advice.
    const std::optional<QVariantList> articles = YMNetDataUtil::listValue(reply, QStringLiteral("articleList"));
    if (!YMNetDataUtil::isSuccess(reply) || !articles) {
        YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("用药信息拉取失败"));
        return;
    }
    showArticles(*articles);
    // Only a usable list marks the load held; after a refusal needsAsking() stays true, and the
    // tab asks again when it is shown.
    m_load->held();
}

void HealthAdviceVC::showArticles(const QVariantList& articles) {
    m_news.clear();
    for (const QVariant& article : articles)
        m_news.append(NewsModel::fromReply(article.toMap()));
    // Before viewDidLoad only the model changes.
    if (!m_table)
        return;
    m_table->reloadData();
    // The header is rebuilt each time from the new first article; an empty list sets it to
    // nullptr.
    m_table->setTableHeaderView(tableHeaderView());
}

void HealthAdviceVC::NetDoOverFaild(const QVariantMap&, const NetRequest&) {
    // Every failure passed here ends the pull and shows the network message; the list shown and
    // the load's held state stay as they are.
    endRefreshing();
    YMUIUtil::getInstance().showNetworkFailure();
}

QWidget* HealthAdviceVC::tableHeaderView() {
    if (m_news.isEmpty())
        return nullptr;
    const int w = platform::Screen::bounds().width();
    const NewsModel& first = m_news.first();
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("newsHeader"));
    header->resize(w, kHeaderHeight);

    // The bundled default picture is set first, then the first article's fullImgUrl() is handed to
    // the view to load.
    auto* picture = new platform::ImageView(platform::Image::named(QStringLiteral("default.jpg"), QSize(w, kHeaderHeight)),
                                            header);
    picture->setObjectName(QStringLiteral("headerPicture"));
    picture->setGeometry(0, 0, w, kHeaderHeight);
    picture->setContentMode(platform::ImageView::ContentMode::ScaleAspectFill);
    picture->setImageURL(first.fullImgUrl());

    auto* shade = new platform::ImageView(platform::Image::named(QStringLiteral("pic_shadow_plan"), QSize(w, 76)), header);
    // The 76-pixel shade starts at 144, so it ends at 220, the header's bottom, behind the title
    // placed at 180.
    shade->setGeometry(0, 144, w, 76);

    auto* title = new QLabel(first.title, header);
    title->setObjectName(QStringLiteral("headerTitle"));
    title->setGeometry(20, 180, 200, 40);
    title->setStyleSheet(QStringLiteral("color:white;background:transparent;font-size:15px;"));
    auto* shadow = new QGraphicsDropShadowEffect(title);
    shadow->setColor(Qt::gray);
    shadow->setOffset(0, 0.5);
    shadow->setBlurRadius(0);
    title->setGraphicsEffect(shadow);

    // The whole header answers a tap.
    auto* tap = new platform::Button(header);
    tap->setObjectName(QStringLiteral("headerTap"));
    tap->setGeometry(0, 0, w, kHeaderHeight);
    connect(tap, &platform::Button::clicked, this, &HealthAdviceVC::summaryOnClick);
    return header;
}

void HealthAdviceVC::summaryOnClick() {
    if (!m_news.isEmpty())
        entryWebScreen(m_news.first().linkUrl);
}

void HealthAdviceVC::entryWebScreen(const QString& address) {
    platform::NavigationController* nav = navigationController();
    // Without a navigation controller, or for an address that MDVWebVC::acceptsAddress rejects,
    // nothing is pushed and no hiddenTabBar event is posted.
    if (!nav || !MDVWebVC::acceptsAddress(address))
        return;
    auto* web = new MDVWebVC;
    m_webVC = web;
    // The web screen's view is given this view's geometry before it is pushed.
    web->view()->setGeometry(view()->geometry());
    web->setUrlString(address);
    web->setTitleStr(QStringLiteral("健康建议"));
    nav->pushViewController(web, true);
    platform::NotificationCenter::defaultCenter().post(events::hiddenTabBar());
}

int HealthAdviceVC::numberOfRowsInSection(platform::TableView*, int) {
    // The first article is the header, so the rows are the rest: five articles make four rows, and
    // one or none make zero.
    return m_news.size() < 2 ? 0 : int(m_news.size()) - 1;
}

qreal HealthAdviceVC::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) {
    return MDVNewsCell::kHeight;
}

platform::TableViewCell* HealthAdviceVC::cellForRowAtIndexPath(platform::TableView* tableView,
                                                               const platform::IndexPath& indexPath) {
    auto* cell = qobject_cast<MDVNewsCell*>(
        tableView->dequeueReusableCellWithIdentifier(QStringLiteral("MDVNewsTableViewCell")));
    if (!cell)
        cell = new MDVNewsCell;
    // Row r shows article r + 1; value() gives a default NewsModel for an index past the end.
    cell->setObject(m_news.value(indexPath.row + 1));
    return cell;
}

void HealthAdviceVC::didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) {
    tableView->deselectRowAtIndexPath(indexPath, true);
    // Uses the same offset as the cells; a row index past the list opens nothing.
    if (indexPath.row + 1 < m_news.size())
        entryWebScreen(m_news.at(indexPath.row + 1).linkUrl);
}

platform::TableView* HealthAdviceVC::tableView() const {
    return m_table;
}

platform::RefreshControl* HealthAdviceVC::refreshControl() const {
    return m_refresh;
}
