/*
 * Builds the manual-entry screen. Two kind buttons pick blood pressure or glucose, a table shows
 * that kind's rows, and each row's text field is edited through its own picker, made along with
 * the cell. A picker's value reaches its field only when editing ends. That step re-checks the
 * save button and, for the date row, pulls the time back within the chosen day through
 * ReadingMoment. Saving checks the rows in a fixed order, then posts the fields' text for the
 * screen's patient. A successful answer is announced with readingSaved and the screen pops.
 * m_fields and m_inputViews, keyed by Row, hold the state every step reads.
 */
#include "measurements/entry/AddRecordVC.h"

#include "core/Events.h"
#include "core/SecretMask.h"
#include "core/Tool.h"
#include "core/YMNetDataUtil.h"
#include "core/YMUIUtil.h"
#include "core/YMUtil.h"
#include "core/button/CDBaseButton.h"
#include "measurements/entry/ReadingMoment.h"
#include "platform/Clock.h"
#include "platform/Image.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/PersonalLog.h"
#include "platform/Screen.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/PickerView.h"
#include "platform/widgets/TableView.h"
#include "platform/widgets/TableViewCell.h"

#include <QLabel>

namespace {
// Height of each row, of each field, and the unit of the table's height: five pressure rows make
// 275, four glucose rows 220.
constexpr int kRowHeight = 55;
// Tags tell the two kind buttons apart; BPBGbuttonAction switches to glucose only on kGlucoseTag,
// and any other tag means pressure.
constexpr int kPressureTag = 66;
constexpr int kGlucoseTag = 88;
// These double as button titles and as the values of m_typeStr that isPressure compares against.
const QString kPressure = QStringLiteral("血压");
const QString kGlucose = QStringLiteral("血糖");
// Date and time fields hold text in these formats; chosenDay parses the date back with them, and
// acquisitionTime strips their separators.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kTimeFormat = QStringLiteral("HH:mm:ss");
// The order of a kind's rows on screen; a table index maps to a Row through m_rows.
const QList<int> kPressureRows{AddRecordVC::DateRow, AddRecordVC::TimeRow, AddRecordVC::SystolicRow,
                               AddRecordVC::DiastolicRow, AddRecordVC::HeartRateRow};
const QList<int> kGlucoseRows{AddRecordVC::DateRow, AddRecordVC::TimeRow, AddRecordVC::StageRow,
                              AddRecordVC::GlucoseRow};

// A value outside the Row enum gives an empty title.
QString rowTitle(int row) {
    switch (row) {
    case AddRecordVC::DateRow: return QStringLiteral("测量日期");
    case AddRecordVC::TimeRow: return QStringLiteral("测量时间");
    case AddRecordVC::SystolicRow: return QStringLiteral("收缩压(mmHg)");
    case AddRecordVC::DiastolicRow: return QStringLiteral("舒张压(mmHg)");
    case AddRecordVC::HeartRateRow: return QStringLiteral("心率(bpm)");
    case AddRecordVC::StageRow: return QStringLiteral("测量时段");
    case AddRecordVC::GlucoseRow: return QStringLiteral("测量血糖(mmol/L)");
    }
    return QString();
}

// Both ends are included, so integers(0, 280) holds 281 entries and each entry's index equals its
// value.
QStringList integers(int from, int to) {
    QStringList values;
    for (int n = from; n <= to; ++n)
        values.append(QString::number(n));
    return values;
}

// The stage a reading taken at this hour most likely belongs to.
int stageRowForHour(int hour) {
    // Index into m_stages: hours 0–5 give 0, hour 6 gives 1, 7–18 give 2, 19–23 give 3; a picker
    // opened at 12:00 starts on index 2.
    if (hour <= 5)
        return 0;
    if (hour == 6)
        return 1;
    if (hour <= 18)
        return 2;
    return 3;
}

QColor hex(const char* text) {
    return Tool::colorWithHexString(QLatin1String(text));
}
} // namespace

AddRecordVC::AddRecordVC(const Patient& patient, QObject* parent) : CDBaseVC(parent), m_patient(patient) {
    setObjectName(QStringLiteral("AddRecordVC"));
}

