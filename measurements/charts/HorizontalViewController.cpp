/*
 * Runs the landscape trend-chart screen of one patient. viewWillAppear picks the kind from
 * m_typeStr and calls showKind, which draws from a cached list or clears, then requests that list
 * again. NetDoOverSuccess stores each reply's rows in m_bpList or m_bgList, marks them loaded and
 * redraws only when the reply is for the kind shown; heart rate uses the blood-pressure list.
 * Every redraw filters a list into m_currentArray and replaces each NewLineChartView in the chart
 * area.
 */
#include "measurements/charts/HorizontalViewController.h"

#include "core/Tool.h"
#include "core/YMNetDataUtil.h"
#include "core/YMUIUtil.h"
#include "measurements/charts/NewLineChartView.h"
#include "measurements/charts/ServerTime.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"

#include <QDebug>
#include <QLabel>

#include <algorithm>

namespace {
// Scale texts, lowest first; the first is the lowest row's value, and neighbours differ by the
// step addChart is given.
const QStringList kPressureScale{"40", "60", "80", "100", "120", "140", "160", "180"};
const QStringList kGlucoseScale{"0", "4", "8", "12", "16", "20"};
const char* const kBlue = "#2AC4FB";
const char* const kGrey = "#9B9B9B";
const char* const kText = "#656D78";
// Kind-button tags; viewWillAppear finds a button by the object name built from its tag.
constexpr int kPressureTag = 23;
constexpr int kGlucoseTag = 22;
constexpr int kHeartRateTag = 24;
// Stage buttons take tags 49 to 52; bottomBtnAction maps them back to stages 1 to 4.
constexpr int kFirstStageTag = 49;

QColor hex(const char* text) {
    return Tool::colorWithHexString(QLatin1String(text));
}

// The text is HTML-escaped so it shows as written inside the rich-text label.
QString coloured(const QString& text, const char* colour) {
    return QStringLiteral("<span style=\"color:%1\">%2</span>").arg(QLatin1String(colour), text.toHtmlEscaped());
}

// The window is drawn in landscape whatever the portrait screen.
QSize landscapeSize() {
    const QSize screen = platform::Screen::bounds().size();
    // A portrait size is swapped, e.g. 390 x 844 becomes 844 x 390.
    return screen.width() < screen.height() ? screen.transposed() : screen;
}

QString readingTimeText(const QVariant& reading) {
    return YMNetDataUtil::textValue(reading.toMap().value(QStringLiteral("acquisitionTime")));
}

// A missing or non-numeric value plots at 0.
qreal number(const QVariant& reading, const QString& key) {
    return YMNetDataUtil::numberValue(reading.toMap().value(key)).value_or(0);
}
} // namespace

HorizontalViewController::HorizontalViewController(const Patient& patient, QObject* parent)
    : platform::ViewController(parent), m_patient(patient) {
    setObjectName(QStringLiteral("HorizontalViewController"));
}

QVariantList HorizontalViewController::readingsInWindow(const QVariantList& list, int days) {
    // Compared on the patient's wall clock, as the server writes the times: each is read once.
    const QDateTime end = platform::Clock::now().toTimeZone(platform::Clock::timeZone());
    // With days 7 the window runs from the same wall-clock moment seven days ago up to now, both
    // ends included.
    const qint64 endMs = ServerTime::wallClockMs(end);
    const qint64 startMs = ServerTime::wallClockMs(end.addDays(-days));
    QVariantList inside;
    for (const QVariant& reading : list) {
        const std::optional<qint64> time = ServerTime::wallClockMs(readingTimeText(reading));
        if (time && startMs <= *time && *time <= endMs)
            inside.append(reading);
    }
    return inside;
}

// Charts already destroyed leave null QPointers, which are skipped.
QList<NewLineChartView*> HorizontalViewController::charts() const {
    QList<NewLineChartView*> shown;
    for (const QPointer<NewLineChartView>& chart : m_charts) {
        if (chart)
            shown.append(chart);
    }
    return shown;
}

