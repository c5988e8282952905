/*
 * Builds the meter-selection screen and routes a tap on a meter row to the next screen.
 * viewDidLoad builds the three rows in kMeters order, each with a hidden bound mark and a full-row
 * button, then the title bar. A resize filter lays them out at the view's width. Each
 * viewWillAppear asks the server for the patient's bound meters; a successful reply replaces
 * m_deviceList and applyMarks shows or hides the marks from it, while a refusal or a failure
 * leaves the marks as they were. A row tap reads the marks and m_deviceList to choose between the
 * binding guide and the device-number screen.
 */
#include "measurements/meters/MDVBindingVC.h"

#include "core/Tool.h"
#include "core/YMUIUtil.h"
#include "measurements/meters/BindingMainVC.h"
#include "measurements/meters/MDVInputDeviceNumVC.h"
#include "measurements/meters/MeterScreenLook.h"
#include "measurements/readings/Readings.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"

#include <QEvent>
#include <QLabel>

namespace {

constexpr int kBarHeight = 64;
// Rows stack under the bar, row r starting at y = 64 + r * 143, so the glucose row starts at 350.
constexpr int kRowHeight = 143;

struct Meter {
    const char* model;
    const char* kind;
    const char* picture;
    int markFontSize;
};
// Indexed by BoundMeters::Row, so the order must follow the enum, with the glucose meter last.
constexpr Meter kMeters[BoundMeters::kRows] = {
    {"VK-RM274T", "无线智能血压计", "shebei1", 15},
    {"3817-6", "无线智能血压计", "shebei2", 13},
    {"R-753R", "无线智能血糖仪", "shebei3", 13},
};

// Child label with the given pixel size and colour on a transparent background; the bar title
// passes an empty frame and gets its geometry from layoutViews.
QLabel* label(const QString& text, int pixelSize, const QString& colour, const QRect& frame, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(frame);
    QFont f = l->font();
    f.setPixelSize(pixelSize);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(colour));
    return l;
}

} // namespace

MDVBindingVC::MDVBindingVC(const Patient& patient, QObject* parent) : CDBaseVC(parent), m_patient(patient) {
    setObjectName(QStringLiteral("MDVBindingVC"));
    setTitle(QStringLiteral("设备选择"));
}

bool MDVBindingVC::isFriendMode() const {
    // Case-sensitive; any other type string, empty included, means acting for the patient.
    return m_typeStr == QLatin1String("FRIEND");
}

bool MDVBindingVC::markShown(BoundMeters::Row row) const {
    // False when the label is gone or was never built; isHidden reflects the hide and setVisible
    // calls, not whether the screen itself is on show.
    return m_marks[row] && !m_marks[row]->isHidden();
}

void MDVBindingVC::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    for (int row = 0; row < BoundMeters::kRows; ++row)
        buildRow(BoundMeters::Row(row));
    buildBar();
    // Laid out when the view is sized: before it is shown it has a default size, not the screen's.
    view()->installEventFilter(this);
}

bool MDVBindingVC::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view() && event->type() == QEvent::Resize)
        layoutViews();
    return CDBaseVC::eventFilter(watched, event);
}

void MDVBindingVC::layoutViews() {
    const int w = view()->width();
    // Skipped until buildBar has set the bar's widgets.
    if (m_bar) {
        m_bar->setGeometry(0, 0, w, kBarHeight);
        m_barBackground->setGeometry(m_bar->rect());
        m_barTitle->setGeometry(40, 30, w - 80, 20);
    }
    for (const RowViews& row : m_rows) {
        if (!row.row)
            continue;
        // Keeps the y from buildRow and only widens the row; with w 375 the picture sits at x 200,
        // pinned to the right edge.
        row.row->setGeometry(0, row.row->y(), w, kRowHeight);
        row.picture->setGeometry(w - 175, 1, 175, 140);
        row.shadow->setGeometry(0, 119, w, 24);
        // The button covers the whole row, so a tap anywhere on it reaches rowTapped.
        row.touch->setGeometry(row.row->rect());
    }
}