// A QPointer reads null once its picker is gone, and deleting null does nothing.
AddRecordVC::~AddRecordVC() {
    // The pickers show on the window while a field is edited, not inside this screen's view.
    for (const QPointer<QWidget>& view : std::as_const(m_inputViews))
        delete view.data();
}

void AddRecordVC::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    setNavTitle(QStringLiteral("手工录入"));
    setTitle(navTitle());
    // The screen always opens on blood pressure.
    m_typeStr = kPressure;
    m_rows = kPressureRows;
    m_pressureValues = integers(0, 280);
    // For heart rate, index 0 is "40", so a picker index is its value minus 40.
    m_heartRateValues = integers(40, 170);
    // Tenths 1 to 199 give "0.1" to "19.9"; index i holds (i + 1) / 10.
    for (int tenths = 1; tenths <= 199; ++tenths)
        m_glucoseValues.append(QString::number(tenths / 10.0, 'f', 1));
    // This order matches stageRowForHour's indices, and chosenStage turns the position into a
    // stage from 1 to 4.
    m_stages = {QStringLiteral("早起"), QStringLiteral("餐前"), QStringLiteral("餐后"), QStringLiteral("睡前")};

    const QSize screen = platform::Screen::bounds().size();
    const int width = screen.width();
    // The buttons split the width without a gap: at 375 the first is 187 wide and the second
    // starts at 187 with 188.
    m_selectedKind = addKindButton(kPressure, kPressureTag, 0, width / 2);
    m_selectedKind->setSelected(true);
    addKindButton(kGlucose, kGlucoseTag, width / 2, width - width / 2);

    // Placed at y 40, just under the 40-high kind buttons.
    m_table = new platform::TableView(view());
    m_table->setObjectName(QStringLiteral("recordTable"));
    m_table->setGeometry(0, 40, width, kRowHeight * int(m_rows.size()));
    m_table->setRowHeight(kRowHeight);
    m_table->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    // Scrolling is off because the table's height is set to fit every row.
    m_table->setScrollEnabled(false);
    m_table->setDataSource(this);
    m_table->setDelegate(this);

    auto* sure = new CDBaseButton(20, view());
    sure->setObjectName(QStringLiteral("sureButton"));
    sure->setBackgroundColor(hex("#2AC4FB"));
    sure->setTitle(QStringLiteral("保存"));
    sure->setTitleColor(Qt::white);
    // Below the table, clear of the navigation bar that covers the top 64 points of the window.
    sure->setGeometry(15, screen.height() - 15 - 40 - 64, width - 30, 40);
    // Stays off until updateSureButton finds every shown row filled.
    sure->setEnabled(false);
    connect(sure, &platform::Button::clicked, this, &AddRecordVC::sureAction);
    m_sureButton = sure;
}

platform::Button* AddRecordVC::addKindButton(const QString& title, int tag, int x, int width) {
    auto* button = new platform::Button(view());
    button->setObjectName(tag == kPressureTag ? QStringLiteral("pressureButton") : QStringLiteral("glucoseButton"));
    button->setTag(tag);
    button->setGeometry(x, 0, width, 40);
    button->setTitle(title);
    button->setTitleFontSize(13);
    button->setBackgroundImage(platform::Image::withColor(Qt::transparent));
    // The highlighted and selected states share one image and title colour, so a pressed button
    // looks the same as the chosen one.
    for (platform::Button::State state : {platform::Button::Highlighted, platform::Button::Selected}) {
        button->setBackgroundImage(platform::Image::named(QStringLiteral("add_btn")), state);
        button->setTitleColor(hex("#2AC4FB"), state);
    }
    button->setTitleColor(hex("#656D78"));
    // The lambda passes its own button, so one handler serves both kinds.
    connect(button, &platform::Button::clicked, this, [this, button] { BPBGbuttonAction(button); });
    return button;
}

