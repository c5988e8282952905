/*
 * Runs the home screen: a top bar with the person's name, a panel of the latest figures, a
 * scrolling bar chart of readings and a meal-energy banner. Two tabs choose blood pressure or
 * glucose. A tab switch, a change to another person and a saved manual reading each ask the server
 * for that kind's list through a self-deleting ListRequest, and only the latest request's answer
 * is applied. Glucose answers are split into four stage lists, and m_stage picks the one the panel
 * and chart show. updateNum fills the panel from the chart's selection, and showAnsweredList moves
 * the selection onto a reading just entered.
 */
#include "measurements/home/HomeViewController.h"

#include "content/ContentScreens.h"
#include "core/CustomNavigationController.h"
#include "core/Events.h"
#include "core/MealEnergy.h"
#include "core/ScreenRegistry.h"
#include "core/SecretMask.h"
#include "core/Session.h"
#include "core/YMUIUtil.h"
#include "measurements/MeasurementScreens.h"
#include "measurements/entry/AddRecordVC.h"
#include "measurements/home/MealEnergyBanner.h"
#include "measurements/home/PersonSwitcher.h"
#include "measurements/home/ReadingBars.h"
#include "measurements/readings/ReadingCodes.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/PersonalLog.h"
#include "platform/Screen.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLabel>
#include <QPainter>

#include <functional>

namespace {

constexpr int kBarHeight = 64; // status strip and navigation bar
constexpr int kTabBarHeight = 58;

// One list request that answers for itself, so each answer is known for what it is.
class ListRequest : public QObject, public YMNetLibDelegate {
public:
    using Answer = std::function<void(ListRequest* request, const QVariant& reply, bool succeeded)>;
    // Owned by the screen; each request deletes itself after its one answer, which it passes on
    // with its own address.
    ListRequest(QObject* owner, Answer answer) : QObject(owner), m_answer(std::move(answer)) {}
    void NetDoOverSuccess(QVariant reply, const NetRequest&) override {
        qCDebug(lcPersonal).noquote() << "获取到的数据为KKKK" << SecretMask::replyLogText(reply);
        // The answer runs before deleteLater, so the pointer it gets is still valid for the
        // identity check in getBPList and getBGList.
        m_answer(this, reply, true);
        deleteLater();
    }
    void NetDoOverFaild(const QVariantMap&, const NetRequest&) override {
        m_answer(this, QVariant(), false);
        deleteLater();
    }

private:
    Answer m_answer;
};

// White text on a clear background, for the blue header.
QLabel* label(const QString& text, int pixelSize, QWidget* parent, Qt::Alignment alignment = Qt::AlignCenter) {
    auto* l = new QLabel(text, parent);
    l->setAlignment(alignment);
    l->setStyleSheet(QStringLiteral("color:white;background:transparent;"));
    QFont font = l->font();
    font.setPixelSize(pixelSize);
    l->setFont(font);
    return l;
}

platform::Button* pictureButton(const QString& picture, const QString& pressed, const QRect& frame, int tag,
                                 QWidget* parent) {
    auto* button = new platform::Button(parent);
    button->setGeometry(frame);
    button->setBackgroundImage(platform::Image::named(picture, frame.size()));
    // The pressed image is set only when a name is given; the top panel's arrows pass none.
    if (!pressed.isEmpty())
        button->setBackgroundImage(platform::Image::named(pressed, frame.size()), platform::Button::Highlighted);
    button->setTag(tag);
    return button;
}

} // namespace

// The screen follows every change of the session's shown patient, even before its view exists.
HomeViewController::HomeViewController(const Patient& patient, QObject* parent)
    : CDBaseVC(parent), m_patient(patient) {
    setObjectName(QStringLiteral("HomeViewController"));
    connect(&Session::current(), &Session::shownPatientChanged, this,
            &HomeViewController::shownPatientChanged);
}

HomeViewController::~HomeViewController() = default;

