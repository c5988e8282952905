/*
 * Shows one patient's blood-pressure history as either pressure bars or a heart-rate line over the
 * last 7, 30 or 90 days. viewDidLoad builds the period tabs along the top and the pressure and
 * heart-rate tabs along the bottom, then asks for the history. The reply is stored in
 * SideMenuReadings' shared store and drawn for the week. Later tab taps redraw from that store
 * instead of asking again. m_typeStr records the kind shown and decides which drawing a period tab
 * calls. Each drawing first deletes the widgets of its previous drawing, which are held through
 * QPointers so deleted ones read as null.
 */
#include "measurements/sidemenu/MDVBloodPressureViewController.h"

#include "core/SecretMask.h"
#include "core/Tool.h"
#include "core/YMUIUtil.h"
#include "core/sidemenu/SideMenuBar.h"
#include "measurements/readings/Readings.h"
#include "measurements/sidemenu/BloodPressureRecordViewController.h"
#include "measurements/sidemenu/SideMenuReadings.h"
#include "measurements/sidemenu/SideMenuSupport.h"
#include "platform/Button.h"
#include "platform/LineChart.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/PersonalLog.h"
#include "platform/Screen.h"
#include "platform/widgets/ScrollView.h"

#include <QLabel>

namespace {
const QString kBloodPressure = QStringLiteral("BloodPressure");
const QString kHeartRate = QStringLiteral("HeartRate");
constexpr int kWeekTag = 7;
constexpr int kHeartRateTag = 100;
constexpr int kPressureTag = 101;
// Top of the chart area inside m_mainView, below the 40-pixel period tabs; the axis, the grid, the
// bar scroll view and the heart-rate view all start here.
constexpr qreal kTop = 50;
// Axis labels are centred on their lines; the axis view reaches this far above and below the chart so
// that the first and last labels are not cut.
constexpr qreal kLabelOverhang = 8;

// A plain child widget filled with the colour; an invalid colour leaves it unfilled and so
// see-through, which is what a bar of an unknown status gets.
QWidget* colouredView(const QColor& colour, QWidget* parent) {
    auto* v = new QWidget(parent);
    v->setAutoFillBackground(colour.isValid());
    if (colour.isValid()) {
        QPalette palette = v->palette();
        palette.setColor(QPalette::Window, colour);
        v->setPalette(palette);
    }
    return v;
}
} // namespace

// Statuses 1 to 5 each get a fixed colour; any other value, 0 included, gives an invalid QColor,
// so colouredView leaves that bar unfilled.
QColor MDVBloodPressureViewController::barColor(int status) {
    switch (status) {
    case 1: return Tool::colorWithHexString(QStringLiteral("#B9E855"));
    case 2: return Tool::colorWithHexString(QStringLiteral("#FFE329"));
    case 3: return Tool::colorWithHexString(QStringLiteral("#FA7B12"));
    case 4: return Tool::colorWithHexString(QStringLiteral("#F34204"));
    case 5: return Tool::colorWithHexString(QStringLiteral("#55CEE8"));
    default: return QColor();
    }
}

MDVBloodPressureViewController::MDVBloodPressureViewController(const Patient& patient, QObject* parent)
    : platform::ViewController(parent), m_patient(patient) {
    setObjectName(QStringLiteral("MDVBloodPressureViewController"));
}

// Entries whose widget has already been deleted are skipped, so callers never receive a null
// pointer.
QList<QWidget*> MDVBloodPressureViewController::bars() const {
    QList<QWidget*> shown;
    for (const QPointer<QWidget>& bar : m_bars) {
        if (bar)
            shown.append(bar);
    }
    return shown;
}

QList<QWidget*> MDVBloodPressureViewController::bands() const {
    QList<QWidget*> shown;
    for (const QPointer<QWidget>& band : m_bands) {
        if (band)
            shown.append(band);
    }
    return shown;
}

qreal MDVBloodPressureViewController::chartHeight() const {
    // Leaves 100 pixels of m_mainView for the 50-pixel top margin and the bottom tabs with their
    // separator; 0 before viewDidLoad has made m_mainView.
    return m_mainView ? m_mainView->height() - 100 : 0;
}

