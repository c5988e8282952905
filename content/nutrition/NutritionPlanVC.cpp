#include "content/nutrition/NutritionPlanVC.h"

#include "content/ContentScreens.h"
#include "content/ReplyNumbers.h"
#include "content/nutrition/Example2PieView.h"
#include "content/nutrition/MealType.h"
#include "content/nutrition/NutritionPlanListCell.h"
#include "core/Events.h"
#include "core/Session.h"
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

QWidget* faintLine(QWidget* parent, const QRect& place) {
    auto* line = new QWidget(parent);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->setStyleSheet(QStringLiteral("background:rgba(255,255,255,77);"));
    line->setGeometry(place);
    return line;
}

// Stands where a figure goes until the day's plan has come: no number is shown as the patient's before then.
QString noFigure() {
    return QStringLiteral("--");
}

// "%.0f" of a share in per cent, the multiplication done in single precision.
float percent(const QVariant& share) {
    return replyFloat(share) * 100.0f;
}
} // namespace

NutritionPlanVC::NutritionPlanVC(const Patient& patient, QObject* parent)
    : CDBaseVC(parent), m_patient(patient) {
    setObjectName(QStringLiteral("NutritionPlanVC"));
    setTitle(QStringLiteral("营养方案"));
    connect(&Session::current(), &Session::shownPatientChanged, this,
            [this](const Patient& shown) { m_patient = shown; });
}

void NutritionPlanVC::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    setNavTitle(QStringLiteral("营养方案"));
    initTopView();
    initTableView();
    getData();
}

