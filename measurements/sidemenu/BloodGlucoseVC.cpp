/*
 * Shows the side menu's glucose chart for one patient. viewDidLoad builds a white panel with week,
 * month and quarter buttons (7, 30 and 90 days, with the week selected) and sends the history
 * request once. NetDoOverSuccess sorts the reply newest first, stores it in SideMenuReadings for
 * the patient and draws the selected period. BGViewShow rebuilds the chart from that stored list
 * whenever the period changes. The right button pushes BloodGlucoseRecordVC, which reads the same
 * stored list. A failed request or a refused reply shows a tip and leaves the drawing as it was.
 */
#include "measurements/sidemenu/BloodGlucoseVC.h"

#include "measurements/readings/Readings.h"

#include "core/SecretMask.h"
#include "core/Tool.h"
#include "core/YMNetDataUtil.h"
#include "core/YMUIUtil.h"
#include "core/sidemenu/SideMenuBar.h"
#include "measurements/charts/HorizontalViewController.h"
#include "measurements/sidemenu/BloodGlucoseModel.h"
#include "measurements/sidemenu/BloodGlucoseRecordVC.h"
#include "measurements/sidemenu/SideMenuReadings.h"
#include "measurements/sidemenu/SideMenuSupport.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/LineChart.h"
#include "platform/NavigationController.h"
#include "platform/PersonalLog.h"
#include "platform/Screen.h"

#include <algorithm>

namespace {
// The y axis runs from 0 to kTop in steps of kInterval: 0 to 20 by 2, which gives 11 labels.
constexpr qreal kTop = 20;
constexpr qreal kInterval = 2;

// Reading times are compared as text, so the sort below is lexical on the server's time strings. A
// reading that is not a map gives the text of an empty value.
QString acquisitionTime(const QVariant& reading) {
    return YMNetDataUtil::textValue(reading.toMap().value(QStringLiteral("acquisitionTime")));
}
} // namespace

BloodGlucoseVC::BloodGlucoseVC(const Patient& patient, QObject* parent)
    : platform::ViewController(parent), m_patient(patient) {
    setObjectName(QStringLiteral("BloodGlucoseVC"));
}

void BloodGlucoseVC::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    const QSize screen = platform::Screen::bounds().size();
    m_mainView = new QWidget(view());
    m_mainView->setObjectName(QStringLiteral("mainView"));
    m_mainView->setGeometry(15, 15, screen.width() - 30, screen.height() - 109);
    m_mainView->setStyleSheet(QStringLiteral("background:white;"));
    m_mainView->setAttribute(Qt::WA_StyledBackground);
    // Each button's tag holds its day count. periodButton and BGViewShow find the period through
    // that tag.
    m_currentButton = addPeriodButton(QStringLiteral("周"), 7, 0);
    m_currentButton->setSelected(true);
    addPeriodButton(QStringLiteral("月"), 30, 1);
    addPeriodButton(QStringLiteral("季"), 90, 2);
    // Fetched once a visit: coming back from the record list does not fetch again.
    SideMenuBar::sendForPatient(
        m_patient, historyAction(), QStringLiteral("patientId"),
        [](const QString& patientId) { return patientId; }, this);
}

platform::Button* BloodGlucoseVC::addPeriodButton(const QString& title, int days, int index) {
    // Each button is a third of the panel's width and 40 high, and index picks its column. For
    // example, a 345-wide panel gives buttons 115 wide at x 0, 115 and 230.
    const int width = m_mainView->width() / 3;
    auto* button = new platform::Button(m_mainView);
    button->setObjectName(QStringLiteral("periodButton%1").arg(days));
    button->setTag(days);
    button->setGeometry(index * width, 0, width, 40);
    button->setTitle(title);
    button->setTitleColor(Qt::gray);
    button->setBackgroundImage(platform::Image::withColor(Qt::white));
    // Highlighted and Selected share the blue title and the picture, so the chosen period looks
    // pressed.
    for (platform::Button::State state : {platform::Button::Highlighted, platform::Button::Selected}) {
        button->setTitleColor(Tool::colorWithHexString(QStringLiteral("#15BEEE")), state);
        button->setBackgroundImage(platform::Image::named(QStringLiteral("bp_button_high")), state);
    }
    connect(button, &platform::Button::clicked, this, [this, button] { buttonAction(button); });
    m_periodButtons.append(button);
    return button;
}

platform::LineChart* BloodGlucoseVC::lineChartView() const {
    return m_lineChartView;
}

platform::Button* BloodGlucoseVC::currentButton() const {
    return m_currentButton;
}

// Returns the first button whose tag equals days, or null for any other count, such as 14.
platform::Button* BloodGlucoseVC::periodButton(int days) const {
    for (platform::Button* button : m_periodButtons) {
        if (button->tag() == days)
            return button;
    }
    return nullptr;
}

void BloodGlucoseVC::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    SideMenuBar::apply(this, QStringLiteral("血糖记录"), [this] { backButtonAction(); });
    SideMenuBar::setRightButton(this, QStringLiteral("blood_list_right"), [this] { clickRight(); });
}