// Linear scale from 40 mmHg at the chart's bottom (y = h) to 200 mmHg at its top (y = 0), in the
// chart area's coordinates. With h = 480, 120 mmHg gives 480 − 80/160·480 = 240 and 140 gives 180;
// values outside 40 to 200 land outside 0..h.
qreal MDVBloodPressureViewController::valueY(qreal mmHg) const {
    const qreal h = chartHeight();
    return h - (mmHg - 40) / 160 * h;
}

void MDVBloodPressureViewController::viewDidLoad() {
    const QSize screen = platform::Screen::bounds().size();
    m_mainView = colouredView(Qt::white, view());
    m_mainView->setObjectName(QStringLiteral("mainView"));
    // Inset 15 pixels left and right; mW and mH below are read from this frame, so every later
    // position depends on it.
    m_mainView->setGeometry(15, 15, screen.width() - 30, screen.height() - 109);
    const int mW = m_mainView->width();
    const int mH = m_mainView->height();

    const struct {
        const char* title;
        int tag;
    } periods[] = {{"周", 7}, {"月", 30}, {"季", 90}};
    for (int i = 0; i < 3; ++i) {
        platform::Button* tab = SideMenu::tabButton(QString::fromUtf8(periods[i].title), periods[i].tag, m_mainView);
        tab->setObjectName(QStringLiteral("periodTab%1").arg(periods[i].tag));
        // Thirds by integer division: with mW = 345 the tabs start at 0, 115 and 230, each 115
        // wide.
        tab->setGeometry(i * mW / 3, 0, mW / 3, 40);
        connect(tab, &platform::Button::clicked, this, [this, tab] { buttonAction(tab); });
        if (i == 0)
            m_weekButton = tab;
    }
    // m_currentButton is still null here, so this only marks the week tab selected and makes it
    // the current one.
    SideMenu::selectTab(m_currentButton, m_weekButton);

    // One-pixel separator just above the bottom tabs, which start at mH − 40.
    colouredView(Tool::colorWithHexString(QStringLiteral("#EDEEF3")), m_mainView)->setGeometry(0, mH - 41, mW, 1);

    platform::Button* pressureTab = SideMenu::tabButton(QStringLiteral("血压"), kPressureTag, m_mainView);
    pressureTab->setObjectName(QStringLiteral("pressureTab"));
    pressureTab->setGeometry(0, mH - 40, mW / 2, 40);
    connect(pressureTab, &platform::Button::clicked, this, [this, pressureTab] { bottomButtonAction(pressureTab); });
    platform::Button* heartRateTab = SideMenu::tabButton(QStringLiteral("心率"), kHeartRateTag, m_mainView);
    heartRateTab->setObjectName(QStringLiteral("heartRateTab"));
    heartRateTab->setGeometry(mW / 2, mH - 40, mW / 2, 40);
    connect(heartRateTab, &platform::Button::clicked, this, [this, heartRateTab] { bottomButtonAction(heartRateTab); });
    // Pressure is the kind shown first, matching m_typeStr set below.
    SideMenu::selectTab(m_bottomCurrentButton, pressureTab);

    m_typeStr = kBloodPressure;
    // The answer arrives in NetDoOverSuccess or NetDoOverFaild; until then the chart area holds
    // only the tabs.
    sendHistoryRequest();
}

void MDVBloodPressureViewController::viewWillAppear(bool) {
    // Runs on every appearance: sets the bar's title and back action, and a right button that
    // opens the record list through clickRight.
    SideMenuBar::apply(this, QStringLiteral("血压记录"), [this] { backButtonAction(); });
    SideMenuBar::setRightButton(this, QStringLiteral("blood_list_right"), [this] { clickRight(); });
}

void MDVBloodPressureViewController::sendHistoryRequest() {
    // Sends historyAction() for m_patient with the patient id under "patientId", passed on
    // unchanged, and this as the delegate that gets the answer.
    SideMenuBar::sendForPatient(
        m_patient, historyAction(), QStringLiteral("patientId"),
        [](const QString& patientId) { return patientId; }, this);
}

