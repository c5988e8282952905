/*
 * Runs the medication tab's root screen: a header with a clock, a dial of dose markers, and a list
 * of today's doses. TodaysReminders supplies the doses; showReminders copies them, turns their
 * times into dial positions and calls rebuildView, which replaces every child view and makes this
 * object the list's data source and delegate. Each cell reports a stored taken state back through
 * alarmCellDidSaveTake, which updates the local record. A change of shown patient, or a day not
 * yet held, empties the screen, and the add button opens the plan list for the current patient.
 */
#include "medication/tab/MyMedicationVC.h"

#include "core/Events.h"
#include "core/Session.h"
#include "core/Tool.h"
#include "core/reminders/TodaysReminders.h"
#include "medication/plans/AddedMedicationsVC.h"
#include "medication/tab/DialPosition.h"
#include "medication/tab/MDVCircleHandle.h"
#include "medication/tab/MDVClockView.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"

#include <QDebug>
#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace {
// Header geometry: a 120-point clock 103 below the top, and the dial layer starting 30 down with a
// ring radius of 60.
constexpr int kClockSize = 120;
constexpr int kClockTop = 103;
constexpr int kDialTop = 30;
constexpr int kDialRadius = 60;
constexpr int kShadowHeight = 15;
const char* const kIcon = "ic_medi2";

// Replaced views leave the screen at once and are deleted once the current event is over.
void discard(QWidget* view) {
    if (!view)
        return;
    view->hide();
    // Taking it off its parent at once also drops it from findChildren, so a rebuild in the same
    // event does not meet it again.
    view->setParent(nullptr);
    view->deleteLater();
}
} // namespace

MyMedicationVC::MyMedicationVC(const Patient& patient, QObject* parent)
    : CDBaseVC(parent), m_patient(patient) {
    setObjectName(QStringLiteral("MyMedicationVC"));
    setNavTitle(QStringLiteral("我的用药"));
    setTitle(QStringLiteral("我的用药"));
    // The day's doses of the new person arrive through TodaysReminders, which follows the change itself;
    // until then no row of the previous person may stay, or its switch would file that dose under the new
    // person.
    connect(&Session::current(), &Session::shownPatientChanged, this, [this](const Patient& shown) {
        m_patient = shown;
        clearDay();
    });
}

MyMedicationVC::~MyMedicationVC() = default;

void MyMedicationVC::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    // Resizes of the view reach eventFilter, which lays the content out again.
    view()->installEventFilter(this);

    auto* add = new platform::Button;
    add->setObjectName(QStringLiteral("addMedicationsButton"));
    add->resize(22, 22);
    add->setBackgroundImage(platform::Image::named(QStringLiteral("nav_medi"), QSize(22, 22)));
    add->setBackgroundImage(platform::Image::named(QStringLiteral("nav_medi_pre"), QSize(22, 22)),
                            platform::Button::Highlighted);
    connect(add, &platform::Button::clicked, this, &MyMedicationVC::addMedications);
    navigationItem()->setRightBarItem(add);

    // An updateReminds notification reloads the day through TodaysReminders, whose loaded signal
    // then redraws the screen.
    platform::NotificationCenter::defaultCenter().addObserver(
        this, events::updateReminds(), [this](const platform::Notification&) { reloadData(); });
    TodaysReminders& reminders = TodaysReminders::shared();
    // Connected before loadIfStale so a load that completes after the request reaches
    // showReminders.
    connect(&reminders, &TodaysReminders::loaded, this, &MyMedicationVC::showReminders);
    reminders.loadIfStale();
    // A day already held is shown at once; otherwise clearDay builds the empty header and list
    // until loaded arrives.
    if (reminders.holdsCurrentDay())
        showReminders();
    else
        clearDay();
}

