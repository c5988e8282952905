/*
 * Shows the dishes of one meal type for one of three days, chosen with tabs over a table. getData
 * sends a request for the selected day through a DayRequest, which hands the reply to
 * dishesArrived under the day it was made for. m_days holds each day's dishes, and the table
 * always reads the selected day's list. Choosing a tab redraws the table at once and asks only for
 * a day that holds no dish. Tapping a dish pushes its detail screen.
 */
#include "content/nutrition/NutritionPlanMainVC.h"

#include "content/ReplyNumbers.h"
#include "content/nutrition/DishPicture.h"
#include "content/nutrition/MealType.h"
#include "content/nutrition/NutritionPlanDetailVC.h"
#include "content/nutrition/NutritionPlanMainCell.h"
#include "core/Events.h"
#include "core/Tool.h"
#include "core/YMNetLib.h"
#include "core/YMUIUtil.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/widgets/TableView.h"

#include <QLabel>

namespace {
// One day tab: its label, its button tag, and how far from now its date lies. The array index is
// the Day value.
struct DayTab {
    const char* title;
    int tag;
    qint64 offsetSeconds;
};
// 86400 and 172800 are one and two days in seconds. They are added to the current time to date the
// request.
constexpr DayTab kDayTabs[] = {{"今天", 66, 0}, {"明天", 88, 86400}, {"后天", 99, 172800}};

QLabel* centredLabel(const QString& text, int pixelSize, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color:#656D78;background:transparent;font-size:%1px;").arg(pixelSize));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}
} // namespace

// One request for one day's dishes: its answer is filed under the day it asked for, whichever tab is
// selected when it arrives.
class NutritionPlanMainVC::DayRequest : public QObject, public YMNetLibDelegate {
public:
    // Parented to the screen, so Qt deletes it with the screen. Otherwise it deletes itself once
    // either answer has been handled.
    DayRequest(NutritionPlanMainVC* screen, Day day) : QObject(screen), m_screen(screen), m_day(day) {}

    void NetDoOverSuccess(QVariant reply, const NetRequest&) override {
        m_screen->dishesArrived(m_day, reply);
        deleteLater();
    }
    // A failure only shows the network message. The day keeps what it had and is asked again when
    // its tab is next chosen while it still holds no dish.
    void NetDoOverFaild(const QVariantMap&, const NetRequest&) override {
        YMUIUtil::getInstance().showNetworkFailure();
        deleteLater();
    }

private:
    NutritionPlanMainVC* m_screen;
    Day m_day;
};

NutritionPlanMainVC::NutritionPlanMainVC(const Patient& patient, QObject* parent)
    : CDBaseVC(parent), m_patient(patient) {
    setObjectName(QStringLiteral("NutritionPlanMainVC"));
}

// Before the view loads there is no title label, so updateTitle returns at once; initTopView sets
// the title later.
void NutritionPlanMainVC::setDicD(const QVariantMap& meal) {
    m_dicD = meal;
    updateTitle();
}

// Order matters: the table must exist before initTopView puts the header on it. Siblings made
// later sit above earlier ones, so the shadow and the day tabs lie over the table.
void NutritionPlanMainVC::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    const QSize screen = platform::Screen::bounds().size();
    auto* background = new platform::ImageView(
        platform::Image::named(QStringLiteral("yyfa_bg"), screen), view());
    background->setObjectName(QStringLiteral("backgroundView"));
    background->setGeometry(QRect(QPoint(0, 0), screen));
    initTableView();
    initTopView();
    auto* shadow = new platform::ImageView(
        platform::Image::named(QStringLiteral("title_shadow"), QSize(screen.width(), 64)), view());
    shadow->setGeometry(0, 0, screen.width(), 64);
    initDayTabs();
    getData();
}

