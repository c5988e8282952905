/*
 * Shows one patient's day plan on a tab: a top panel with a donut of energy shares and nutrient
 * figures, above a table of meal rows. getData asks through PatientLoad, whose callback clears the
 * day and asks again when another person is shown. NetDoOverSuccess passes a successful reply to
 * showPlan, which fills the donut, the labels and the rows from that one map. showPlan also takes
 * an empty map, which gives missing figures, an empty donut and no rows. A tapped row opens the
 * meal plan screen with that meal's map, its type code included.
 */
#include "content/nutrition/NutritionPlanVC.h"

#include "content/ContentScreens.h"
#include "content/PatientLoad.h"
#include "content/ReplyNumbers.h"
#include "content/nutrition/Example2PieView.h"
#include "content/nutrition/MealType.h"
#include "content/nutrition/NutritionPlanListCell.h"
#include "core/Events.h"
#include "core/Tool.h"
#include "core/YMUIUtil.h"
#include "platform/Clock.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/widgets/TableView.h"

#include <QLabel>

namespace {
// The donut's band in the top panel runs from 54 to 294, where the first dividing line is drawn.
constexpr int kDonutTop = 54;
constexpr int kDonutHeight = 240;
constexpr int kShadowHeight = 15;

// The six meals of a day in row order, with their type codes.
constexpr std::pair<const char*, const char*> kMeals[] = {{"breakfast", "01"}, {"afterBreakfast", "02"},
                                                          {"lunch", "03"},     {"afterLunch", "04"},
                                                          {"supper", "05"},    {"afterSupper", "06"}};

QLabel* whiteLabel(const QString& name, const QString& text, int pixelSize, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color:#FFFFFF;background:transparent;font-size:%1px;").arg(pixelSize));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// A 1-point white line at about 30% opacity (77 of 255). WA_StyledBackground is what lets a plain
// QWidget paint its style-sheet background.
QWidget* faintLine(QWidget* parent, const QRect& place) {
    auto* line = new QWidget(parent);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->setStyleSheet(QStringLiteral("background:rgba(255,255,255,77);"));
    line->setGeometry(place);
    return line;
}

// A share of the day's energy in per cent, multiplied in single precision.
std::optional<float> percent(const QVariant& share) {
    // For example, a share of 0.25 gives 25.0. A share that replyFloat cannot read stays empty and
    // is later written as the missing figure.
    const std::optional<float> fraction = replyFloat(share);
    return fraction ? std::optional<float>(*fraction * 100.0f) : std::nullopt;
}

// A figure of the reply as the tab writes it: whole, "--" where the reply has none.
QString figure(const QVariantMap& reply, const char* key) {
    return figureText(replyFloat(reply.value(QLatin1String(key))));
}
} // namespace

// The tab keeps no patient field of its own: m_load holds the patient, and every request names
// m_load->patient().
NutritionPlanVC::NutritionPlanVC(const Patient& patient, QObject* parent) : CDBaseVC(parent) {
    setObjectName(QStringLiteral("NutritionPlanVC"));
    setTitle(QStringLiteral("营养方案"));
    // Nothing of the previous person's day stays: not their meal plan or recipe pushed over the tab, nor a
    // meal row to tap while the new day is on its way. The new day is asked for before the pop shows the
    // tab again, which would otherwise ask once more for a day it does not hold.
    m_load = new PatientLoad(this, this, patient, [this] {
        showPlan({});
        getData();
        if (platform::NavigationController* nav = navigationController())
            nav->popToViewController(this, false);
    });
}

void NutritionPlanVC::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    setNavTitle(QStringLiteral("营养方案"));
    initTopView();
    initTableView();
    getData();
}