void MyMedicationVC::viewWillAppear(bool animated) {
    CDBaseVC::viewWillAppear(animated);
    // A day whose load failed (after a switch, or the first load of a start) is asked again whenever the
    // tab is shown; a day held or on its way asks nothing.
    TodaysReminders::shared().loadIfStale();
    platform::NavigationController* nav = navigationController();
    if (!nav)
        return;
    // The bar continues the tab's background picture: the picture at the view's width and its own
    // height, of which the bar shows its top.
    const QPixmap picture = platform::Image::named(QStringLiteral("medication_bg.png"));
    // Before the view has a width the picture's own width is used.
    const int w = view()->width() > 0 ? view()->width() : picture.deviceIndependentSize().toSize().width();
    const QPixmap redrawn =
        imageWithImage(picture, QSize(w, picture.deviceIndependentSize().toSize().height()));
    const qreal ratio = redrawn.devicePixelRatio();
    // copy works in device pixels: at ratio 2 and width 375 it takes 750 pixels across, and
    // setting the ratio back makes it draw 375 wide.
    QPixmap barPart = redrawn.copy(0, 0, int(w * ratio), int(platform::NavigationBar::kHeight * ratio));
    barPart.setDevicePixelRatio(ratio);
    nav->navigationBar()->setBackgroundImage(barPart);
}

void MyMedicationVC::viewDidAppear(bool animated) {
    CDBaseVC::viewDidAppear(animated);
    // The tab's root has nothing to go back to.
    navigationItem()->setLeftBarItem(nullptr);
}

bool MyMedicationVC::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view() && event->type() == QEvent::Resize)
        layoutContent();
    return CDBaseVC::eventFilter(watched, event);
}

void MyMedicationVC::reloadData() {
    TodaysReminders::shared().reload();
}

void MyMedicationVC::showReminders() {
    // Doses at 08:00, 20:00 and 12:30 give positions 40, 40 and 2; the second 40 is dropped. At
    // 01:00 (position 5) the next later position is 40, so the order becomes 40, 2 and 40 gets the
    // large icon.
    const int nowPos = DialPosition::position(platform::Clock::now().time());
    m_drugMutableArray = TodaysReminders::shared().doses();
    m_timeArray.clear();
    m_iconArray.clear();
    for (const ReminderItem::Dose& dose : std::as_const(m_drugMutableArray))
        addToTimeArray(dose.model.time, nowPos);
    // Only m_timeArray is reordered; its pairing with m_iconArray still holds because every icon
    // added is the same.
    m_timeArray = DialPosition::highlightOrder(m_timeArray, nowPos);
    rebuildView();
}

void MyMedicationVC::clearDay() {
    m_drugMutableArray.clear();
    m_timeArray.clear();
    m_iconArray.clear();
    // The patient-change handler can run before the view exists; viewDidLoad then builds the
    // views.
    if (isViewLoaded())
        rebuildView();
}

// Texts that are not a time of day, and positions already taken (times 12 hours apart, or within
// the same 12-minute step), add nothing, so the two arrays keep the same length.
void MyMedicationVC::addToTimeArray(const QString& time, int) {
    const std::optional<int> position = DialPosition::position(time);
    if (!position || m_timeArray.contains(*position))
        return;
    m_timeArray.append(*position);
    m_iconArray.append(QString::fromLatin1(kIcon));
}

QList<TakeRemindersModel> MyMedicationVC::drugMutableArray() const {
    QList<TakeRemindersModel> records;
    records.reserve(m_drugMutableArray.size());
    for (const ReminderItem::Dose& dose : m_drugMutableArray)
        records.append(dose.model);
    return records;
}