// Called from both viewWillAppear and viewDidAppear, so the bar and tab-bar state is set before
// and after the transition.
void AddRecordVC::showTopBar() {
    setNavTitle(QStringLiteral("手工录入"));
    platform::NotificationCenter::defaultCenter().post(events::hiddenTabBar());
    if (platform::NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(false);
}

void AddRecordVC::viewWillAppear(bool animated) {
    showTopBar();
    CDBaseVC::viewWillAppear(animated);
}

void AddRecordVC::viewDidAppear(bool animated) {
    CDBaseVC::viewDidAppear(animated);
    showTopBar();
}

bool AddRecordVC::isPressure() const {
    return m_typeStr == kPressure;
}

int AddRecordVC::numberOfRowsInSection(platform::TableView*, int) {
    return int(m_rows.size());
}

// Pickers are made with no parent; the destructor and cellForRowAtIndexPath delete them through
// m_inputViews.
QWidget* AddRecordVC::makeInputView(int row) {
    const QDateTime now = platform::Clock::now();
    if (row == DateRow) {
        // The date wheel runs from 1900-01-01 to today.
        auto* picker = new platform::DatePicker(platform::DatePicker::Mode::Date, now);
        picker->setMinimumDate(QDateTime(QDate(1900, 1, 1), QTime(0, 0), now.timeZone()));
        picker->setMaximumDate(now);
        return picker;
    }
    if (row == TimeRow) {
        auto* picker = new platform::DatePicker(platform::DatePicker::Mode::Time, now);
        // Only the upper limit is set here; limitTimeToChosenDay resets both limits around the
        // chosen day before the time wheel shows.
        picker->setMaximumDate(now);
        return picker;
    }
    auto* picker = new platform::PickerView;
    switch (row) {
    case SystolicRow:
        picker->setTitles(m_pressureValues);
        // An index equals its value in m_pressureValues, so 120 shows "120"; diastolic starts at
        // "80" the same way.
        picker->selectRow(120);
        break;
    case DiastolicRow:
        picker->setTitles(m_pressureValues);
        picker->selectRow(80);
        break;
    case HeartRateRow:
        picker->setTitles(m_heartRateValues);
        // Index 40 in m_heartRateValues is "80", since the list starts at 40.
        picker->selectRow(40);
        break;
    case StageRow:
        picker->setTitles(m_stages);
        // The stage starts at the one most likely for the current hour.
        picker->selectRow(stageRowForHour(now.time().hour()));
        break;
    case GlucoseRow:
        picker->setTitles(m_glucoseValues);
        // Index 69 in m_glucoseValues is "7.0".
        picker->selectRow(69);
        break;
    }
    return picker;
}

platform::TableViewCell* AddRecordVC::cellForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) {
    // A table index beyond m_rows gives row 0, which has no title and no picker.
    const int row = m_rows.value(indexPath.row);
    auto* cell = new platform::TableViewCell(platform::TableViewCell::CellStyle::Value1);
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    QFont font = cell->textLabel()->font();
    font.setPixelSize(15);
    cell->textLabel()->setFont(font);
    cell->textLabel()->setText(rowTitle(row));
    cell->textLabel()->setStyleSheet(QStringLiteral("color:#656D78;background:transparent;"));
    cell->setSeparatorHidden(true);

    const int width = platform::Screen::bounds().width();
    auto* line = new QWidget(cell->contentView());
    line->setStyleSheet(QStringLiteral("background:#DEE5EA;"));
    line->setAttribute(Qt::WA_StyledBackground);
    line->setGeometry(0, kRowHeight - 1, width, 1);

    // A row built again starts empty, with a fresh picker on its start value.
    delete m_fields.value(row).data();
    // The old field and picker are deleted before the new ones are stored, so each row keeps one
    // of each.
    delete m_inputViews.value(row).data();
    auto* field = new platform::TextField(cell->contentView());
    field->setObjectName(QStringLiteral("field%1").arg(row));
    // The field covers the right-hand 200 px, ending 15 px from the edge, so the row's title stays
    // readable on its left.
    field->setGeometry(width - 215, 0, 200, kRowHeight);
    field->setPlaceholderText(QStringLiteral("必填"));
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setFont(font);
    field->setFrame(false);
    // Clear, so the row's title and line show under its left part.
    field->setStyleSheet(QStringLiteral("background:transparent;"));
    // Edited only when a person taps it, never by the window's first focus.
    field->setFocusPolicy(Qt::ClickFocus);
    field->setDelegate(this);
    // The picker becomes the field's keyboard, so a value can only come from it.
    QWidget* input = makeInputView(row);
    field->setInputView(input);
    m_fields.insert(row, field);
    m_inputViews.insert(row, input);
    return cell;
}