// The order of creation sets stacking: later siblings draw above earlier ones, so the nav bar made
// last sits on top.
void HomeViewController::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    const QRect screen = platform::Screen::bounds();
    view()->resize(screen.size());
    // Screens wider than 320 get the larger chart, columns and background.
    m_wide = screen.width() > 320;
    QWidget* root = view();

    m_banner = new MealEnergyBanner(root, m_wide, this);
    connect(m_banner, &MealEnergyBanner::tapped, this, &HomeViewController::bottomAction);
    auto* background = new platform::ImageView(root);
    background->setObjectName(QStringLiteral("homeBackground"));
    // For a 667-high wide screen: 667 − 58 − 164.5 + 20 = 464.5, cut to 464.
    background->setGeometry(0, 0, screen.width(),
                            int(screen.height() - kTabBarHeight - (m_wide ? 164.5 : 140) + 20));
    background->setImage(platform::Image::named(QStringLiteral("home_bg"), background->size()));
    initTopView();
    initColumnView();
    m_banner->addTexts(root);
    initNavView();

    m_switcher = new PersonSwitcher(this);
    connect(m_switcher, &PersonSwitcher::personPicked, this, &HomeViewController::personPicked);
    // The panel shows "--" until the first list answers.
    updateNum(-1);
    // The pressure list is asked first because the screen opens on the pressure tab.
    getBPList();
}