void HorizontalViewController::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    const QSize size = landscapeSize();
    const int w = size.width();
    const int h = size.height();
    view()->resize(size);
    QPalette pal = view()->palette();
    pal.setColor(QPalette::Window, Qt::white);
    view()->setPalette(pal);
    view()->setAutoFillBackground(true);

    auto* close = new platform::Button(view());
    close->setObjectName(QStringLiteral("closeButton"));
    close->setGeometry(15, h - 45, 30, 30);
    close->setBackgroundImage(platform::Image::named(QStringLiteral("nav_heng_pre"), QSize(30, 30)));
    // The close button dismisses the screen through itemAction.
    connect(close, &platform::Button::clicked, this, &HorizontalViewController::itemAction);

    auto* topView = new QWidget(view());
    topView->setObjectName(QStringLiteral("topView"));
    topView->setGeometry(30, 20, w - 110, h - 117);
    // Tags are day counts that topBtnAction copies into m_days; 70-wide buttons 69 apart share a
    // border point. Week starts selected, matching the initial m_days of 7.
    m_currentBtn = addWindowButton(topView, QStringLiteral("周"), 7, 0);
    addWindowButton(topView, QStringLiteral("月"), 30, 69);
    addWindowButton(topView, QStringLiteral("季"), 90, 138);
    m_currentBtn->setSelected(true);
    m_currentBtn->setBorder(hex(kBlue), 1);

    m_contentText = new QLabel(topView);
    m_contentText->setObjectName(QStringLiteral("contentText"));
    m_contentText->setGeometry(0, 45, topView->width(), 20);
    m_contentText->setAlignment(Qt::AlignCenter);
    m_contentText->setTextFormat(Qt::RichText);
    QFont font = m_contentText->font();
    font.setPixelSize(15);
    m_contentText->setFont(font);
    // Empty until the kind's list is answered: no count is known before.

    // The chart area lies under the count, left of the kind column, so every point drawn stays in sight.
    m_centerViewT = new QWidget(view());
    m_centerViewT->setObjectName(QStringLiteral("centerViewT"));
    // Spans from 91 below the top view's top to 71 above the bottom, between the count label and
    // the stage row.
    m_centerViewT->setGeometry(30, 20 + 91, w - 110, h - 182);

    auto* rightView = new QWidget(view());
    rightView->setObjectName(QStringLiteral("rightView"));
    rightView->setGeometry(w - 80, 0, 80, h);
    rightView->setStyleSheet(QStringLiteral("#rightView{background:#F8F8F8;}"));
    rightView->setAttribute(Qt::WA_StyledBackground);
    // Three 87-point kind buttons make 261, so this centres the column; h 390 gives 64.
    const int top = (h - 261) / 2;
    addKindButton(rightView, QStringLiteral("xy"), kPressureTag, top);
    addKindButton(rightView, QStringLiteral("xt"), kGlucoseTag, top + 87);
    addKindButton(rightView, QStringLiteral("xl"), kHeartRateTag, top + 174);

    auto* bottomView = new QWidget(view());
    bottomView->setObjectName(QStringLiteral("bottomView"));
    bottomView->setGeometry(65, h - 45, w - 160, 30);
    // Four 80-point stage buttons make 320, centred in the bottom row.
    const int left = (bottomView->width() - 320) / 2;
    const QStringList stages{QStringLiteral("早起"), QStringLiteral("餐前"), QStringLiteral("餐后"), QStringLiteral("睡前")};
    for (int i = 0; i < stages.size(); ++i)
        m_stageButtons.append(addStageButton(bottomView, stages.at(i), kFirstStageTag + i, left + 80 * i));
    // Pressure legend, shown by showKind for pressure only.
    auto* legend = new platform::ImageView(platform::Image::named(QStringLiteral("h_bottom"), QSize(230, 13)), bottomView);
    legend->setObjectName(QStringLiteral("bottomImage"));
    legend->setGeometry(bottomView->width() / 2 - 115, 17, 230, 13);
    m_bottomImage = legend;
}

platform::Button* HorizontalViewController::addWindowButton(QWidget* parent, const QString& title, int tag, int x) {
    auto* button = new platform::Button(parent);
    button->setObjectName(QStringLiteral("windowButton%1").arg(tag));
    button->setTag(tag);
    button->setGeometry(x, 0, 70, 30);
    button->setTitle(title);
    button->setTitleColor(hex(kGrey));
    button->setTitleColor(hex(kBlue), platform::Button::Highlighted);
    button->setTitleColor(hex(kBlue), platform::Button::Selected);
    button->setBorder(hex(kGrey), 1);
    connect(button, &platform::Button::clicked, this, [this, button] { topBtnAction(button); });
    return button;
}