void NutritionPlanVC::hideBar() {
    navigationItem()->setLeftBarItem(nullptr);
    platform::NotificationCenter::defaultCenter().post(events::notHiddenTabBar());
    if (platform::NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(true);
}

void NutritionPlanVC::viewWillAppear(bool animated) {
    CDBaseVC::viewWillAppear(animated);
    hideBar();
}

void NutritionPlanVC::viewDidAppear(bool animated) {
    CDBaseVC::viewDidAppear(animated);
    hideBar();
}

void NutritionPlanVC::viewWillDisappear(bool animated) {
    CDBaseVC::viewWillDisappear(animated);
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

    m_pieView = new Example2PieView(m_topView);
    m_pieView->setObjectName(QStringLiteral("pieView"));
    m_pieView->setGeometry(0, kDonutTop, w, kDonutHeight);
    m_pieView->setTitleProvider([](const MyPieElement& slice) { return slice.title; });
    m_pieView->setTitleMode(platform::RingChart::TitleMode::Always);

    m_energyLbl = whiteLabel(QStringLiteral("energyLbl"), QStringLiteral("%1千卡\n总热量").arg(noFigure()),
                             18, m_topView);
    m_energyLbl->setWordWrap(true);
    // Wider than the 80 points the phone's narrower font needs, still inside the 120-point hole.
    m_energyLbl->setGeometry((w - 110) / 2, 146, 110, 56);

    const int line1 = kDonutTop + kDonutHeight;
    faintLine(m_topView, QRect(0, line1, w, 1));
    const int row1 = line1 + 10;
    const int fibreW = qRound(w * 0.328125);
    const int saltW = qRound(w * 0.25);
    m_vitaminLbl = whiteLabel(QStringLiteral("vitaminLbl"), QStringLiteral("纤维素 %1克").arg(noFigure()), 15, m_topView);
    m_vitaminLbl->setGeometry(0, row1, fibreW, 20);
    m_saltLbl = whiteLabel(QStringLiteral("saltLbl"), QStringLiteral("盐分 %1克").arg(noFigure()), 15, m_topView);
    m_saltLbl->setGeometry(fibreW, row1, saltW, 20);
    m_cholesterolLbl = whiteLabel(QStringLiteral("cholesterolLbl"), QStringLiteral("胆固醇<%1毫克").arg(noFigure()), 15, m_topView);
    m_cholesterolLbl->setGeometry(fibreW + saltW, row1, w - fibreW - saltW, 20);
    faintLine(m_topView, QRect(fibreW, line1 + 6, 1, 28));
    faintLine(m_topView, QRect(fibreW + saltW, line1 + 6, 1, 28));

    const int line2 = row1 + 20 + 10;
    faintLine(m_topView, QRect(0, line2, w, 1));
    const int row2 = line2 + 10;
    m_singleLbl = whiteLabel(QStringLiteral("singleLbl"), QStringLiteral("单不饱和脂肪酸>%1%").arg(noFigure()), 15, m_topView);
    m_singleLbl->setGeometry(0, row2, w / 2, 20);
    m_moreLbl = whiteLabel(QStringLiteral("moreLbl"), QStringLiteral("多不饱和脂肪酸<%1%").arg(noFigure()), 15, m_topView);
    m_moreLbl->setGeometry(w / 2, row2, w - w / 2, 20);
    faintLine(m_topView, QRect(w / 2, line2 + 3, 1, 32));

    auto* shadow = new platform::ImageView(
        platform::Image::named(QStringLiteral("bg_shadow"), QSize(w, kShadowHeight)), m_topView);
    shadow->setGeometry(0, kTopHeight - kShadowHeight, w, kShadowHeight);
}

void NutritionPlanVC::initTableView() {
    const QSize screen = platform::Screen::bounds().size();
    m_myTable = new platform::TableView(platform::TableView::Style::Plain, view());
    m_myTable->setObjectName(QStringLiteral("myTable"));
    m_myTable->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_myTable->setTableFooterView(new QWidget);
    m_myTable->setGeometry(0, kTopHeight, screen.width(), screen.height() - 448);
    m_myTable->setDataSource(this);
    m_myTable->setDelegate(this);
}

void NutritionPlanVC::getData() {
    const QString date = platform::Clock::now().toString(QStringLiteral("yyyyMMddHHmmss"));
    YMNetLib::getInstance().connectWithAction(
        path(), QStringLiteral("GET"),
        QueryItems{{QStringLiteral("patientId"), m_patient.id}, {QStringLiteral("date"), date}}, {}, this);
}

void NutritionPlanVC::NetDoOverSuccess(QVariant reply, const NetRequest& request) {
    if (!request.is(QStringLiteral("GET"), path()))
        return;
    // A refusal is told; what is shown stays.
    if (!YMNetDataUtil::isSuccess(reply)) {
        YMUIUtil::getInstance().showRefusal();
        return;
    }
    showPlan(reply.toMap());
}

void NutritionPlanVC::NetDoOverFaild(const QVariantMap&, const NetRequest&) {
    YMUIUtil::getInstance().showNetworkFailure();
}

void NutritionPlanVC::showPlan(const QVariantMap& reply) {
    if (m_pieView) {
        const struct {
            const char* key;
            const char* color;
            const char* title;
        } shares[] = {{"carboRate", "#FFDD24", "碳水化合物 %.0f%%"},
                      {"fatRate", "#FE9D23", "脂肪 %.0f%%"},
                      {"proteinRate", "#B3E43D", "蛋白质 %.0f%%"}};
        for (const auto& share : shares) {
            MyPieElement slice;
            slice.value = replyFloat(reply.value(QLatin1String(share.key)));
            slice.color = Tool::colorWithHexString(QLatin1String(share.color));
            slice.title = QString::asprintf(share.title, double(percent(reply.value(QLatin1String(share.key)))));
            m_pieView->addSlice(slice);
        }
    }
    const auto number = [&reply](const char* key) { return double(replyFloat(reply.value(QLatin1String(key)))); };
    if (m_energyLbl)
        m_energyLbl->setText(QString::asprintf("%.0f千卡\n总热量", number("energy")));
    if (m_vitaminLbl)
        m_vitaminLbl->setText(QString::asprintf("纤维素 %.0f克", number("fibreG")));
    if (m_saltLbl)
        m_saltLbl->setText(QString::asprintf("盐分 %.0f克", number("saltG")));
    if (m_cholesterolLbl)
        m_cholesterolLbl->setText(QString::asprintf("胆固醇<%.0f毫克", number("choMG")));
    if (m_singleLbl)
        m_singleLbl->setText(QString::asprintf("单不饱和脂肪酸>%.0f%%", double(percent(reply.value("MUFARate")))));
    if (m_moreLbl)
        m_moreLbl->setText(QString::asprintf("多不饱和脂肪酸<%.0f%%", double(percent(reply.value("PUFARate")))));

    QList<QVariantMap> meals;
    for (const auto& [key, type] : kMeals) {
        const QVariant meal = reply.value(QLatin1String(key));
        if (meal.typeId() != QMetaType::QVariantMap)
            continue; // null or missing: no plan for that meal
        QVariantMap row = meal.toMap();
        row.insert(QStringLiteral("type"), QLatin1String(type));
        meals.append(row);
    }
    m_dataArray = meals;
    if (m_myTable)
        m_myTable->reloadData();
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
    const QVariantMap meal = m_dataArray.value(indexPath.row);
    cell->titleLbl()->setText(QString::asprintf("%.0f 千卡", double(replyFloat(meal.value("energy")))));
    cell->statusLbl()->setText(QString::asprintf("升糖指数%.0f", double(replyFloat(meal.value("stapleGI")))));
    const QString icon = MealType::icon(meal.value(QStringLiteral("type")).toString());
    cell->headerImage()->setImage(platform::Image::named(icon, QSize(29, 29)));
    cell->setRightImageMore(meal.value(QStringLiteral("dishIdList")));
    return cell;
}

void NutritionPlanVC::didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) {
    if (indexPath.row < 0 || indexPath.row >= m_dataArray.size())
        return;
    platform::NavigationController* nav = navigationController();
    if (nav)
        nav->pushViewController(makeMealPlanScreen(m_patient, m_dataArray.at(indexPath.row)), true);
}

Example2PieView* NutritionPlanVC::pieView() const {
    return m_pieView;
}

platform::TableView* NutritionPlanVC::myTable() const {
    return m_myTable;
}
