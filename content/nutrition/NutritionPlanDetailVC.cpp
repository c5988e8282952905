/*
 * Shows one dish of a meal plan from the map passed to setDataD. A 157-point header holds the dish
 * picture, a shadow, a back button, and the name and energy; below it is a table of one
 * NutritionPlanDetailCell per entry of the dish's "foods" list. viewDidLoad builds the views once,
 * and viewWillAppear fills them from m_dataD and reloads the table each time, so setDataD must
 * come before the screen appears. The navigation and tab bars are hidden on every appearance, so
 * the header carries its own back button.
 */
#include "content/nutrition/NutritionPlanDetailVC.h"

#include "content/ReplyNumbers.h"
#include "content/nutrition/DishPicture.h"
#include "content/nutrition/NutritionPlanDetailCell.h"
#include "core/Events.h"
#include "core/Tool.h"
#include "core/YMNetDataUtil.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/widgets/TableView.h"

#include <QLabel>

namespace {
// White 15-pixel label, vertically centred and transparent to the mouse.
QLabel* headerLabel(const QString& name, Qt::Alignment alignment, const QRect& place, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("color:#FFFFFF;background:transparent;font-size:15px;"));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setGeometry(place);
    return label;
}

QString grams(const QVariant& value) {
    // Any reply figure passes through replyFloat and figureText and is followed by "克".
    return QStringLiteral("%1克").arg(figureText(replyFloat(value), 1));
}
} // namespace

NutritionPlanDetailVC::NutritionPlanDetailVC(QObject* parent) : CDBaseVC(parent) {
    setObjectName(QStringLiteral("NutritionPlanDetailVC"));
    setTitle(QStringLiteral("食谱详情"));
}

void NutritionPlanDetailVC::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    setNavTitle(QStringLiteral("食谱详情"));
    initTopView();
    initTableView();
}

void NutritionPlanDetailVC::initTopView() {
    // With the bar hidden the view starts at the window's top, so the header begins under the status strip.
    const int w = platform::Screen::bounds().width();
    m_topView = new QWidget(view());
    m_topView->setObjectName(QStringLiteral("topView"));
    m_topView->setGeometry(0, 0, w, kHeaderHeight);

    m_topImage = new platform::ImageView(m_topView);
    m_topImage->setObjectName(QStringLiteral("topImage"));
    m_topImage->setGeometry(0, 0, w, kHeaderHeight);
    m_topImage->setBackgroundColor(Qt::white);
    m_topImage->setContentMode(platform::ImageView::ContentMode::ScaleAspectFill);

    // A 76-point shadow image along the header's bottom edge, from y 81 to 157, made before the
    // labels so they paint over it.
    auto* shadow = new platform::ImageView(
        platform::Image::named(QStringLiteral("pic_shadow_plan"), QSize(w, 76)), m_topView);
    shadow->setGeometry(0, kHeaderHeight - 76, w, 76);

    auto* back = new platform::Button(m_topView);
    back->setObjectName(QStringLiteral("backButton"));
    back->setGeometry(15, 35, 32, 32);
    back->setBackgroundImage(platform::Image::named(QStringLiteral("NutritionPlanDetail_back"), QSize(32, 32)));
    // The second image is shown while the button is pressed.
    back->setBackgroundImage(platform::Image::named(QStringLiteral("NutritionPlanDetail_back_pre"), QSize(32, 32)),
                             platform::Button::Highlighted);
    connect(back, &platform::Button::clicked, this, &NutritionPlanDetailVC::backBtnAction);

    // With w = 375, the name spans x 15 to 295 and the energy label x 280 to 360, right-aligned 15
    // points from the edge.
    m_topTitleLbl = headerLabel(QStringLiteral("topTitleLbl"), Qt::AlignLeft, QRect(15, 129, w - 95, 20), m_topView);
    m_topIntroLbl = headerLabel(QStringLiteral("topIntroLbl"), Qt::AlignRight, QRect(w - 95, 129, 80, 20), m_topView);
}