void MyMedicationVC::rebuildView() {
    // Every direct child of the view is discarded, then the header and the list are made anew.
    for (QWidget* child : view()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        discard(child);
    showClockView();
    showAlarmList();
}

void MyMedicationVC::showClockView() {
    discard(m_backgroundView);
    discard(m_clockView);
    discard(m_circleHandle);
    const int w = view()->width();

    m_backgroundView = new platform::ImageView(view());
    m_backgroundView->setObjectName(QStringLiteral("medicationBackground"));
    m_backgroundView->setContentMode(platform::ImageView::ContentMode::ScaleToFill);
    m_backgroundView->setImage(
        platform::Image::named(QStringLiteral("medication_bg.png"), QSize(w, kHeaderHeight)));

    // Centred horizontally: a 375-wide view puts the clock's left edge at 127.
    m_clockView = new MDVClockView(QRect((w - kClockSize) / 2, kClockTop, kClockSize, kClockSize), view());
    m_clockView->setObjectName(QStringLiteral("clockView"));
    m_clockView->setClockBackgroundImage(
        platform::Image::named(QStringLiteral("clock.png"), QSize(kClockSize, kClockSize)));
    m_clockView->setHourHandImage(
        platform::Image::named(QStringLiteral("ic_time_hour.png"), MDVClockView::kHourHandSize));
    m_clockView->setMinHandImage(
        platform::Image::named(QStringLiteral("ic_time_min.png"), MDVClockView::kMinHandSize));
    // The hands show the time of this rebuild and stay there until the next one.
    m_clockView->setShowTime(platform::Clock::now().time());

    m_circleHandle = new MDVCircleHandle(QRect(0, kDialTop, w, kHeaderHeight), view());
    m_circleHandle->setObjectName(QStringLiteral("circleHandle"));
    m_circleHandle->setLineWidth(0);
    m_circleHandle->setRadius(kDialRadius);
    m_circleHandle->setInnerTimes(m_timeArray, m_iconArray);

    layoutContent();
    // Under the list, which comes later.
    for (QWidget* v : {static_cast<QWidget*>(m_circleHandle), static_cast<QWidget*>(m_clockView),
                       static_cast<QWidget*>(m_backgroundView)})
        v->lower();
    // After the lowering above, the stack from the bottom is background, clock, dial layer; they
    // are shown only now, once placed.
    for (QWidget* v : {static_cast<QWidget*>(m_backgroundView), static_cast<QWidget*>(m_clockView),
                       static_cast<QWidget*>(m_circleHandle)})
        v->show();
    if (m_myTableView)
        m_myTableView->raise();
    if (m_shadowView)
        m_shadowView->raise();
}

void MyMedicationVC::showAlarmList() {
    discard(m_myTableView);
    discard(m_shadowView);

    auto* table = new platform::TableView(platform::TableView::Style::Plain, view());
    table->setObjectName(QStringLiteral("myTableView"));
    table->setBackgroundColor(Qt::transparent);
    table->setRowHeight(kRowHeight);
    table->setSeparatorColor(Tool::colorWithHexString(QStringLiteral("0xdee5ea")));
    table->setSeparatorInset(QMargins());
    table->setTableFooterView(new QWidget);
    table->setDataSource(this);
    table->setDelegate(this);
    m_myTableView = table;

    auto* shadow = new platform::ImageView(view());
    shadow->setObjectName(QStringLiteral("listShadow"));
    shadow->setImage(
        platform::Image::named(QStringLiteral("bg_shadow.png"), QSize(view()->width(), kShadowHeight)));
    m_shadowView = shadow;

    layoutContent();
    table->show();
    shadow->show();
    // The shadow lies over the list's top edge, so it is raised above the table.
    shadow->raise();
    table->reloadData();
}

void MyMedicationVC::layoutContent() {
    if (!isViewLoaded())
        return;
    const int w = view()->width();
    const int h = view()->height();
    if (m_backgroundView)
        m_backgroundView->setGeometry(0, 0, w, kHeaderHeight);
    if (m_clockView)
        m_clockView->setGeometry((w - kClockSize) / 2, kClockTop, kClockSize, kClockSize);
    if (m_circleHandle)
        m_circleHandle->setGeometry(0, kDialTop, w, kHeaderHeight);
    if (m_myTableView)
        m_myTableView->setGeometry(0, kHeaderHeight, w, std::max(0, h - kHeaderHeight - kTabBarHeight));
    if (m_shadowView)
        m_shadowView->setGeometry(0, kHeaderHeight, w, kShadowHeight);
}

void MyMedicationVC::addMedications() {
    // Hides the tab bar, then pushes the plan list for the patient this screen follows.
    platform::NotificationCenter::defaultCenter().post(events::hiddenTabBar());
    platform::NavigationController* nav = navigationController();
    if (!nav)
        return;
    nav->pushViewController(new AddedMedicationsVC(m_patient), true);
}

QPixmap MyMedicationVC::imageWithImage(const QPixmap& image, const QSize& size) {
    if (image.isNull() || size.isEmpty())
        return QPixmap();
    const qreal ratio = image.devicePixelRatio();
    // The output keeps the source's pixel ratio: 375×200 at ratio 3 is a 1125×600 pixmap drawn as
    // 375×200.
    QPixmap out(size * ratio);
    out.setDevicePixelRatio(ratio);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRectF(QPointF(0, 0), QSizeF(size)), image, QRectF(image.rect()));
    return out;
}