// Called on both will-appear and did-appear. It posts hiddenTabBar and brings back the navigation
// bar that the plan tab hides.
void NutritionPlanMainVC::showBar() {
    platform::NotificationCenter::defaultCenter().post(events::hiddenTabBar());
    if (platform::NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(false);
}

void NutritionPlanMainVC::viewWillAppear(bool animated) {
    CDBaseVC::viewWillAppear(animated);
    showBar();
}

void NutritionPlanMainVC::viewDidAppear(bool animated) {
    CDBaseVC::viewDidAppear(animated);
    showBar();
}

void NutritionPlanMainVC::initTableView() {
    const QSize screen = platform::Screen::bounds().size();
    m_myTable = new platform::TableView(platform::TableView::Style::Plain, view());
    m_myTable->setObjectName(QStringLiteral("myTable"));
    m_myTable->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_myTable->setTableFooterView(new QWidget);
    m_myTable->setBackgroundColor(Qt::transparent);
    m_myTable->setGeometry(0, 0, screen.width(), screen.height() - 64);
    m_myTable->setDataSource(this);
    m_myTable->setDelegate(this);
}

void NutritionPlanMainVC::initTopView() {
    const int w = platform::Screen::bounds().width();
    // Made without a parent; setTableHeaderView places it in the table above the rows.
    auto* top = new QWidget;
    top->resize(w, 120);
    m_titleLbl = centredLabel(QString(), 15, top);
    m_titleLbl->setObjectName(QStringLiteral("titleLbl"));
    m_titleLbl->setGeometry(0, 45, w, 20);
    auto* intro = centredLabel(QStringLiteral("根据目前的健康状况为您推荐以下方案"), 13, top);
    intro->setObjectName(QStringLiteral("introLbl"));
    intro->setGeometry(0, 75, w, 20);
    m_myTable->setTableHeaderView(top);
    updateTitle();
}

void NutritionPlanMainVC::initDayTabs() {
    const int w = platform::Screen::bounds().width();
    // One picture serves both the highlighted and the selected state, so the chosen day looks like
    // a pressed tab.
    const QPixmap chosen = platform::Image::named(QStringLiteral("Nevigation-Bar"), QSize(w / 3, 30));
    for (int i = 0; i < 3; ++i) {
        auto* button = new platform::Button(view());
        button->setObjectName(QStringLiteral("dayTab%1").arg(kDayTabs[i].tag));
        button->setTag(kDayTabs[i].tag);
        // Each edge is worked out from i*w/3 so the three widths add up to w exactly. For w = 320
        // the tabs span 0–106, 106–213 and 213–320.
        button->setGeometry(i * w / 3, 0, (i + 1) * w / 3 - i * w / 3, 30);
        button->setTitle(QString::fromUtf8(kDayTabs[i].title));
        button->setTitleColor(Qt::white);
        button->setTitleFontSize(15);
        button->setBackgroundImage(Tool::imageWithColor(Qt::transparent));
        button->setBackgroundImage(chosen, platform::Button::Highlighted);
        button->setBackgroundImage(chosen, platform::Button::Selected);
        button->setSelected(i == m_selected);
        // Day(i) relies on the enum order Today, Tomorrow, DayAfter matching kDayTabs.
        const Day day = Day(i);
        connect(button, &platform::Button::clicked, this, [this, day] { buttonAction(day); });
        m_dayButtons[i] = button;
    }
}

void NutritionPlanMainVC::updateTitle() {
    if (!m_titleLbl)
        return;
    // A type whose meal name is found gives the day's label followed by that name. A type with no
    // name leaves the title blank rather than showing the bare day.
    const QString meal = MealType::mealName(YMNetDataUtil::textValue(m_dicD.value(QStringLiteral("type"))));
    m_titleLbl->setText(meal.isEmpty() ? QString() : QString::fromUtf8(kDayTabs[m_selected].title) + meal);
}

void NutritionPlanMainVC::getData() {
    // The date is the selected day's, not always today's. The request keeps that day, so a late
    // answer is filed under it even after the tab has changed.
    const QDateTime when = platform::Clock::now().addSecs(kDayTabs[m_selected].offsetSeconds);
    YMNetLib::getInstance().connectWithAction(
        path(), QStringLiteral("GET"),
        QueryItems{{QStringLiteral("patientId"), m_patient.id},
                   {QStringLiteral("date"), when.toString(QStringLiteral("yyyyMMdd"))},
                   {QStringLiteral("type"), YMNetDataUtil::textValue(m_dicD.value(QStringLiteral("type")))}},
        {}, new DayRequest(this, m_selected));
}

void NutritionPlanMainVC::buttonAction(Day day) {
    // Tapping the tab that is already chosen does nothing.
    if (day == m_selected)
        return;
    if (m_dayButtons[m_selected])
        m_dayButtons[m_selected]->setSelected(false);
    m_selected = day;
    if (m_dayButtons[day])
        m_dayButtons[day]->setSelected(true);
    updateTitle();
    // The new day shows at once, empty until its answer comes.
    if (m_myTable)
        m_myTable->reloadData();
    // Only a day without dishes is asked for; a day already held is shown from m_days with no
    // request.
    if (selectedDishes().isEmpty())
        getData();
}

void NutritionPlanMainVC::dishesArrived(Day day, const QVariant& reply) {
    // An unsuccessful reply is dropped without a message and leaves the day as it was.
    if (!YMNetDataUtil::isSuccess(reply))
        return;
    m_days[day] = reply.toMap().value(QStringLiteral("dishes")).toList();
    // The table reloads only when the answered day is still the one shown; answers for other days
    // are just stored.
    if (day == m_selected && m_myTable)
        m_myTable->reloadData();
}

int NutritionPlanMainVC::numberOfRowsInSection(platform::TableView*, int) {
    return int(selectedDishes().size());
}

qreal NutritionPlanMainVC::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) {
    return NutritionPlanMainCell::kHeight;
}

platform::TableViewCell* NutritionPlanMainVC::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                    const platform::IndexPath& indexPath) {
    // qobject_cast yields null when the reused cell is of another type, and a fresh cell is made
    // instead.
    auto* cell = qobject_cast<NutritionPlanMainCell*>(
        tableView->dequeueReusableCellWithIdentifier(QStringLiteral("MyInfoCell")));
    if (!cell)
        cell = new NutritionPlanMainCell;
    const QVariantMap dish = selectedDishes().value(indexPath.row).toMap();
    cell->nameLbl()->setText(YMNetDataUtil::textValue(dish.value(QStringLiteral("dishName"))));
    cell->introLbl()->setText(QStringLiteral("%1 千卡").arg(givenFigureText(dish.value(QStringLiteral("energy")))));
    // A reused cell's earlier picture is replaced by plain white before the new address is set.
    cell->contentImage()->setImage(Tool::imageWithColor(Qt::white));
    cell->contentImage()->setImageURL(DishPicture::address(dish.value(QStringLiteral("id")), DishPicture::Size::Full));
    return cell;
}

void NutritionPlanMainVC::didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) {
    const QVariantList list = selectedDishes();
    if (indexPath.row < 0 || indexPath.row >= list.size())
        return;
    auto* detail = new NutritionPlanDetailVC;
    detail->setDataD(list.at(indexPath.row).toMap());
    // Without a navigation controller nothing takes the detail screen, so it is deleted here.
    if (platform::NavigationController* nav = navigationController())
        nav->pushViewController(detail, true);
    else
        delete detail;
}

platform::TableView* NutritionPlanMainVC::myTable() const {
    return m_myTable;
}

QLabel* NutritionPlanMainVC::titleLbl() const {
    return m_titleLbl;
}