void NutritionPlanVC::hideBar() {
    // Clears the left bar item, shows the tab bar and hides the navigation bar. The meal plan
    // screen pushed from here shows the bar again in its own appear calls.
    navigationItem()->setLeftBarItem(nullptr);
    platform::NotificationCenter::defaultCenter().post(events::notHiddenTabBar());
    if (platform::NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(true);
}

void NutritionPlanVC::viewWillAppear(bool animated) {
    CDBaseVC::viewWillAppear(animated);
    hideBar();
    // A day whose load failed is asked again whenever the tab is shown; a day held asks nothing.
    if (m_load->needsAsking())
        getData();
}

void NutritionPlanVC::viewDidAppear(bool animated) {
    CDBaseVC::viewDidAppear(animated);
    hideBar();
}

void NutritionPlanVC::viewWillDisappear(bool animated) {
    CDBaseVC::viewWillDisappear(animated);
    // The navigation bar comes back before a pushed screen appears, so that screen is not left
    // without one.
    if (platform::NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(false);
}

void NutritionPlanVC::initTopView() {
    const int w = platform::Screen::bounds().width();
    m_topView = new QWidget(view());
    m_topView->setObjectName(QStringLiteral("topView"));
    m_topView->setGeometry(0, 0, w, kTopHeight);

    auto* background = new platform::ImageView(
        platform::Image::named(QStringLiteral("plan_top_bg"), QSize(w, kTopHeight - kShadowHeight)), m_topView);
    background->setGeometry(0, 0, w, kTopHeight - kShadowHeight);

    whiteLabel(QStringLiteral("titleLbl"), QStringLiteral("营养方案"), 18, m_topView)->setGeometry(0, 24, w, 40);

    m_energyLbl = whiteLabel(QStringLiteral("energyLbl"), QString(), 18, m_topView);
    m_energyLbl->setWordWrap(true);
    // Wider than the 80 points the phone's narrower font needs, still inside the 120-point hole.
    m_energyLbl->setGeometry((w - 110) / 2, 146, 110, 56);

    // Rows below the donut, by worked numbers: a line at 294, the first row at 304–324, a line at
    // 334, the second row at 344–364, and the 15-point shadow from 374 to 389.
    const int line1 = kDonutTop + kDonutHeight;
    faintLine(m_topView, QRect(0, line1, w, 1));
    const int row1 = line1 + 10;
    // Three columns: for w = 320, fibre gets 105, salt 80 and cholesterol the remaining 135, so
    // the widths always add up to w.
    const int fibreW = qRound(w * 0.328125);
    const int saltW = qRound(w * 0.25);
    m_vitaminLbl = whiteLabel(QStringLiteral("vitaminLbl"), QString(), 15, m_topView);
    m_vitaminLbl->setGeometry(0, row1, fibreW, 20);
    m_saltLbl = whiteLabel(QStringLiteral("saltLbl"), QString(), 15, m_topView);
    m_saltLbl->setGeometry(fibreW, row1, saltW, 20);
    m_cholesterolLbl = whiteLabel(QStringLiteral("cholesterolLbl"), QString(), 15, m_topView);
    m_cholesterolLbl->setGeometry(fibreW + saltW, row1, w - fibreW - saltW, 20);
    faintLine(m_topView, QRect(fibreW, line1 + 6, 1, 28));
    faintLine(m_topView, QRect(fibreW + saltW, line1 + 6, 1, 28));

    const int line2 = row1 + 20 + 10;
    faintLine(m_topView, QRect(0, line2, w, 1));
    const int row2 = line2 + 10;
    m_singleLbl = whiteLabel(QStringLiteral("singleLbl"), QString(), 15, m_topView);
    m_singleLbl->setGeometry(0, row2, w / 2, 20);
    m_moreLbl = whiteLabel(QStringLiteral("moreLbl"), QString(), 15, m_topView);
    m_moreLbl->setGeometry(w / 2, row2, w - w / 2, 20);
    faintLine(m_topView, QRect(w / 2, line2 + 3, 1, 32));

    auto* shadow = new platform::ImageView(
        platform::Image::named(QStringLiteral("bg_shadow"), QSize(w, kShadowHeight)), m_topView);
    shadow->setGeometry(0, kTopHeight - kShadowHeight, w, kShadowHeight);
    // Until the day's plan has come no figure is shown as the patient's.
    showShares({});
    showFigures({});
}

// A new, empty donut in place of the old one, under the energy in its hole.
void NutritionPlanVC::renewPieView() {
    // Deleting through data() is harmless when no donut exists yet. The new donut starts with no
    // slices, so nothing from a previous reply is left.
    delete m_pieView.data();
    m_pieView = new Example2PieView(m_topView);
    m_pieView->setObjectName(QStringLiteral("pieView"));
    m_pieView->setGeometry(0, kDonutTop, platform::Screen::bounds().width(), kDonutHeight);
    m_pieView->setTitleProvider([](const MyPieElement& slice) { return slice.title; });
    m_pieView->setTitleMode(platform::RingChart::TitleMode::Always);
    // Kept beneath the energy label so the figure in the hole stays visible.
    if (m_energyLbl)
        m_pieView->stackUnder(m_energyLbl);
    // A child created after its parent is shown stays hidden until it is shown explicitly.
    m_pieView->show();
}

void NutritionPlanVC::initTableView() {
    const QSize screen = platform::Screen::bounds().size();
    m_myTable = new platform::TableView(platform::TableView::Style::Plain, view());
    m_myTable->setObjectName(QStringLiteral("myTable"));
    m_myTable->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_myTable->setTableFooterView(new QWidget);
    // Starts right under the top panel.
    m_myTable->setGeometry(0, kTopHeight, screen.width(), screen.height() - 448);
    m_myTable->setDataSource(this);
    m_myTable->setDelegate(this);
}

void NutritionPlanVC::getData() {
    // Unlike the meal plan's date, this stamp carries the time down to the second.
    const QString date = platform::Clock::now().toString(QStringLiteral("yyyyMMddHHmmss"));
    m_load->send(
        path(), QStringLiteral("GET"),
        QueryItems{{QStringLiteral("patientId"), m_load->patient().id}, {QStringLiteral("date"), date}});
}

void NutritionPlanVC::NetDoOverSuccess(QVariant reply, const NetRequest& request) {
    // Only the answer to this screen's GET on its own path is taken; any other finished request is
    // ignored.
    if (!request.is(QStringLiteral("GET"), path()))
        return;
    // A refusal is told; what is shown stays.
    if (!YMNetDataUtil::isSuccess(reply)) {
        YMUIUtil::getInstance().showRefusal();
        return;
    }
    // held() is called only after a successful plan is on screen, because a refusal returns before
    // reaching it.
    showPlan(reply.toMap());
    m_load->held();
}

void NutritionPlanVC::NetDoOverFaild(const QVariantMap&, const NetRequest&) {
    // The plan already shown stays as it is; viewWillAppear asks again when the load needs asking.
    YMUIUtil::getInstance().showNetworkFailure();
}

// The day's plan in the reply; an empty one (no plan yet) shows no figure, an empty donut and no rows.
void NutritionPlanVC::showPlan(const QVariantMap& reply) {
    showShares(reply);
    showFigures(reply);
    // For example, a reply with maps for breakfast and lunch and null for afterBreakfast gives two
    // rows, typed "01" and "03". Rows follow kMeals order, whatever the key order of the reply.
    QList<QVariantMap> meals;
    for (const auto& [key, type] : kMeals) {
        const QVariant meal = reply.value(QLatin1String(key));
        if (meal.typeId() != QMetaType::QVariantMap)
            continue; // null or missing: no plan for that meal
        QVariantMap row = meal.toMap();
        // The type code goes into the row so the row's icon, and the meal plan screen opened from
        // it, know which meal it is.
        row.insert(QStringLiteral("type"), QLatin1String(type));
        meals.append(row);
    }
    m_dataArray = meals;
    if (m_myTable)
        m_myTable->reloadData();
}

void NutritionPlanVC::showShares(const QVariantMap& reply) {
    // The donut is rebuilt on every call, so slices never pile up across replies, and an empty
    // reply leaves it empty.
    renewPieView();
    if (reply.isEmpty())
        return;
    const struct {
        const char* key;
        const char* color;
        const char* title;
    } shares[] = {{"carboRate", "#FFDD24", "碳水化合物 %1%"},
                  {"fatRate", "#FE9D23", "脂肪 %1%"},
                  {"proteinRate", "#B3E43D", "蛋白质 %1%"}};
    for (const auto& share : shares) {
        const QVariant value = reply.value(QLatin1String(share.key));
        MyPieElement slice;
        // A missing share gives a zero slice, while its title shows "--" rather than 0.
        slice.value = replyFloat(value).value_or(0.0f);
        slice.color = Tool::colorWithHexString(QLatin1String(share.color));
        // For example, a carboRate of 0.5 gives a slice of value 0.5 titled with 50.
        slice.title = QString::fromUtf8(share.title).arg(figureText(percent(value)));
        m_pieView->addSlice(slice);
    }
}

void NutritionPlanVC::showFigures(const QVariantMap& reply) {
    // Each label is checked first, so a label not yet made is skipped.
    if (m_energyLbl)
        m_energyLbl->setText(QStringLiteral("%1千卡\n总热量").arg(figure(reply, "energy")));
    if (m_vitaminLbl)
        m_vitaminLbl->setText(QStringLiteral("纤维素 %1克").arg(figure(reply, "fibreG")));
    if (m_saltLbl)
        m_saltLbl->setText(QStringLiteral("盐分 %1克").arg(figure(reply, "saltG")));
    if (m_cholesterolLbl)
        m_cholesterolLbl->setText(QStringLiteral("胆固醇<%1毫克").arg(figure(reply, "choMG")));
    // The two fatty-acid figures come as fractions in the reply and are written as per cent, like
    // the donut shares.
    if (m_singleLbl)
        m_singleLbl->setText(
            QStringLiteral("单不饱和脂肪酸>%1%").arg(figureText(percent(reply.value("MUFARate")))));
    if (m_moreLbl)
        m_moreLbl->setText(
            QStringLiteral("多不饱和脂肪酸<%1%").arg(figureText(percent(reply.value("PUFARate")))));
}

int NutritionPlanVC::numberOfRowsInSection(platform::TableView*, int) {
    return int(m_dataArray.size());
}

qreal NutritionPlanVC::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) {
    return NutritionPlanListCell::kHeight;
}

platform::TableViewCell* NutritionPlanVC::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                const platform::IndexPath& indexPath) {
    auto* cell = qobject_cast<NutritionPlanListCell*>(tableView->dequeueReusableCellWithIdentifier(
        QStringLiteral("MyInfoCell")));
    if (!cell)
        cell = new NutritionPlanListCell;
    // value() gives an empty map for a row outside the list, so every figure in that row then
    // shows "--".
    const QVariantMap meal = m_dataArray.value(indexPath.row);
    cell->titleLbl()->setText(QStringLiteral("%1 千卡").arg(figure(meal, "energy")));
    cell->statusLbl()->setText(QStringLiteral("升糖指数%1").arg(figure(meal, "stapleGI")));
    // The icon is chosen from the type code that showPlan wrote into the row.
    const QString icon = MealType::icon(meal.value(QStringLiteral("type")).toString());
    cell->headerImage()->setImage(platform::Image::named(icon, QSize(29, 29)));
    // Replaces, rather than adds to, the thumbnails a reused cell showed before.
    cell->setRightImageMore(meal.value(QStringLiteral("dishIdList")));
    return cell;
}

void NutritionPlanVC::didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) {
    // Rows outside m_dataArray are ignored, and with no navigation controller nothing is pushed.
    if (indexPath.row < 0 || indexPath.row >= m_dataArray.size())
        return;
    platform::NavigationController* nav = navigationController();
    if (nav)
        nav->pushViewController(makeMealPlanScreen(m_load->patient(), m_dataArray.at(indexPath.row)), true);
}

Example2PieView* NutritionPlanVC::pieView() const {
    return m_pieView;
}

platform::TableView* NutritionPlanVC::myTable() const {
    return m_myTable;
}