void NutritionPlanDetailVC::initTableView() {
    const QSize screen = platform::Screen::bounds().size();
    m_myTable = new platform::TableView(platform::TableView::Style::Plain, view());
    m_myTable->setObjectName(QStringLiteral("myTable"));
    m_myTable->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_myTable->setTableFooterView(new QWidget);
    m_myTable->setBackgroundColor(Qt::transparent);
    // The table starts under the header and takes the rest of the screen height.
    m_myTable->setGeometry(0, kHeaderHeight, screen.width(), screen.height() - kHeaderHeight);
    m_myTable->setDataSource(this);
    m_myTable->setDelegate(this);
}

void NutritionPlanDetailVC::hideBar(bool animated) {
    // Posts the hiddenTabBar event before hiding the navigation bar; a missing navigation
    // controller skips only the second step.
    platform::NotificationCenter::defaultCenter().post(events::hiddenTabBar());
    if (platform::NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(true, animated);
}

void NutritionPlanDetailVC::viewWillAppear(bool animated) {
    CDBaseVC::viewWillAppear(animated);
    // The rows follow the dish's "foods" list; a missing key gives an empty list and no rows.
    m_dataArray = m_dataD.value(QStringLiteral("foods")).toList();
    // Each guarded pointer is checked, so a view that was not built or was destroyed is skipped.
    if (m_topTitleLbl)
        m_topTitleLbl->setText(YMNetDataUtil::textValue(m_dataD.value(QStringLiteral("dishName"))));
    if (m_topIntroLbl)
        m_topIntroLbl->setText(
            QStringLiteral("%1 千卡").arg(givenFigureText(m_dataD.value(QStringLiteral("energy")))));
    if (m_topImage) {
        // A white placeholder is set first, so an empty address from DishPicture leaves a white
        // header rather than the previous dish's picture.
        m_topImage->setImage(Tool::imageWithColor(Qt::white));
        m_topImage->setImageURL(DishPicture::address(m_dataD.value(QStringLiteral("id")), DishPicture::Size::Full));
    }
    if (m_myTable)
        m_myTable->reloadData();
    hideBar(animated);
}

void NutritionPlanDetailVC::viewDidAppear(bool animated) {
    CDBaseVC::viewDidAppear(animated);
    // hideBar runs again after the base class's viewDidAppear, so it comes after whatever that
    // call does.
    hideBar(animated);
}

void NutritionPlanDetailVC::backBtnAction() {
    if (platform::NavigationController* nav = navigationController())
        nav->popViewControllerAnimated(true);
}

int NutritionPlanDetailVC::numberOfRowsInSection(platform::TableView*, int) {
    // The section index is ignored; any section gets the whole food list.
    return int(m_dataArray.size());
}

qreal NutritionPlanDetailVC::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) {
    return NutritionPlanDetailCell::kHeight;
}

platform::TableViewCell* NutritionPlanDetailVC::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                      const platform::IndexPath& indexPath) {
    auto* cell = qobject_cast<NutritionPlanDetailCell*>(
        tableView->dequeueReusableCellWithIdentifier(QStringLiteral("NutritionPlanDetailCell")));
    if (!cell)
        cell = new NutritionPlanDetailCell;
    // An out-of-range row gives an empty map, so every lookup below reads an empty value.
    const QVariantMap food = m_dataArray.value(indexPath.row).toMap();
    // All six labels are set every time, so a reused cell keeps nothing from its last food.
    cell->nameLbl()->setText(YMNetDataUtil::textValue(food.value(QStringLiteral("foodName"))));
    cell->numLbl()->setText(grams(food.value(QStringLiteral("weight"))));
    cell->TSNumLbl()->setText(grams(food.value(QStringLiteral("fibreG"))));
    cell->ZFNumLbl()->setText(grams(food.value(QStringLiteral("fatG"))));
    cell->DBNumLbl()->setText(grams(food.value(QStringLiteral("proteinG"))));
    cell->QWSNumLbl()->setText(grams(food.value(QStringLiteral("carboG"))));
    return cell;
}

platform::TableView* NutritionPlanDetailVC::myTable() const {
    return m_myTable;
}

platform::ImageView* NutritionPlanDetailVC::topImage() const {
    return m_topImage;
}

QLabel* NutritionPlanDetailVC::topTitleLbl() const {
    return m_topTitleLbl;
}

QLabel* NutritionPlanDetailVC::topIntroLbl() const {
    return m_topIntroLbl;
}