void HomeViewController::viewWillAppear(bool animated) {
    CDBaseVC::viewWillAppear(animated);
    if (platform::NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(true);
    platform::NotificationCenter::defaultCenter().post(events::notHiddenTabBar());
    // The banner is refreshed from the session's last meal-energy answer each time the screen
    // comes back.
    homeData();
    m_titleLabel->setText(m_patient.name);
    layoutTitle();
}

void HomeViewController::viewDidAppear(bool animated) {
    CDBaseVC::viewDidAppear(animated);
    if (platform::NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(true);
    platform::NotificationCenter::defaultCenter().post(events::notHiddenTabBar());
}

// ---- top bar ---------------------------------------------------------------------------------------

void HomeViewController::initNavView() {
    const int w = platform::Screen::bounds().width();
    m_navView = new QWidget(view());
    m_navView->setObjectName(QStringLiteral("navView"));
    m_navView->setGeometry(0, 0, w, kBarHeight);
    // Tag 116 opens the trend chart and 119 the manual entry, both through buttonAction.
    auto* chart = pictureButton(QStringLiteral("nav_heng"), QStringLiteral("nav_heng_pre"), QRect(15, 27, 30, 30), 116,
                                m_navView);
    chart->setObjectName(QStringLiteral("chartButton"));
    connect(chart, &QAbstractButton::clicked, this, [this] { buttonAction(116); });

    auto* title = new platform::Button(m_navView);
    title->setObjectName(QStringLiteral("userControl"));
    // The title button leaves 60 px on each side for the two icons.
    title->setGeometry(60, 31, w - 120, 22);
    connect(title, &QAbstractButton::clicked, this, &HomeViewController::userControlAction);
    m_userControl = title;
    m_userHeader = new platform::ImageView(platform::Image::named(QStringLiteral("user1"), QSize(22, 22)), title);
    m_titleLabel = label(QString(), 18, title, Qt::AlignLeft | Qt::AlignVCenter);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    // Taps pass through the label to the title button underneath.
    m_titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* entry = pictureButton(QStringLiteral("nav_write"), QStringLiteral("nav_write_pre"),
                                QRect(w - 15 - 26, 29, 26, 26), 119, m_navView);
    entry->setObjectName(QStringLiteral("entryButton"));
    connect(entry, &QAbstractButton::clicked, this, [this] { buttonAction(119); });
    m_navView->show();
}

// When icon, gap and name fit, the pair is centred: at width c 255 and name width 80, the icon
// goes to 127 − 51 = 76 and the name to 76 + 21 + 1 + 2 = 100; otherwise both are left-aligned and
// the name takes the rest.
void HomeViewController::layoutTitle() {
    const int c = m_userControl->width();
    const int w = QFontMetrics(m_titleLabel->font()).horizontalAdvance(m_titleLabel->text());
    if (w + 22 + 2 <= c) {
        m_userHeader->setGeometry(c / 2 - (w + 22) / 2, 0, 22, 22);
        m_titleLabel->setGeometry(m_userHeader->geometry().right() + 1 + 2, 0, w, 22);
    } else {
        m_userHeader->setGeometry(0, 0, 22, 22);
        m_titleLabel->setGeometry(24, 0, c - 24, 22);
    }
}

void HomeViewController::buttonAction(int tag) {
    if (tag == 119) {
        // The new entry screen gets the patient shown now.
        platform::ViewController* entry = ScreenRegistry::create(QStringLiteral("AddRecordVC"), m_patient);
        // A stored reading is the latest of its kind: the home shows that kind's list anew.
        if (auto* manual = qobject_cast<AddRecordVC*>(entry))
            connect(manual, &AddRecordVC::readingSaved, this, &HomeViewController::readingSaved);
        if (platform::NavigationController* nav = navigationController())
            nav->pushViewController(entry, true);
    } else if (tag == 116) {
        // The trend chart opens on the kind of the current tab.
        presentViewController(new CustomNavigationController(makeTrendChartScreen(m_patient, m_typeStr)),
                              true);
    }
}

// The reading entered shows once its list comes, in its own stage.
void HomeViewController::readingSaved(const QString& typeStr, const QDateTime& taken, int stage) {
    // Kept until the matching list answers; showAnsweredList uses it once and then clears it.
    m_entered = EnteredReading{typeStr, taken};
    // A glucose reading switches the panel to its own stage list; any other stage value leaves
    // m_stage as it was.
    if (typeStr == QLatin1String("BG") && ReadingCodes::isStage(stage))
        m_stage = stage;
    if (typeStr != m_typeStr) {
        // The tab switch requests the list itself, so nothing more is asked here.
        BPBGbuttonAction(typeStr == QLatin1String("BG") ? m_BGBtn : m_BPBtn);
        return;
    }
    if (typeStr == QLatin1String("BG"))
        getBGList();
    else
        getBPList();
}

// The plan of the meal at hand, with the last meal-energy answer as its data.
void HomeViewController::bottomAction() {
    platform::NavigationController* nav = navigationController();
    // Without a navigation controller the tap does nothing.
    if (!nav)
        return;
    if (platform::ViewController* plan = makeMealPlanScreen(m_patient, Session::current().mealEnergy()))
        nav->pushViewController(plan, true);
}

// ---- reading panel ---------------------------------------------------------------------------------

void HomeViewController::initTopView() {
    // The top panel is 219 high and holds the tabs, the time line and the three figures.
    const int w = platform::Screen::bounds().width();
    auto* top = new QWidget(view());
    top->setObjectName(QStringLiteral("topView"));
    top->setGeometry(0, 0, w, 219);
    const auto tab = [&](const QString& text, int x, int tag) {
        auto* button = new platform::Button(top);
        // Each tab is half the width and 30 high, directly under the 64-px bar.
        button->setGeometry(x, kBarHeight, w / 2, 30);
        button->setTitle(text);
        button->setTitleColor(Qt::white);
        button->setTitleFontSize(16);
        button->setBackgroundImage(platform::Image::withColor(Qt::transparent));
        const QPixmap selected = platform::Image::named(QStringLiteral("Nevigation-Bar"), button->size());
        button->setBackgroundImage(selected, platform::Button::Highlighted);
        button->setBackgroundImage(selected, platform::Button::Selected);
        button->setTag(tag);
        connect(button, &QAbstractButton::clicked, this, [this, button] { BPBGbuttonAction(button); });
        return button;
    };
    // Tags 66 and 88 match the check for 88 that marks glucose in BPBGbuttonAction.
    m_BPBtn = tab(QStringLiteral("血压"), 0, 66);
    m_BPBtn->setObjectName(QStringLiteral("BPBtn"));
    m_BGBtn = tab(QStringLiteral("血糖"), w / 2, 88);
    m_BGBtn->setObjectName(QStringLiteral("BGBtn"));
    m_BPBtn->setSelected(true);
    m_currentBtn = m_BPBtn;

    // No time until a reading is shown: nothing was measured yet.
    m_updateTimeLabel = label(QString(), 13, top);
    m_updateTimeLabel->setObjectName(QStringLiteral("updateTimeLabel"));
    m_updateTimeLabel->setGeometry(0, kBarHeight + 30 + 10, w, 13);
    // At w 375: the time label spans 104 to 116, so the units sit at 127 and the figures at 155.
    const int unitY = m_updateTimeLabel->geometry().bottom() + 1 + 10;
    const int numY = unitY + 18 + 10;
    // Three equal columns between 15-px margins and two 1-px rules: 114 px each at width 375.
    const int c = (w - 30 - 2) / 3;
    const auto value = [&](int x, const QString& name) {
        QLabel* num = label(QStringLiteral("--"), 41, top);
        num->setObjectName(name);
        num->setGeometry(x, numY, c, 35);
        return num;
    };
    const auto rule = [&](QLabel* beside) {
        auto* line = new QWidget(top);
        line->setGeometry(beside->geometry().right() + 1, beside->y(), 1, beside->height());
        line->setStyleSheet(QStringLiteral("background:rgba(255,255,255,128);"));
        return line;
    };
    m_shrinkageUnit = label(ReadingCodes::systolicLabel(), 13, top);
    m_shrinkageUnit->setGeometry(15, unitY, c, 18);
    m_shrinkageNum = value(15, QStringLiteral("systolicNum"));
    m_topLine1 = rule(m_shrinkageNum);
    m_diastoleUnit = label(ReadingCodes::diastolicLabel(), 13, top);
    m_diastoleUnit->setObjectName(QStringLiteral("middleUnit"));
    m_diastoleUnit->setGeometry(c + 15 + 1, unitY, c, 18);
    // The stage arrows sit 100 px left and right of the centre and are shown only for glucose;
    // tags 998 and 996 step the stage back and forward.
    m_topLeftBtn = pictureButton(QStringLiteral("home_top_left"), QString(), QRect(w / 2 - 100 - 30, unitY, 30, 30),
                                 998, top);
    m_topLeftBtn->setObjectName(QStringLiteral("topLeftBtn"));
    connect(m_topLeftBtn, &QAbstractButton::clicked, this, [this] { topBtnAction(998); });
    m_topRightBtn = pictureButton(QStringLiteral("home_top_right"), QString(), QRect(w / 2 + 100, unitY, 30, 30), 996,
                                  top);
    m_topRightBtn->setObjectName(QStringLiteral("topRightBtn"));
    connect(m_topRightBtn, &QAbstractButton::clicked, this, [this] { topBtnAction(996); });
    m_diastoleNum = value(c + 15 + 1, QStringLiteral("middleNum"));
    m_topLine2 = rule(m_diastoleNum);
    m_heartrateUnit = label(ReadingCodes::heartRateLabel(), 13, top);
    m_heartrateUnit->setGeometry(2 * c + 15 + 2, unitY, c, 18);
    m_heartrateNum = value(2 * c + 15 + 2, QStringLiteral("heartRateNum"));
    auto* mark = new platform::ImageView(platform::Image::named(QStringLiteral("ic_mark"), QSize(17, 9)), top);
    mark->setGeometry(w / 2 - 8, m_heartrateNum->geometry().bottom() + 1 + 15, 17, 9);
}

// Pressure shows all three columns and their rules; glucose shows only the middle figure, under a
// full-width unit label with the stage arrows around it.
void HomeViewController::showColumns(Shown kind) {
    const bool pressure = kind == Shown::BloodPressure;
    for (QWidget* part : {static_cast<QWidget*>(m_shrinkageUnit), static_cast<QWidget*>(m_shrinkageNum),
                          static_cast<QWidget*>(m_heartrateUnit), static_cast<QWidget*>(m_heartrateNum), m_topLine1,
                          m_topLine2})
        part->setVisible(pressure);
    m_topLeftBtn->setVisible(!pressure);
    m_topRightBtn->setVisible(!pressure);
    const int w = platform::Screen::bounds().width();
    const int c = (w - 30 - 2) / 3;
    if (pressure) {
        m_diastoleUnit->setGeometry(c + 15 + 1, m_diastoleUnit->y(), c, 18);
        m_diastoleUnit->setText(ReadingCodes::diastolicLabel());
    } else {
        // The glucose label text is set by updateNum from the stage.
        m_diastoleUnit->setGeometry(0, m_diastoleUnit->y(), w, 18);
    }
}

void HomeViewController::updateNum(int index) {
    showColumns(m_shown);
    // An index outside the shown list, such as −1 for an empty one, clears the panel.
    if (index < 0 || index >= shownCount()) {
        // Nothing to show of this list: no time and no figure, under the list's own labels.
        m_updateTimeLabel->clear();
        if (m_shown == Shown::BloodPressure) {
            for (QLabel* num : {m_shrinkageNum, m_diastoleNum, m_heartrateNum})
                num->setText(QStringLiteral("--"));
        } else {
            m_diastoleUnit->setText(ReadingCodes::stageValueLabel(m_stage));
            m_diastoleNum->setText(QStringLiteral("--"));
        }
        return;
    }
    if (m_shown == Shown::BloodPressure) {
        const BloodPressureReading& r = m_bloodPressures.at(index);
        m_updateTimeLabel->setText(r.acquisitionTime);
        m_shrinkageNum->setText(Readings::wholeFigure(r.systolic));
        m_diastoleNum->setText(Readings::wholeFigure(r.diastolic));
        m_heartrateNum->setText(Readings::wholeFigure(r.heartRate));
    } else {
        // A copy, since stageList returns its list by value.
        const GlucoseReading r = stageList().at(index);
        m_updateTimeLabel->setText(r.acquisitionTime);
        m_diastoleUnit->setText(ReadingCodes::stageValueLabel(r.stage));
        m_diastoleNum->setText(Readings::glucoseFigure(r.bloodsugar));
    }
}

void HomeViewController::BPBGbuttonAction(platform::Button* button) {
    // A tap on the tab already chosen changes nothing.
    if (button == m_currentBtn)
        return;
    m_currentBtn->setSelected(false);
    button->setSelected(true);
    m_currentBtn = button;
    const bool glucose = button->tag() == 88;
    m_typeStr = glucose ? QStringLiteral("BG") : QStringLiteral("BP");
    showGuideLines(!glucose);
    // The panel takes the tab's kind at once, with what the last answer of that kind held ("--" if none).
    m_shown = glucose ? Shown::Glucose : Shown::BloodPressure;
    m_selector->reloadData();
    updateNum(shownCount() - 1);
    if (glucose)
        getBGList();
    else
        getBPList();
}

// Only the glucose panel has stages; the arrows do nothing otherwise.
void HomeViewController::topBtnAction(int tag) {
    if (m_shown != Shown::Glucose)
        return;
    // The stage cycles through 1 to 4: back from 1 wraps to 4, forward from 4 wraps to 1.
    if (tag == 998)
        m_stage = m_stage == 1 ? 4 : m_stage - 1;
    else
        m_stage = m_stage == 4 ? 1 : m_stage + 1;
    updateNum(shownCount() - 1);
    m_selector->reloadBGData();
}

QList<GlucoseReading> HomeViewController::stageList() const {
    // A stage outside 1 to 4 gives an empty list rather than an out-of-range index.
    return (m_stage >= 1 && m_stage <= 4) ? m_sugerTime[m_stage - 1] : QList<GlucoseReading>();
}

int HomeViewController::shownCount() const {
    return int(m_shown == Shown::BloodPressure ? m_bloodPressures.size() : stageList().size());
}

// ---- the lists -------------------------------------------------------------------------------------

namespace {
// The measured entries of a list answer ("no data" is an empty list). A refusal, and a list with entries
// left out, is told once.
std::optional<QVariantList> answeredRows(const std::optional<IdentifiedRows>& rows, const QVariant& reply) {
    // A "no data" reply without rows counts as an empty list and shows no refusal; entries left
    // out still return the rows after the refusal.
    if (!rows && YMNetDataUtil::isNoDataState(reply))
        return QVariantList();
    if (!rows || rows->leftOut)
        YMUIUtil::getInstance().showRefusal();
    if (!rows)
        return std::nullopt;
    return rows->rows;
}
} // namespace

// Only the answer to the latest request of a list counts: an earlier one may be for another person.
void HomeViewController::getBPList() {
    // An answer whose request is no longer the latest is dropped, though its request still deletes
    // itself.
    auto* request = new ListRequest(this, [this](ListRequest* answered, const QVariant& reply, bool succeeded) {
        if (answered != m_bloodPressureRequest)
            return;
        if (succeeded)
            bloodPressureAnswered(reply);
        else
            listFailed();
    });
    // Stored after construction; any earlier request in flight now fails the identity check.
    m_bloodPressureRequest = request;
    Readings::requestBloodPressureList(m_patient.id, request);
}

void HomeViewController::getBGList() {
    auto* request = new ListRequest(this, [this](ListRequest* answered, const QVariant& reply, bool succeeded) {
        if (answered != m_glucoseRequest)
            return;
        if (succeeded)
            glucoseAnswered(reply);
        else
            listFailed();
    });
    m_glucoseRequest = request;
    Readings::requestGlucoseList(m_patient.id, request);
}

void HomeViewController::bloodPressureAnswered(const QVariant& reply) {
    // An answer for pressure that arrives after the tab moved to glucose is ignored.
    if (m_typeStr != QLatin1String("BP"))
        return;
    const std::optional<QVariantList> rows = answeredRows(Readings::bloodPressureRows(reply), reply);
    // A refused answer keeps the list shown before.
    if (!rows)
        return;
    m_shown = Shown::BloodPressure;
    m_bloodPressures = Readings::bloodPressureList(*rows);
    m_selector->reloadData();
    showAnsweredList();
}

void HomeViewController::glucoseAnswered(const QVariant& reply) {
    if (m_typeStr != QLatin1String("BG"))
        return;
    const std::optional<QVariantList> rows = answeredRows(Readings::glucoseRows(reply), reply);
    if (!rows)
        return;
    m_shown = Shown::Glucose;
    // All four stage lists are rebuilt from each answer; readings with a stage outside 1 to 4 are
    // dropped.
    for (auto& stage : m_sugerTime)
        stage.clear();
    for (const GlucoseReading& reading : Readings::glucoseList(*rows))
        if (ReadingCodes::isStage(reading.stage))
            m_sugerTime[reading.stage - 1].append(reading);
    m_selector->reloadBGData();
    showAnsweredList();
}

void HomeViewController::showAnsweredList() {
    const int count = shownCount();
    // Without a just-entered reading of this kind, the panel shows the latest entry.
    if (!m_entered || m_entered->typeStr != m_typeStr)
        return updateNum(count - 1);
    const QDateTime taken = m_entered->taken;
    m_entered.reset();
    // The search runs from the newest back, and the first reading whose time matches the saved one
    // is selected.
    for (int i = count - 1; i >= 0; --i) {
        const QString time = m_shown == Shown::BloodPressure ? m_bloodPressures.at(i).acquisitionTime
                                                             : stageList().at(i).acquisitionTime;
        if (Readings::acquisitionDateTime(time) == taken)
            return m_selector->selectRow(i); // brought into the selection, and shown
    }
    // No match leaves the latest entry shown, and the entered reading is not looked for again.
    updateNum(count - 1);
}

void HomeViewController::listFailed() { YMUIUtil::getInstance().showNetworkFailure(); }

// ---- the bar area ----------------------------------------------------------------------------------

void HomeViewController::initColumnView() {
    const int w = platform::Screen::bounds().width();
    // The bottom 20 px of the chart hold the dates, so the guides span height − 20.
    const int height = m_wide ? 195 : 140;
    m_columnView = new QWidget(view());
    m_columnView->setObjectName(QStringLiteral("columnView"));
    m_columnView->setGeometry(0, 219 + 10, w, height);
    const double h = height - 20;
    const double k = h / 120;
    struct Guide {
        double y;
        const char* text;
        bool pressure;
    };
    // At height 195, h is 175 and k is about 1.458, so the pressure guides fall near y 29, 102 and
    // 146 and the glucose ones at 43.75 and 131.25.
    const Guide guides[] = {{h - float(100 * k), "140", true}, {h - float(50 * k), "90", true},
                            {h - float(20 * k), "60", true},   {h * 0.25, "15", false},
                            {h * 0.75, "5", false}};
    QList<QWidget*> labels;
    for (const Guide& guide : guides) {
        auto* line = new QWidget(m_columnView);
        line->setGeometry(0, int(guide.y), w, 1);
        line->setStyleSheet(QStringLiteral("background:#3692D3;"));
        (guide.pressure ? m_pressureGuides : m_glucoseGuides).append(line);
    }
    // Made after the lines and before the marks, so it draws over the lines and under the marks.
    m_selector = new IZValueSelectorView(m_columnView);
    m_selector->setObjectName(QStringLiteral("selectorHorizontal"));
    m_selector->setDataSource(this);
    m_selector->setDelegate(this);
    m_selector->setGeometry(0, 0, w, height);
    for (const Guide& guide : guides) {
        auto* mark = new platform::ImageView(platform::Image::named(QStringLiteral("graph_mark"), QSize(20, 10)),
                                             m_columnView);
        mark->setGeometry(8, int(guide.y - 5), 20, 10);
        QLabel* text = label(QString::fromLatin1(guide.text), 10, mark);
        text->setGeometry(0, 0, 20, 10);
        text->setStyleSheet(QStringLiteral("color:rgba(255,255,255,204);background:transparent;"));
        (guide.pressure ? m_pressureGuides : m_glucoseGuides).append(mark);
    }
    // The pressure guides start shown to match the opening tab.
    showGuideLines(true);
}

void HomeViewController::showGuideLines(bool bloodPressure) {
    for (QWidget* guide : std::as_const(m_pressureGuides))
        guide->setVisible(bloodPressure);
    for (QWidget* guide : std::as_const(m_glucoseGuides))
        guide->setVisible(!bloodPressure);
}

int HomeViewController::numberOfRowsInSelector(IZValueSelectorView*) { return shownCount(); }

int HomeViewController::rowWidthInSelector(IZValueSelectorView*) { return m_wide ? 50 : 40; }

QRect HomeViewController::rectForSelectionInSelector(IZValueSelectorView* selector) {
    const int rowWidth = rowWidthInSelector(selector);
    // The selection box starts 20 px left of the centre and spans one row.
    return QRect(selector->width() / 2 - 20, 0, rowWidth, selector->height());
}

void HomeViewController::paintRow(IZValueSelectorView*, int index, QPainter& painter, const QRectF& rect) {
    // Indices outside the shown list paint nothing.
    if (index < 0 || index >= shownCount())
        return;
    const double a = rect.height();
    const double h = a - 20;
    const double x = rect.x() + 5; // the column
    // Each column is drawn on a background as tall as the bar area.
    painter.drawPixmap(QRectF(x + 5, 0, m_wide ? 25 : 20, h).toRect(),
                       platform::Image::named(QStringLiteral("graph_bg"), QSize(m_wide ? 25 : 20, int(h))));
    std::optional<ReadingBars::Bar> bar;
    QString time;
    if (m_shown == Shown::BloodPressure) {
        const BloodPressureReading& r = m_bloodPressures.at(index);
        bar = ReadingBars::bloodPressureBar(r, h);
        time = r.acquisitionTime;
    } else {
        const GlucoseReading r = stageList().at(index);
        bar = ReadingBars::glucoseBar(r, h);
        time = r.acquisitionTime;
    }
    QFont font = painter.font();
    font.setPixelSize(8);
    painter.setFont(font);
    painter.setPen(QColor(QStringLiteral("#297BCB")));
    // The date under each column is drawn in the bottom 20 px.
    painter.drawText(QRectF(x, h, m_wide ? 40 : 30, 20), Qt::AlignCenter, Readings::monthDay(time));
    if (bar) {
        const QRectF frame(m_wide ? x - 3 : x, bar->y, m_wide ? 42 : 30, bar->height);
        const QRect target = frame.toRect();
        // A bar is drawn only when ReadingBars gives one, and its picture is asked at least 1 × 1
        // so a thin bar still gets an image.
        painter.drawPixmap(target, platform::Image::named(bar->picture, target.size().expandedTo(QSize(1, 1))));
    }
}

void HomeViewController::selectorDidSelectRowAtIndex(IZValueSelectorView*, int index) {
    qDebug("Selected index %d", index);
    // The panel follows the chart's selection.
    updateNum(index);
}

// ---- meal energy -----------------------------------------------------------------------------------

void HomeViewController::homeData() {
    // Does nothing before viewDidLoad has made the banner.
    if (m_banner)
        m_banner->show(Session::current().mealEnergy());
}

void HomeViewController::getEnergyNum() {
    // The banner and listeners update once the session's meal energy has been answered.
    MealEnergy::request(m_patient.id, this, [this] {
        homeData();
        emit mealEnergyAnswered();
    });
}

// ---- the person switcher ---------------------------------------------------------------------------

void HomeViewController::userControlAction() {
    if (platform::Window* w = window())
        m_switcher->open(w, m_patient);
}

// The same person is shown still: the meal energy is asked again, as after every pick.
void HomeViewController::personPicked(int tag) {
    // Only the more entry opens the relatives screen; every pick asks for the meal energy again.
    if (tag == PersonSwitcher::kMore) {
        if (platform::NavigationController* nav = navigationController())
            nav->pushViewController(ScreenRegistry::create(QStringLiteral("AddRelativesAndFriendsVC")), true);
    }
    getEnergyNum();
}

void HomeViewController::shownPatientChanged(const Patient& patient) {
    const bool anotherPerson = patient.id != m_patient.id;
    // The patient is updated even before the view exists, so viewDidLoad and viewWillAppear use
    // the new one.
    m_patient = patient;
    if (!isViewLoaded())
        return;
    m_titleLabel->setText(m_patient.name);
    layoutTitle();
    // The same person only needs the title refreshed; the lists stay.
    if (!anotherPerson)
        return;
    // Nothing of the previous person stays: the lists go, and the new person's are asked at once.
    m_bloodPressures.clear();
    for (auto& stage : m_sugerTime)
        stage.clear();
    m_entered.reset();
    m_selector->reloadData();
    updateNum(-1);
    homeData();
    // Only the current tab's list is asked; the other is asked when its tab is chosen.
    if (m_typeStr == QLatin1String("BG"))
        getBGList();
    else
        getBPList();
    getEnergyNum();
}
