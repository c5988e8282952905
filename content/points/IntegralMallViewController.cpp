/*
 * Builds the points mall screen: a table whose header shows the account's current points with
 * sign-in and exchange buttons, and whose rows list the points history passed in through
 * setDataArray. viewDidLoad makes the table and then its header. Each viewWillAppear turns the
 * stored history into two index-aligned string lists for the rows and asks the server for the
 * total. Replies for both the total and the sign-in come back through NetDoOverSuccess and
 * NetDoOverFaild, which tell them apart by method and path.
 */
#include "content/points/IntegralMallViewController.h"

#include "content/ReplyNumbers.h"
#include "content/points/IntegralMallQuestionVC.h"
#include "core/Events.h"
#include "core/Session.h"
#include "core/Tool.h"
#include "core/YMUIUtil.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/widgets/TableView.h"
#include "platform/widgets/TableViewCell.h"

#include <QLabel>

namespace {
// Clicks pass through these labels to whatever lies beneath them in the header.
QLabel* whiteLabel(const QString& text, int pixelSize, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color:#FFFFFF;background:transparent;font-size:%1px;").arg(pixelSize));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// The 17.5 corner radius is half the 35-pixel height the buttons get in initheaderView, which
// gives them fully rounded ends.
platform::Button* roundButton(const QString& name, const QString& title, const char* color, QWidget* parent) {
    auto* button = new platform::Button(parent);
    button->setObjectName(name);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->setBackgroundColor(Tool::colorWithHexString(QLatin1String(color)));
    button->setCornerRadius(17.5);
    return button;
}
} // namespace

IntegralMallViewController::IntegralMallViewController(QObject* parent) : CDBaseVC(parent) {
    setObjectName(QStringLiteral("IntegralMallViewController"));
    setTitle(QStringLiteral("积分商城"));
}

QString IntegralMallViewController::pointText(const QVariantMap& entry) {
    const QString point = wholeFigureText(YMNetDataUtil::numberValue(entry.value(QStringLiteral("point"))));
    // The plus sign is added only when there is a figure, so an entry with status 1 but no number
    // still shows the bare no-figure text instead of a "+" in front of it.
    const bool plus =
        point != noFigureText() && YMNetDataUtil::integerValue(entry.value(QStringLiteral("status"))) == 1;
    return plus ? QStringLiteral("+") + point : point;
}

void IntegralMallViewController::setDataArray(const QVariant& history) {
    // Only stores the history; rows are rebuilt from it in viewWillAppear, so history set after
    // the screen has appeared shows up on its next showing.
    m_dataArray = history.toList();
}

void IntegralMallViewController::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    setNavTitle(QStringLiteral("积分商城"));
    auto* question = new platform::Button;
    question->setObjectName(QStringLiteral("questionButton"));
    question->resize(22, 22);
    const QPixmap mark = platform::Image::named(QStringLiteral("ic_question"), QSize(22, 22));
    question->setBackgroundImage(mark);
    question->setBackgroundImage(mark, platform::Button::Highlighted);
    connect(question, &platform::Button::clicked, this, &IntegralMallViewController::questionButtonAction);
    navigationItem()->setRightBarItem(question);
    // The table must exist first, because initheaderView installs the header on m_myTable without
    // checking it.
    initTableView();
    initheaderView();
}

void IntegralMallViewController::showBars() {
    // Called from both viewWillAppear and viewDidAppear, so the tab bar is hidden and the
    // navigation bar shown on each appearance.
    platform::NotificationCenter::defaultCenter().post(events::hiddenTabBar());
    if (platform::NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(false);
}

void IntegralMallViewController::viewWillAppear(bool animated) {
    CDBaseVC::viewWillAppear(animated);
    showBars();
    // Both lists are cleared and refilled together so they stay the same length and row i reads
    // entry i of each; an entry that is not a map yields empty content and the no-figure detail.
    m_leftTitleArray.clear();
    m_detailArray.clear();
    for (const QVariant& item : std::as_const(m_dataArray)) {
        const QVariantMap entry = item.toMap();
        m_leftTitleArray.append(YMNetDataUtil::textValue(entry.value(QStringLiteral("content"))));
        m_detailArray.append(pointText(entry));
    }
    if (m_myTable)
        m_myTable->reloadData();
    // The total is asked for again on every showing; until the first reply arrives, the label
    // keeps the no-figure text set in initheaderView.
    getTotalData();
}

void IntegralMallViewController::viewDidAppear(bool animated) {
    CDBaseVC::viewDidAppear(animated);
    showBars();
    if (m_myTable)
        m_myTable->reloadData();
}

void IntegralMallViewController::initTableView() {
    const QSize screen = platform::Screen::bounds().size();
    m_myTable = new platform::TableView(platform::TableView::Style::Plain, view());
    m_myTable->setObjectName(QStringLiteral("myTable"));
    // The table is 64 pixels shorter than the screen.
    m_myTable->setGeometry(0, 0, screen.width(), screen.height() - 64);
    m_myTable->setTableFooterView(new QWidget);
    m_myTable->setDataSource(this);
    m_myTable->setDelegate(this);
}

void IntegralMallViewController::initheaderView() {
    const int w = platform::Screen::bounds().width();
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("headerView"));
    header->resize(w, kHeaderHeight);
    auto* background = new platform::ImageView(
        platform::Image::named(QStringLiteral("person_bg"), QSize(w, kHeaderHeight)), header);
    background->setGeometry(0, 0, w, kHeaderHeight);
    whiteLabel(QStringLiteral("当前积分"), 14, header)->setGeometry(15, 20, 120, 20);
    // No figure until the total has come: a number here would read as the patient's points.
    m_numLbl = whiteLabel(noFigureText(), 30, header);
    m_numLbl->setObjectName(QStringLiteral("numLbl"));
    m_numLbl->setAlignment(Qt::AlignCenter);
    m_numLbl->setGeometry(0, 60, w, 30);

    platform::Button* sign = roundButton(QStringLiteral("signButton"), QStringLiteral("签到"), "#8ADA19", header);
    sign->setGeometry(30, 150, 120, 35);
    connect(sign, &platform::Button::clicked, this, &IntegralMallViewController::signBtnAction);
    platform::Button* exchange =
        roundButton(QStringLiteral("exchangeButton"), QStringLiteral("兑换积分"), "#FCC209", header);
    // Placed 15 pixels in from the right edge, mirroring the sign button's 30 from the left less
    // the wider margin; on a 375-wide screen it spans 240 to 360.
    exchange->setGeometry(w - 135, 150, 120, 35);
    // Disabled and given no click handler, so it never acts.
    exchange->setEnabled(false);
    m_myTable->setTableHeaderView(header);
}