// A table index beyond m_rows gives row 0, which has no field, and the tap is ignored.
void AddRecordVC::didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) {
    platform::TextField* field = m_fields.value(m_rows.value(indexPath.row));
    if (!field)
        return;
    // Emptied first, so a choice starts fresh; textFieldDidEndEditing fills it from the picker.
    field->clear();
    field->becomeFirstResponder();
}

// A linear search through the shown fields; 0 means the field is not one of them, since DateRow
// starts the enum at 1.
int AddRecordVC::rowOfField(const platform::TextField* field) const {
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        if (it.value() == field)
            return it.key();
    }
    return 0;
}

// The date shown in the field wins; otherwise the date picker's date, or today when no date picker
// exists.
QDate AddRecordVC::chosenDay() const {
    const platform::TextField* dateField = m_fields.value(DateRow);
    const QDate typed = dateField ? QDate::fromString(dateField->text(), kDateFormat) : QDate();
    if (typed.isValid())
        return typed;
    const auto* datePicker = qobject_cast<platform::DatePicker*>(m_inputViews.value(DateRow).data());
    return datePicker ? datePicker->date().date() : platform::Clock::today();
}

void AddRecordVC::limitTimeToChosenDay() {
    ReadingMoment::limitTimeToDay(qobject_cast<platform::DatePicker*>(m_inputViews.value(TimeRow).data()),
                                  m_fields.value(TimeRow), chosenDay());
}

// The time wheel is moved onto the chosen day and capped before it shows.
void AddRecordVC::textFieldDidBeginEditing(platform::TextField* field) {
    CDBaseVC::textFieldDidBeginEditing(field);
    if (rowOfField(field) == TimeRow)
        limitTimeToChosenDay();
}

// Date pickers give text in the date or time format by row; a value picker gives its selected
// title; a row with no picker gives empty text.
QString AddRecordVC::textOfInputView(int row) const {
    QWidget* input = m_inputViews.value(row);
    if (auto* datePicker = qobject_cast<platform::DatePicker*>(input))
        return datePicker->date().toString(row == DateRow ? kDateFormat : kTimeFormat);
    if (auto* picker = qobject_cast<platform::PickerView*>(input))
        return picker->titles().value(picker->selectedRow());
    return QString();
}

void AddRecordVC::textFieldDidEndEditing(platform::TextField* field) {
    const int row = rowOfField(field);
    // Not a shown row's field, so there is nothing to fill.
    if (row == 0)
        return;
    // The picker's current value is written even if the wheel never moved, so tapping a row and
    // leaving it fills in the start value.
    field->setText(textOfInputView(row));
    if (row == DateRow)
        limitTimeToChosenDay();
    updateSureButton();
}

bool AddRecordVC::isEmpty(int row) const {
    return !YMUtil::validateTextField(m_fields.value(row).data());
}

// The button is on only when no shown row is empty; one empty row turns it off.
void AddRecordVC::updateSureButton() {
    bool filled = true;
    for (int row : std::as_const(m_rows))
        filled = filled && !isEmpty(row);
    m_sureButton->setEnabled(filled);
}

void AddRecordVC::BPBGbuttonAction(platform::Button* button) {
    // A tap on the kind already chosen changes nothing.
    if (!button || button == m_selectedKind)
        return;
    dismissKeyBoard();
    if (m_selectedKind)
        m_selectedKind->setSelected(false);
    button->setSelected(true);
    m_selectedKind = button;
    const bool glucose = button->tag() == kGlucoseTag;
    m_typeStr = glucose ? kGlucose : kPressure;
    m_rows = glucose ? kGlucoseRows : kPressureRows;
    // Resizing before reloadData keeps every row of the new kind in view, since scrolling is off.
    m_table->resize(m_table->width(), kRowHeight * int(m_rows.size()));
    // Rows of the other kind go with their pickers; the rows shown are built again, empty.
    for (int row : m_inputViews.keys()) {
        // keys() returns a copy, so take() inside the loop does not disturb it.
        if (!m_rows.contains(row))
            delete m_inputViews.take(row).data();
    }
    m_table->reloadData();
    // Every row of the new kind is built again empty.
    m_sureButton->setEnabled(false);
}