void MDVBindingVC::buildBar() {
    auto* bar = new QWidget(view());
    bar->setObjectName(QStringLiteral("navView"));
    m_bar = bar;
    m_barBackground = new platform::ImageView(platform::Image::named(QStringLiteral("bg_title")), bar);
    QLabel* title = label(QStringLiteral("设备选择"), 18, QStringLiteral("#FFFFFF"), QRect(), bar);
    title->setObjectName(QStringLiteral("navTitle"));
    title->setAlignment(Qt::AlignCenter);
    m_barTitle = title;
    auto* back = new platform::Button(bar);
    back->setObjectName(QStringLiteral("bindingBackButton"));
    back->setGeometry(15, 31, 22, 22);
    back->setBackgroundImage(platform::Image::named(QStringLiteral("nav_back"), QSize(22, 22)));
    back->setBackgroundImage(platform::Image::named(QStringLiteral("nav_back_pre"), QSize(22, 22)),
                             platform::Button::Highlighted);
    connect(back, &platform::Button::clicked, this, &MDVBindingVC::navigationBack);
}

void MDVBindingVC::buildRow(BoundMeters::Row row) {
    const Meter& meter = kMeters[row];
    auto* rowView = new QWidget(view());
    rowView->setObjectName(QStringLiteral("meterRow%1").arg(row + 1));
    // Width 0 until layoutViews widens it; row 1, for example, starts at 64 + 143 = 207.
    rowView->setGeometry(0, kBarHeight + row * kRowHeight, 0, kRowHeight);
    rowView->setStyleSheet(QStringLiteral("background:#FFFFFF;"));
    rowView->setAttribute(Qt::WA_StyledBackground);
    auto* picture = new platform::ImageView(platform::Image::named(QLatin1String(meter.picture)), rowView);
    picture->setObjectName(QStringLiteral("meterPicture%1").arg(row + 1));
    label(QLatin1String(meter.model), 14, QStringLiteral("#656D78"), QRect(15, 37, 120, 20), rowView);
    label(QString::fromUtf8(meter.kind), 15, QStringLiteral("#9B9B9B"), QRect(15, 57, 120, 20), rowView);
    auto* shadow = new platform::ImageView(platform::Image::named(QStringLiteral("pic_shadow")), rowView);
    QLabel* mark = label(QStringLiteral("已绑"), meter.markFontSize, QStringLiteral("#FFFFFF"), QRect(15, 81, 40, 20),
                         rowView);
    mark->setObjectName(QStringLiteral("statusLbl%1").arg(row + 1));
    mark->setAlignment(Qt::AlignCenter);
    // Replaces the sheet set by label, turning the text into an orange rounded badge.
    mark->setStyleSheet(QStringLiteral("color:#FFFFFF;background:#FF9500;border:1px solid #FF9500;border-radius:10px;"));
    // Stays hidden until applyMarks sees that row's meter bound.
    mark->hide();
    m_marks[row] = mark;
    auto* touch = new platform::Button(rowView);
    touch->setObjectName(QStringLiteral("meterButton%1").arg(row + 1));
    // The row is captured by value, so each button reports its own row.
    connect(touch, &platform::Button::clicked, this, [this, row] { rowTapped(row); });
    m_rows[row] = RowViews{rowView, picture, shadow, touch};
}

void MDVBindingVC::viewWillAppear(bool animated) {
    CDBaseVC::viewWillAppear(animated);
    // The screen draws its own title bar, so the system bar is hidden.
    MeterScreenLook::setBars(this, false);
    // Asked on every appearance, so coming back from the guide or the number screen refreshes the
    // marks; the reply comes back to NetDoOverSuccess or NetDoOverFaild.
    YMNetLib::getInstance().connectWithAction(QLatin1String(kPath), QStringLiteral("GET"),
                                              {{QStringLiteral("patientId"), m_patient.id}}, {}, this);
}

void MDVBindingVC::viewDidAppear(bool animated) {
    CDBaseVC::viewDidAppear(animated);
    MeterScreenLook::setBars(this, false);
}