platform::Button* HorizontalViewController::addKindButton(QWidget* parent, const QString& image, int tag, int y) {
    auto* button = new platform::Button(parent);
    button->setObjectName(QStringLiteral("kindButton%1").arg(tag));
    button->setTag(tag);
    button->setGeometry(0, y, 80, 87);
    button->setImage(platform::Image::named(image));
    button->setImage(platform::Image::named(image + QStringLiteral("_pre")), platform::Button::Highlighted);
    button->setImage(platform::Image::named(image + QStringLiteral("_pre")), platform::Button::Selected);
    connect(button, &platform::Button::clicked, this, [this, button] { rightBtnAction(button); });
    return button;
}

platform::Button* HorizontalViewController::addStageButton(QWidget* parent, const QString& title, int tag, int x) {
    auto* button = new platform::Button(parent);
    button->setObjectName(QStringLiteral("stageButton%1").arg(tag));
    button->setTag(tag);
    button->setGeometry(x, 0, 80, 30);
    button->setTitle(title);
    button->setTitleFontSize(13);
    button->setTitleColor(hex(kGrey));
    // Selected and highlighted stage buttons swap this plain white background for the "line"
    // image.
    button->setBackgroundImage(platform::Image::withColor(Qt::white));
    for (platform::Button::State state : {platform::Button::Highlighted, platform::Button::Selected}) {
        button->setTitleColor(hex(kBlue), state);
        button->setBackgroundImage(platform::Image::named(QStringLiteral("line"), QSize(80, 30)), state);
    }
    // Hidden until showKind shows glucose, the only kind with stages.
    button->hide();
    connect(button, &platform::Button::clicked, this, [this, button] { bottomBtnAction(button); });
    return button;
}

// Runs on every appearance, so returning to the screen reselects the kind named by m_typeStr and
// requests its list.
void HorizontalViewController::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    if (platform::NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(true);
    const int tag = m_typeStr == QLatin1String("BP") ? kPressureTag : kGlucoseTag;
    // Found by the object name addKindButton gave it, so viewDidLoad must have run; "BP" gives tag
    // 23, anything else 22.
    auto* button = view()->findChild<platform::Button*>(QStringLiteral("kindButton%1").arg(tag));
    if (m_currentRightBtn)
        m_currentRightBtn->setSelected(false);
    m_currentRightBtn = button;
    button->setSelected(true);
    showKind(tag == kPressureTag ? Pressure : Glucose);
}

// Sets the kind and its bottom controls, then draws a cached list or clears; a cached glucose list
// is drawn across all stages, not the stage last picked.
void HorizontalViewController::showKind(Kind kind) {
    m_kind = kind;
    for (platform::Button* stage : std::as_const(m_stageButtons))
        stage->setVisible(kind == Glucose);
    m_bottomImage->setVisible(kind == Pressure);
    // The chart under a kind's button is that kind's: its list already answered, else nothing until its
    // answer comes, so a refused or failed one never leaves another kind's chart in place.
    if ((m_kind == Glucose ? m_bgLoaded : m_bpLoaded)) {
        m_currentArray = shownReadings();
        showCount(int(m_currentArray.size()));
        draw();
    } else {
        m_currentArray.clear();
        m_contentText->clear();
        clearCharts();
    }
    // Requested even when cached, so a drawn chart is redrawn when the newer answer comes.
    requestList();
}

void HorizontalViewController::requestList() {
    // Heart rate takes the else branch: its points come from the blood-pressure list.
    if (m_kind == Glucose)
        Readings::requestGlucoseList(m_patient.id, this);
    else
        Readings::requestBloodPressureList(m_patient.id, this);
}

QVariantList HorizontalViewController::listOfKind() const {
    return m_kind == Glucose ? m_bgList : m_bpList;
}