// The date and time text are joined and stripped of spaces, dashes and colons, giving
// yyyyMMddHHmmss, 14 digits.
QString AddRecordVC::acquisitionTime() const {
    QString stamp = m_fields.value(DateRow)->text() + m_fields.value(TimeRow)->text();
    stamp.remove(QLatin1Char(' '));
    stamp.remove(QLatin1Char('-'));
    stamp.remove(QLatin1Char(':'));
    return stamp;
}

// A stage text missing from m_stages gives indexOf −1 and so 0, as does a missing field.
int AddRecordVC::chosenStage() const {
    const platform::TextField* field = m_fields.value(StageRow);
    return field ? int(m_stages.indexOf(field->text())) + 1 : 0;
}

void AddRecordVC::sureAction() {
    dismissKeyBoard();
    YMUIUtil& ui = YMUIUtil::getInstance();
    // Rows are checked in this order, and only the first empty one is reported.
    if (isEmpty(DateRow))
        return ui.showTipViewAutoDis(QStringLiteral("日期不能为空"));
    if (isEmpty(TimeRow))
        return ui.showTipViewAutoDis(QStringLiteral("时间不能为空"));
    const QString patientId = m_patient.id;
    if (isPressure()) {
        if (isEmpty(DiastolicRow))
            return ui.showTipViewAutoDis(QStringLiteral("舒张压不能为空"));
        if (isEmpty(SystolicRow))
            return ui.showTipViewAutoDis(QStringLiteral("收缩压不能为空"));
        if (isEmpty(HeartRateRow))
            return ui.showTipViewAutoDis(QStringLiteral("心率不能为空"));
        // Each value is sent as the field's text, exactly as the picker wrote it.
        YMNetLib::getInstance().connectWithAction(
            pressurePath(), QStringLiteral("POST"), {},
            QVariantMap{{QStringLiteral("patientId"), patientId},
                        {QStringLiteral("acquisitionTime"), acquisitionTime()},
                        {QStringLiteral("systolic"), m_fields.value(SystolicRow)->text()},
                        {QStringLiteral("diastolic"), m_fields.value(DiastolicRow)->text()},
                        {QStringLiteral("heartRate"), m_fields.value(HeartRateRow)->text()}},
            this);
        return;
    }
    if (isEmpty(StageRow))
        return ui.showTipViewAutoDis(QStringLiteral("时段不能为空"));
    if (isEmpty(GlucoseRow))
        return ui.showTipViewAutoDis(QStringLiteral("血糖不能为空"));
    const int stage = chosenStage();
    YMNetLib::getInstance().connectWithAction(
        glucosePath(), QStringLiteral("POST"), {},
        QVariantMap{{QStringLiteral("patientId"), patientId},
                    {QStringLiteral("acquisitionTime"), acquisitionTime()},
                    {QStringLiteral("bloodsugar"),
                     QString::number(m_fields.value(GlucoseRow)->text().toFloat(), 'f', 1)},
                    {QStringLiteral("stage"), QString::number(stage)}},
        this);
}

void AddRecordVC::NetDoOverSuccess(QVariant reply, const NetRequest&) {
    qCDebug(lcPersonal).noquote() << "manual reading answered" << SecretMask::replyLogText(reply);
    // The pending values stay in the fields on a refusal, so the person can try again.
    if (!YMNetDataUtil::isSuccess(reply))
        return YMUIUtil::getInstance().showRefusal();
    // The time sent is parsed back, so the listener gets the same moment the server stored.
    const QDateTime taken = QDateTime::fromString(acquisitionTime(), QStringLiteral("yyyyMMddHHmmss"));
    emit readingSaved(isPressure() ? QStringLiteral("BP") : QStringLiteral("BG"), taken,
                      isPressure() ? 0 : chosenStage());
    if (platform::NavigationController* nav = navigationController())
        nav->popViewControllerAnimated(true);
}

// The fields are kept, and the save can be repeated.
void AddRecordVC::NetDoOverFaild(const QVariantMap&, const NetRequest&) {
    YMUIUtil::getInstance().showNetworkFailure();
}