void BloodGlucoseVC::NetDoOverSuccess(QVariant reply, const NetRequest& request) {
    // Any other request answered to this delegate is ignored. The match is on the method and on
    // the path starting with the history action.
    if (request.method != QLatin1String("ACTION") || !request.path.startsWith(historyAction()))
        return;
    qCDebug(lcPersonal).noquote() << "glucose history answered" << SecretMask::replyLogText(reply);
    // Refused, or a list that is none: the readings shown stay.
    const std::optional<IdentifiedRows> rows = Readings::glucoseRows(reply, "BGs");
    if (!rows)
        return YMUIUtil::getInstance().showTipViewAutoDis(SideMenu::historyRefusalText());
    // The readings are stored before drawing because BGViewShow reads them from SideMenuReadings,
    // not from the reply.
    keepReadings(rows->rows);
    // The period chosen while the list was on its way is the one drawn. Entries left out make the answer a
    // refusal, told once in place of an empty period's toast.
    BGViewShow(m_currentButton ? m_currentButton->tag() : 7, !rows->leftOut);
    if (rows->leftOut)
        YMUIUtil::getInstance().showTipViewAutoDis(SideMenu::historyRefusalText());
}

void BloodGlucoseVC::keepReadings(const QVariantList& readings) {
    // A stable sort keeps the server's order among readings with equal time text, and sorts
    // descending so the newest comes first.
    QVariantList sorted = readings;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const QVariant& a, const QVariant& b) { return acquisitionTime(a) > acquisitionTime(b); });
    // Each reply stores a new list in place of the old one. A record screen already open keeps the
    // older list it took.
    auto records = std::make_shared<QList<BloodGlucoseModel>>();
    for (const QVariant& reading : std::as_const(sorted))
        records->append(BloodGlucoseModel::fromReading(reading.toMap()));
    SideMenuReadings::shared().setBloodGlucoseList(m_patient, std::move(records));
}

void BloodGlucoseVC::NetDoOverFaild(const QVariantMap&, const NetRequest&) {
    YMUIUtil::getInstance().showTipViewAutoDis(SideMenu::historyRefusalText());
}

void BloodGlucoseVC::buttonAction(platform::Button* button) {
    // Clicking the selected period again neither redraws nor changes the selection.
    if (!button || button == m_currentButton)
        return;
    if (m_currentButton)
        m_currentButton->setSelected(false);
    button->setSelected(true);
    m_currentButton = button;
    BGViewShow(button->tag());
}

void BloodGlucoseVC::BGViewShow(int days, bool tellEmpty) {
    // Deleting the old view also deletes the chart it holds, which nulls m_lineChartView. That is
    // why lineChartView() is null while the new period has no values.
    delete m_BGView.data();
    m_BGView = new QWidget(m_mainView);
    m_BGView->setObjectName(QStringLiteral("BGView"));
    // Starting 50 down leaves room for the 40-high period buttons.
    m_BGView->setGeometry(0, 50, m_mainView->width(), m_mainView->height() - 50);
    m_BGView->show();

    // The window and the reading times are wall-clock times of the device's zone, as on the trend charts;
    // a time that does not read is left out.
    const std::shared_ptr<const QList<BloodGlucoseModel>> records =
        SideMenuReadings::shared().bloodGlucoseList(m_patient);
    QVariantList times;
    // Each time carries its record's index, so the readings that readingsInWindow keeps can be
    // traced back to their values.
    for (qsizetype i = 0; records && i < records->size(); ++i) {
        const QString time = YMNetDataUtil::textValue(records->at(i).acquisitionTimeM).replace(QLatin1Char('T'), QLatin1Char(' '));
        times.append(QVariantMap{{QStringLiteral("acquisitionTime"), time}, {QStringLiteral("index"), i}});
    }
    m_BGArrayPoint.clear();
    for (const QVariant& inside : HorizontalViewController::readingsInWindow(times, days)) {
        const qsizetype index = inside.toMap().value(QStringLiteral("index")).toLongLong();
        // A value that is missing or not a number is drawn as 0.
        m_BGArrayPoint.append(YMNetDataUtil::numberValue(records->at(index).bloodsugarM).value_or(0));
    }
    // An empty period leaves the new view blank. After a reply with entries left out, tellEmpty is
    // false, so only the refusal tip is shown.
    if (m_BGArrayPoint.isEmpty()) {
        if (tellEmpty)
            YMUIUtil::getInstance().showTipViewAutoDis(SideMenu::emptyWindowText(days));
        return;
    }

    const int height = m_BGView->height();
    m_lineChartView = new platform::LineChart(m_BGView);
    m_lineChartView->setObjectName(QStringLiteral("lineChartView"));
    m_lineChartView->setGeometry(8, 0, m_BGView->width() - 16, height);
    m_lineChartView->setRange(0, kTop, kInterval);
    QStringList yLabels;
    // Labels are printed with "%f", so each shows six decimals, for example "2.000000".
    for (int value = 0; value <= kTop; value += int(kInterval))
        yLabels.append(QString::asprintf("%f", double(value)));
    m_lineChartView->setYAxisLabels(yLabels);
    // There is one empty x label per point, so no text runs along the time axis.
    m_lineChartView->setXAxisLabels(QStringList(m_BGArrayPoint.size(), QString()));
    m_lineChartView->setAxisWidth(39);
    // The spacing divides the height by 20 / 2 + 0.9 = 10.9. For example, a 400-high view gives
    // lines about 36.7 apart.
    m_lineChartView->setHorizontalLineSpacing(height / ((kTop - 0) / kInterval + 0.9));
    m_lineChartView->setVerticalElementCount(10);
    m_lineChartView->setPointSpacing(50);
    m_lineChartView->addPlot({m_BGArrayPoint, Tool::colorWithHexString(QStringLiteral("#B9E855")), 1.5});
    m_lineChartView->show();
}

void BloodGlucoseVC::clickRight() {
    if (platform::NavigationController* nav = navigationController())
        nav->pushViewController(new BloodGlucoseRecordVC(m_patient), true);
}

void BloodGlucoseVC::backButtonAction() {
    if (platform::NavigationController* nav = navigationController())
        nav->popViewControllerAnimated(true);
}