void MDVBloodPressureViewController::NetDoOverSuccess(QVariant reply, const NetRequest&) {
    qCDebug(lcPersonal).noquote() << "blood pressure history answered" << SecretMask::replyLogText(reply);
    // Refused, or a list that is none: the readings shown stay.
    const std::optional<IdentifiedRows> rows = Readings::bloodPressureRows(reply, "BPs");
    // Returns before setBloodPressureList, so the shared store keeps whatever list it held for
    // this patient.
    if (!rows) {
        YMUIUtil::getInstance().showTipViewAutoDis(SideMenu::historyRefusalText());
        return;
    }
    // Stored newest first for this patient, so later tab taps redraw from the same rows.
    SideMenuReadings::shared().setBloodPressureList(m_patient, SideMenu::newestFirst(rows->rows));
    // Entries left out make the answer a refusal, told once in place of the empty week's toast.
    BPNumView(7, !rows->leftOut);
    if (rows->leftOut)
        YMUIUtil::getInstance().showTipViewAutoDis(SideMenu::historyRefusalText());
    // Always ends on the pressure kind, since the bars were just drawn.
    m_typeStr = kBloodPressure;
}

void MDVBloodPressureViewController::NetDoOverFaild(const QVariantMap&, const NetRequest&) {
    // Only a network-failure toast; stored readings and drawn views are left as they are.
    YMUIUtil::getInstance().showNetworkFailure();
}

int MDVBloodPressureViewController::periodOf(const platform::Button* button) const {
    // A null button falls back to the week, 7 days; otherwise the tab's tag is the day count (7,
    // 30 or 90).
    return button ? button->tag() : kWeekTag;
}

void MDVBloodPressureViewController::buttonAction(platform::Button* button) {
    // A tap on the tab already selected does nothing, so the chart is not rebuilt for the same
    // period.
    if (!SideMenu::selectTab(m_currentButton, button))
        return;
    // The bottom tab's kind decides the drawing: bars for pressure, the heart-rate line for
    // anything else.
    if (m_typeStr == kBloodPressure)
        BPNumView(periodOf(button));
    else
        HRViewShow(periodOf(button));
}

void MDVBloodPressureViewController::bottomButtonAction(platform::Button* button) {
    if (!SideMenu::selectTab(m_bottomCurrentButton, button))
        return;
    // The old kind's widgets are removed before the new kind is drawn for the week, since both use
    // the same chart area.
    if (button->tag() == kHeartRateTag) {
        m_typeStr = kHeartRate;
        removeBPView();
        HRViewShow(kWeekTag);
    } else {
        m_typeStr = kBloodPressure;
        removeHRView();
        BPNumView(kWeekTag);
    }
    // Moves the period tabs back to the week: if another period was selected, this draws the week
    // for the new kind once more; if the week already was selected, selectTab refuses and nothing
    // more happens.
    buttonAction(m_weekButton);
}