void IntegralMallViewController::getTotalData() {
    // The reply goes to this object as delegate and is handled in NetDoOverSuccess or
    // NetDoOverFaild; the user id travels as a query item.
    YMNetLib::getInstance().connectWithAction(
        totalPath(), QStringLiteral("GET"),
        QueryItems{{QStringLiteral("userId"), Session::current().userId()}}, {}, this);
}

void IntegralMallViewController::signBtnAction() {
    // The user id goes in the POST body, unlike the total request, which sends it as a query item.
    YMNetLib::getInstance().connectWithAction(
        signInPath(), QStringLiteral("POST"), {},
        QVariantMap{{QStringLiteral("userId"), Session::current().userId()}}, this);
}

void IntegralMallViewController::questionButtonAction() {
    if (platform::NavigationController* nav = navigationController())
        nav->pushViewController(new IntegralMallQuestionVC, true);
}

void IntegralMallViewController::NetDoOverSuccess(QVariant reply, const NetRequest& request) {
    // A refused total or sign-in is told; the shown total stays and the person may sign in again.
    if (!YMNetDataUtil::isSuccess(reply)) {
        YMUIUtil::getInstance().showRefusal();
        return;
    }
    const QVariantMap answer = reply.toMap();
    // Requests are matched by method and path, so any other successful reply falls through here
    // without effect.
    if (request.is(QStringLiteral("GET"), totalPath())) {
        // An answer without a readable total gives none: it is told like a refusal, and what is shown stays.
        const std::optional<double> total = YMNetDataUtil::numberValue(answer.value(QStringLiteral("total")));
        if (!total)
            YMUIUtil::getInstance().showRefusal();
        else if (m_numLbl)
            m_numLbl->setText(wholeFigureText(total));
    } else if (request.is(QStringLiteral("POST"), signInPath())) {
        // Only an alreadySignIn value of exactly 1 counts as already signed in; a missing or other
        // value shows the success message.
        const bool already = YMNetDataUtil::integerValue(answer.value(QStringLiteral("alreadySignIn"))) == 1;
        YMUIUtil::getInstance().showAlertViewWithMessage(
            already ? QStringLiteral("您今天已经签过到了") : QStringLiteral("签过成功"), QString(),
            QStringLiteral("确定"), nullptr);
    }
}

void IntegralMallViewController::NetDoOverFaild(const QVariantMap&, const NetRequest&) {
    // Every failed request, whether for the total or the sign-in, gets the same network failure
    // notice; the error map is not read.
    YMUIUtil::getInstance().showNetworkFailure();
}

int IntegralMallViewController::numberOfRowsInSection(platform::TableView*, int) {
    // The title list sets the row count; the detail list always has the same length because
    // viewWillAppear fills both in one loop.
    return int(m_leftTitleArray.size());
}

qreal IntegralMallViewController::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) {
    return 44;
}

platform::TableViewCell* IntegralMallViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                          const platform::IndexPath& indexPath) {
    // Cells are reused under one identifier; the selection style is set only when a cell is first
    // made, and reused cells keep it.
    platform::TableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(QStringLiteral("MyInfoCell"));
    if (!cell) {
        cell = new platform::TableViewCell(platform::TableViewCell::CellStyle::Value1, QStringLiteral("MyInfoCell"));
        cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    }
    // value() returns an empty string for an out-of-range row instead of failing.
    cell->textLabel()->setText(m_leftTitleArray.value(indexPath.row));
    cell->detailTextLabel()->setText(m_detailArray.value(indexPath.row));
    return cell;
}

platform::TableView* IntegralMallViewController::myTable() const {
    return m_myTable;
}

QLabel* IntegralMallViewController::numLbl() const {
    return m_numLbl;
}