QVariantList HorizontalViewController::shownReadings() const {
    QVariantList shown = readingsInWindow(listOfKind(), m_days);
    // A reading without a heart rate still has its pressures, but no point on the heart-rate line.
    if (m_kind == HeartRate)
        shown.removeIf([](const QVariant& r) { return !BloodPressureReading::fromElement(r).hasHeartRate(); });
    return shown;
}

void HorizontalViewController::NetDoOverSuccess(QVariant reply, const NetRequest& request) {
    qInfo().noquote() << "readings reply for" << request.path;
    // The kind is told by the request path, not m_kind, which may have changed while the request
    // was out.
    const bool pressure = request.path == pressurePath();
    const std::optional<IdentifiedRows> answered =
        pressure ? Readings::bloodPressureRows(reply) : Readings::glucoseRows(reply);
    // When rows were left out the refusal is shown, but the rows that did read are still stored.
    if (!answered || answered->leftOut)
        YMUIUtil::getInstance().showRefusal();
    if (!answered)
        return;
    (pressure ? m_bpList : m_bgList) = answered->rows;
    (pressure ? m_bpLoaded : m_bgLoaded) = true;
    // A late answer for the other kind is kept for later, not drawn over the kind shown.
    if (pressure == (m_kind == Glucose))
        return;
    m_currentArray = shownReadings();
    showCount(int(m_currentArray.size()));
    draw();
}

// Nothing is stored or cleared, so the loaded flag and any drawn chart stay.
void HorizontalViewController::NetDoOverFaild(const QVariantMap&, const NetRequest&) {
    YMUIUtil::getInstance().showNetworkFailure();
}

void HorizontalViewController::showCount(int count) {
    m_contentText->setText(coloured(QStringLiteral("测量的次数为%1次").arg(count), kText));
}

// The sentence is cut by character position into three spans, the middle one blue; with count 5
// the middle is " 5次".
void HorizontalViewController::showWeekCount(int count) {
    const QString word = m_kind == Glucose ? QStringLiteral("血糖") : m_kind == HeartRate ? QStringLiteral("心率")
                                                                                        : QStringLiteral("血压");
    const QString text = QStringLiteral("您总共进行了 %1次 %2测量").arg(count).arg(word);
    m_contentText->setText(coloured(text.left(6), kText) + coloured(text.mid(6, 3), kBlue) +
                           coloured(text.mid(9), kText));
}

void HorizontalViewController::itemAction() {
    dismissViewController(true);
}

// Refilters the current kind for the new window and redraws; a tap on the selected button does
// nothing.
void HorizontalViewController::topBtnAction(platform::Button* button) {
    if (!button || button == m_currentBtn)
        return;
    if (m_currentBtn) {
        m_currentBtn->setSelected(false);
        m_currentBtn->setBorder(hex(kGrey), 1);
    }
    button->setSelected(true);
    button->setBorder(hex(kBlue), 1);
    m_currentBtn = button;
    m_days = button->tag();
    m_currentArray = shownReadings();
    const int count = int(m_currentArray.size());
    // A week with readings gets the two-colour sentence and an empty week a plain zero; only an
    // empty month or quarter also raises a tip, naming the window by its tag.
    if (m_days == 7)
        count > 0 ? showWeekCount(count) : showCount(0);
    else
        showCount(count);
    if (count == 0 && m_days != 7)
        YMUIUtil::getInstance().showTipViewAutoDis(m_days == 30 ? QStringLiteral("近一个月没有测量记录")
                                                               : QStringLiteral("近一季度没有测量记录"));
    draw();
}

void HorizontalViewController::rightBtnAction(platform::Button* button) {
    if (!button || button == m_currentRightBtn)
        return;
    if (m_currentRightBtn)
        m_currentRightBtn->setSelected(false);
    button->setSelected(true);
    m_currentRightBtn = button;
    showKind(button->tag() == kGlucoseTag ? Glucose : button->tag() == kPressureTag ? Pressure : HeartRate);
}