void MDVBloodPressureViewController::drawAxisAndGrid() {
    const qreal h = chartHeight();
    const int mW = m_mainView->width();
    // Deleting through the QPointer removes the previous axis and its labels; on the first call it
    // is null and delete does nothing.
    delete m_bpLeftView.data();
    auto* axis = new QWidget(m_mainView);
    axis->setObjectName(QStringLiteral("BPLeftView"));
    // Reaches kLabelOverhang above kTop and below the chart, so the 15-pixel labels of 200 and 40,
    // centred on the chart's edges, fit inside.
    axis->setGeometry(10, int(kTop - kLabelOverhang), 30, int(h + 2 * kLabelOverhang));
    // Nine labels from 200 down to 40 in steps of 20, one per eighth of the height, matching
    // valueY.
    const char* values[] = {"200", "180", "160", "140", "120", "100", "80", "60", "40"};
    for (int k = 0; k < 9; ++k) {
        auto* label = new QLabel(QString::fromLatin1(values[k]), axis);
        QFont font = label->font();
        font.setPixelSize(12);
        label->setFont(font);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("color:gray; background:transparent;"));
        // Centres label k on y = k·h/8 of the chart: the overhang moves it into the axis view's
        // coordinates and 7.5 is half the label height. With h = 480, the label of 120 (k = 4) has
        // its top at 8 − 7.5 + 240 = 240.5, truncated to 240.
        label->setGeometry(0, int(kLabelOverhang - 7.5 + k * h / 8), 30, 15);
    }
    axis->show();
    m_bpLeftView = axis;

    // Old grid lines are deleted before new ones are made, so repeated draws do not stack lines.
    for (const QPointer<QWidget>& sep : std::as_const(m_seps))
        delete sep.data();
    m_seps.clear();
    // Seventeen lines h/16 apart, one every 10 mmHg from 200 to 40, both edges included.
    for (int k = 0; k < 17; ++k) {
        QWidget* sep = colouredView(Tool::colorWithHexString(QStringLiteral("#EDEEF3")), m_mainView);
        sep->setGeometry(50, int(kTop + k * h / 16), mW - 55, 1);
        sep->show();
        m_seps.append(sep);
    }
}

void MDVBloodPressureViewController::BPNumView(int days, bool tellEmpty) {
    drawAxisAndGrid();
    const qreal h = chartHeight();
    const int mW = m_mainView->width();

    // Deleting the scroll view also deletes the bars and bands inside its content view, so the
    // lists are cleared with it.
    delete m_numView.data();
    m_bars.clear();
    m_bands.clear();
    auto* numView = new platform::ScrollView(m_mainView);
    numView->setObjectName(QStringLiteral("numView"));
    // Same frame as the grid, so valueY positions inside its content line up with the axis labels.
    numView->setGeometry(50, int(kTop), mW - 55, int(h));
    m_numView = numView;
    // The reference bands: 60 to 90 and 90 to 140 mmHg.
    const struct {
        const char* colour;
        qreal low, high;
    } bandsAt[] = {{"#F0FBDD", 60, 90}, {"#E4F7C0", 90, 140}};
    for (const auto& band : bandsAt) {
        QColor colour = Tool::colorWithHexString(QString::fromLatin1(band.colour));
        colour.setAlphaF(0.8f);
        QWidget* v = colouredView(colour, numView->contentView());
        // A band spans from valueY(high) down to valueY(low); with h = 480 the 90 to 140 band
        // covers y 180 to 330.
        const int top = qRound(valueY(band.high));
        v->setGeometry(0, top, numView->width(), qRound(valueY(band.low)) - top);
        m_bands.append(v);
    }
    numView->show();

    m_currentArray.clear();
    m_currentArray =
        SideMenu::readingsInWindow(SideMenuReadings::shared().bloodPressureList(m_patient), days);
    // The axis, grid and bands stay drawn when the window is empty; only the bars are missing.
    if (m_currentArray.isEmpty()) {
        if (tellEmpty)
            YMUIUtil::getInstance().showTipViewAutoDis(SideMenu::emptyWindowText(days));
        return;
    }
    for (int i = 0; i < m_currentArray.size(); ++i) {
        const BloodPressureReading reading = BloodPressureReading::fromElement(m_currentArray.at(i));
        // The status is read from the raw reading map, not from BloodPressureReading, and only
        // picks the bar's colour.
        const int status =
            int(YMNetDataUtil::integerValue(m_currentArray.at(i).toMap().value(QStringLiteral("status"))));
        QWidget* bar = colouredView(barColor(status), numView->contentView());
        bar->setObjectName(QStringLiteral("bar%1").arg(i));
        const int top = qRound(valueY(reading.systolic));
        // Bar i sits at x = 20·i, 10 wide, from the systolic value down to the diastolic one; a
        // diastolic value mapping above the systolic one clamps the height to 0. With h = 480, 140
        // over 90 gives top 180 and height 150.
        bar->setGeometry(20 * i, top, 10, qMax(0, qRound(valueY(reading.diastolic)) - top));
        bar->show();
        m_bars.append(bar);
    }
    const int n = int(m_currentArray.size());
    // The content is as wide as the bars need, so the view scrolls sideways once 20·n exceeds its
    // width.
    numView->setContentSize(QSize(20 * n, int(h - 15)));
    // Bands were first made as wide as the view; here they take the content width instead, so with
    // n = 3 they become 60 wide.
    for (const QPointer<QWidget>& band : std::as_const(m_bands))
        band->setGeometry(0, band->y(), 20 * n, band->height());
}