// The screens above and below show the system bar.
void MDVBindingVC::viewWillDisappear(bool animated) {
    CDBaseVC::viewWillDisappear(animated);
    // Shown again for the next screen before this one leaves.
    if (platform::NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(false);
}

void MDVBindingVC::NetDoOverSuccess(QVariant reply, const NetRequest& request) {
    // Only replies to this screen's query are handled.
    if (!request.is(QStringLiteral("GET"), QLatin1String(kPath)))
        return;
    const std::optional<QVariantList> list = Readings::listIn(reply, QStringLiteral("deviceList"));
    // Refused, or a list that is none: the marks stay as the last list left them.
    if (!list)
        return YMUIUtil::getInstance().showRefusal();
    // The whole list is replaced, so the marks and row numbers follow only the latest reply.
    m_deviceList = BoundMeters(Tool::nullArr(*list));
    applyMarks();
}

// The marks stay as the last list left them.
void MDVBindingVC::NetDoOverFaild(const QVariantMap&, const NetRequest&) {
    YMUIUtil::getInstance().showNetworkFailure();
}

void MDVBindingVC::applyMarks() {
    const std::array<bool, BoundMeters::kRows> shown = m_deviceList.marks();
    for (int row = 0; row < BoundMeters::kRows; ++row) {
        // A row whose label is gone is skipped.
        if (m_marks[row])
            m_marks[row]->setVisible(shown[row]);
    }
}

void MDVBindingVC::rowTapped(BoundMeters::Row row) {
    // One pressure meter per account: the other pressure row's mark blocks this one.
    const BoundMeters::Row otherPressureRow = row == BoundMeters::FirstPressureMeter
                                                  ? BoundMeters::SecondPressureMeter
                                                  : BoundMeters::FirstPressureMeter;
    // For the glucose row the other-row lookup is computed but never checked. Example: with the
    // first pressure row marked, tapping the second shows the alert and opens nothing.
    if (row != BoundMeters::GlucoseMeter && markShown(otherPressureRow)) {
        YMUIUtil::getInstance().showAlertViewWithMessage(QStringLiteral("一个账号只能绑定一个血压设备"), QString(),
                                                         QStringLiteral("确定"), nullptr);
        return;
    }
    platform::NavigationController* nav = navigationController();
    if (!nav)
        return;
    // The kind code is the row index, "0", "1" or "2", which the next screens map to a meter kind.
    const QString kindCode = QString::number(int(row));
    // The relative's dictionary goes on only in friend mode; otherwise an empty map is sent.
    const QVariantMap relative = isFriendMode() ? m_bodyDic : QVariantMap();
    const QString number = m_deviceList.boundNumber(row);
    // No number for the row means nothing to unbind, so the binding guide opens even if the row's
    // mark is shown.
    if (number.isEmpty()) {
        auto* guide = new BindingMainVC(m_patient);
        guide->setTypeStr(kindCode);
        guide->setDataDic(relative);
        nav->pushViewController(guide, true);
        return;
    }
    auto* numberScreen = new MDVInputDeviceNumVC(m_patient);
    // A non-empty number puts the number screen in unbind mode.
    numberScreen->setImeiS(number);
    numberScreen->setTitleStr(QStringLiteral("设备绑定"));
    numberScreen->setTypeStr(kindCode);
    numberScreen->setDateD(relative);
    nav->pushViewController(numberScreen, true);
}

// Back to the relatives list when acting for a relative and it lies below; else one screen back; a screen
// alone in a presented stack closes that stack.
void MDVBindingVC::navigationBack() {
    platform::NavigationController* nav = navigationController();
    if (!nav)
        return;
    if (isFriendMode()) {
        // Pops to the first relatives list found, scanning from the root of the stack.
        for (platform::ViewController* screen : nav->viewControllers()) {
            if (screen->objectName() == QLatin1String("RelativesAndFriendsListVC")) {
                nav->popToViewController(screen, true);
                return;
            }
        }
    }
    if (nav->viewControllers().size() > 1)
        nav->popViewControllerAnimated(true);
    else if (nav->presentingViewController())
        nav->dismissViewController(true);
    else
        CDBaseVC::navigationBack();
}