// The window is reapplied from m_bgList before filtering, so moving between stages never filters
// an already filtered list; tag 51 gives stage 3.
void HorizontalViewController::bottomBtnAction(platform::Button* button) {
    if (!button || button == m_currentBottomBtn)
        return;
    if (m_currentBottomBtn)
        m_currentBottomBtn->setSelected(false);
    button->setSelected(true);
    m_currentBottomBtn = button;
    if (m_kind == Glucose)
        m_currentArray = readingsInWindow(m_bgList, m_days);
    const int stage = button->tag() - kFirstStageTag + 1;
    QVariantList ofStage;
    for (const QVariant& reading : std::as_const(m_currentArray)) {
        if (YMNetDataUtil::integerValue(reading.toMap().value(QStringLiteral("stage"))) == stage)
            ofStage.append(reading);
    }
    m_currentArray = ofStage;
    showCount(int(m_currentArray.size()));
    // Drawn as glucose directly; drawBGLine itself shows a tip and returns on an empty stage.
    drawBGLine();
}

void HorizontalViewController::draw() {
    // An empty list clears the charts without a tip.
    if (m_currentArray.isEmpty()) {
        clearCharts();
        return;
    }
    switch (m_kind) {
    case Glucose: drawBGLine(); break;
    case Pressure: drawBPLine(); break;
    case HeartRate: drawHRLine(); break;
    }
}

void HorizontalViewController::clearCharts() {
    // A null QPointer yields nullptr, and deleting nullptr does nothing.
    for (const QPointer<NewLineChartView>& chart : std::as_const(m_charts))
        delete chart.data();
    m_charts.clear();
}

// Makes one chart over the chart area from m_currentArray: x spaced from 60, y the value under
// key, rows hc/rows points apart, step value units per row.
NewLineChartView* HorizontalViewController::addChart(int width, const QString& key, const QStringList& scale,
                                                     int rows, int step, const QString& type) {
    const int wc = m_centerViewT->width();
    const int hc = m_centerViewT->height();
    const int n = int(m_currentArray.size());
    // From x 60, at most 40 apart, the last point still inside the chart.
    const qreal spacing = n > 1 ? std::min<qreal>(40, qreal(wc - 70) / (n - 1)) : 40;
    QList<QPointF> points;
    QStringList dates;
    points.reserve(n);
    for (int i = 0; i < n; ++i) {
        const QVariant& reading = m_currentArray.at(i);
        points.append(QPointF(60 + i * spacing, number(reading, key)));
        dates.append(readingTimeText(reading).mid(5, 5)); // "MM-dd" of a time already checked in the window
    }
    // Text order of "MM-dd" is calendar order within one year.
    std::sort(dates.begin(), dates.end());

    auto* chart = new NewLineChartView(QRect(0, 0, width, hc), m_centerViewT);
    chart->setTypeStr(type);
    chart->setArray(points);
    chart->setVDesc(scale);
    // Integer division: hc 208 over 8 rows gives 26 points a row.
    chart->setVInterval(hc / rows);
    chart->setSepInerval(step);
    chart->setHDesc(dates);
    chart->setHInterval(qint64(spacing));
    chart->show();
    m_charts.append(chart);
    return chart;
}

// Two same-size charts stacked: systolic as "HHH" with no scale and red markers, then diastolic as
// "MMM" with the scale and blue markers on top.
void HorizontalViewController::drawBPLine() {
    clearCharts();
    const int width = m_centerViewT->width();
    addChart(width, QStringLiteral("systolic"), kPressureScale, 8, 20, QStringLiteral("HHH"));
    addChart(width, QStringLiteral("diastolic"), kPressureScale, 8, 20, QStringLiteral("MMM"));
}

// One chart on the 0 to 20 scale, 4 units a row, with popup values to one decimal.
void HorizontalViewController::drawBGLine() {
    clearCharts();
    // Empty only when called from bottomBtnAction, since draw clears and returns first.
    if (m_currentArray.isEmpty()) {
        YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("近一周没有测量记录"));
        return;
    }
    NewLineChartView* chart =
        addChart(m_centerViewT->width(), QStringLiteral("bloodsugar"), kGlucoseScale, 6, 4, QString());
    chart->setValueDecimals(1);
}

void HorizontalViewController::drawHRLine() {
    clearCharts();
    // Heart rate reuses the pressure scale and step, so a rate of 60 lands on row 1.
    addChart(m_centerViewT->width(), QStringLiteral("heartRate"), kPressureScale, 8, 20, QStringLiteral("MMM"));
}