void MDVBloodPressureViewController::removeBPView() {
    // Removes everything the bar drawing made; the bar and band lists are cleared because their
    // widgets lived inside numView.
    delete m_bpLeftView.data();
    for (const QPointer<QWidget>& sep : std::as_const(m_seps))
        delete sep.data();
    m_seps.clear();
    delete m_numView.data();
    m_bars.clear();
    m_bands.clear();
}

void MDVBloodPressureViewController::HRViewShow(int days) {
    // The previous heart-rate view takes its line chart with it, which leaves m_lineChartView null
    // until a new chart is made.
    delete m_hrView.data();
    auto* hrView = new QWidget(m_mainView);
    hrView->setObjectName(QStringLiteral("HRView"));
    hrView->setGeometry(0, int(kTop), m_mainView->width(), m_mainView->height() - 100);
    hrView->show();
    m_hrView = hrView;

    m_hrArrayPoint.clear();
    QStringList xLabels;
    // A reading without a heart rate has no point on the line: it is not drawn at 0.
    for (const QVariant& element :
         SideMenu::readingsInWindow(SideMenuReadings::shared().bloodPressureList(m_patient), days)) {
        const BloodPressureReading reading = BloodPressureReading::fromElement(element);
        if (!reading.hasHeartRate())
            continue;
        m_hrArrayPoint.append(reading.heartRate);
        // One empty x label per point, so the chart gets as many labels as values but shows no
        // text under them.
        xLabels.append(QString());
    }
    // With no heart rates, the empty-period toast shows and the new view stays blank; no chart is
    // made.
    if (m_hrArrayPoint.isEmpty()) {
        YMUIUtil::getInstance().showTipViewAutoDis(SideMenu::emptyWindowText(days));
        return;
    }

    // The line's scale runs from 40 to 110 in steps of 10, which gives the eight y labels for k =
    // 0 to 7.
    constexpr qreal maximum = 110, minimum = 40, interval = 10;
    auto* chart = new platform::LineChart(hrView);
    chart->setObjectName(QStringLiteral("lineChartView"));
    chart->setGeometry(8, 0, hrView->width() - 16, hrView->height());
    chart->setRange(minimum, maximum, interval);
    QStringList yLabels;
    for (int k = 0; k < 8; ++k)
        yLabels.append(QString::asprintf("%f", minimum + k * interval));
    chart->setYAxisLabels(yLabels);
    chart->setXAxisLabels(xLabels);
    chart->setAxisWidth(39);
    // Divides the view height by the 7 steps plus 0.8; a height of 468 gives 468 / 7.8 = 60.
    chart->setHorizontalLineSpacing(hrView->height() / ((maximum - minimum) / interval + 0.8));
    chart->setVerticalElementCount(7);
    // One plot of the kept heart rates, in the order the window's readings came.
    chart->addPlot({m_hrArrayPoint, Tool::colorWithHexString(QStringLiteral("#B9E855")), 1.5});
    chart->show();
    m_lineChartView = chart;
}

void MDVBloodPressureViewController::removeHRView() {
    // The line chart is its child and is deleted with it.
    delete m_hrView.data();
}

void MDVBloodPressureViewController::clickRight() {
    // Pushes the record list for the same patient; without a navigation controller the tap does
    // nothing.
    if (platform::NavigationController* nav = navigationController())
        nav->pushViewController(new BloodPressureRecordViewController(m_patient), true);
}

void MDVBloodPressureViewController::backButtonAction() {
    // Pops this screen; without a navigation controller the tap does nothing.
    if (platform::NavigationController* nav = navigationController())
        nav->popViewControllerAnimated(true);
}