int MyMedicationVC::numberOfRowsInSection(platform::TableView*, int) {
    return int(m_drugMutableArray.size());
}

platform::TableViewCell* MyMedicationVC::cellForRowAtIndexPath(platform::TableView* tableView,
                                                               const platform::IndexPath& indexPath) {
    const QString identifier = QString::fromLatin1(MDVAlarmCell::kReuseIdentifier);
    // A reused cell keeps its switch and labels; everything below is set again for the new row.
    auto* cell = qobject_cast<MDVAlarmCell*>(tableView->dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = new MDVAlarmCell(identifier);
        cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    }
    const int row = indexPath.row;
    if (row < 0 || row >= m_drugMutableArray.size())
        return cell;
    const ReminderItem::Dose& dose = m_drugMutableArray.at(row);
    const TakeRemindersModel& record = dose.model;
    const auto time = ReminderItem::readTime(record.time);
    const QString hhmm = time ? time->toString(QStringLiteral("HH:mm")) : QString();
    // One decimal: 0.5 stays "0.5" and 2 becomes "2.0"; no amount leaves the text empty, and the
    // cell then shows no unit.
    const QString amount = dose.amount ? QString::asprintf("%0.1f", double(*dose.amount)) : QString();
    // Delegate and row are reset on every reuse, so a saved take is reported against the row shown
    // now.
    cell->delegate = this;
    cell->setRow(row);
    cell->setObject(record.drugName, hhmm, amount, record.patientDrugId, record.isTake != 0);
    // Patient and dose time are set after setObject: the server's text replaces the time setObject
    // built by appending ":00", so seconds other than 00 are kept.
    cell->setPatientId(m_patient.id);
    cell->setDoseTime(record.time);
    return cell;
}

qreal MyMedicationVC::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) {
    return kRowHeight;
}

void MyMedicationVC::willDisplayCell(platform::TableView*, platform::TableViewCell* cell,
                                     const platform::IndexPath&) {
    if (cell)
        cell->setSeparatorInset(QMargins());
}

void MyMedicationVC::didSelectRowAtIndexPath(platform::TableView* tableView,
                                             const platform::IndexPath& indexPath) {
    // Selection is cleared at once, with animation; tapping a row does nothing else.
    if (tableView)
        tableView->deselectRowAtIndexPath(indexPath, true);
}

void MyMedicationVC::alarmCellDidSaveTake(int row, const QString& patientDrugId, const QString& time,
                                          bool taken) {
    // A row index from a cell that outlived a reload may lie outside the current list.
    if (row < 0 || row >= m_drugMutableArray.size())
        return;
    TakeRemindersModel& record = m_drugMutableArray[row].model;
    // The list may have been loaded again meanwhile: only the same dose follows the server.
    if (record.patientDrugId != patientDrugId || record.time != time)
        return;
    record.isTake = taken ? 1 : 0;
}
