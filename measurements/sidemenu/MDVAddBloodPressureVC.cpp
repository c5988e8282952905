/*
 * Runs the side menu's blood-pressure form: a four-row table whose rows each hold a text field
 * that edits through a picker, and a sure button that checks all four fields and uploads one
 * reading. Each field is made the first time its row's cell is built, together with its picker.
 * Ending an edit copies the picker's value into the field, and the pressure pair is also kept as
 * numbers for the upload. A successful reply pushes MDVAddResultVC with the shown values and the
 * reply's level; a failed one shows a tip.
 */
#include "measurements/sidemenu/MDVAddBloodPressureVC.h"

#include "core/SecretMask.h"
#include "core/Tool.h"
#include "core/YMUIUtil.h"
#include "core/YMUtil.h"
#include "core/sidemenu/SideMenuBar.h"
#include "measurements/entry/ReadingMoment.h"
#include "measurements/sidemenu/MDVAddResultVC.h"
#include "measurements/sidemenu/SideMenuSupport.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/PersonalLog.h"
#include "platform/Screen.h"
#include "platform/Toolbar.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/IndexPath.h"
#include "platform/widgets/PickerView.h"
#include "platform/widgets/TableView.h"
#include "platform/widgets/TableViewCell.h"

#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonArray>

namespace {
// Shared by the entry form and heightForRowAtIndexPath, so rows and fields keep one height.
constexpr int kRowHeight = 53;
// Month and day without leading zeros; chosenDay parses the field back with this same format, so
// the two must change together.
const QString kDateFormat = QStringLiteral("yyyy-M-d");
const QString kTimeFormat = QStringLiteral("HH:mm:ss");

// Every integer from from to to inclusive, as text; numbers(40, 170) has 131 entries, so entry i
// is 40 + i.
QStringList numbers(int from, int to) {
    QStringList texts;
    for (int value = from; value <= to; ++value)
        texts.append(QString::number(value));
    return texts;
}

// The pressure pair: two wheels side by side, systolic left.
QWidget* pairOfWheels(platform::PickerView* left, platform::PickerView* right) {
    auto* pair = new QWidget;
    auto* layout = new QHBoxLayout(pair);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(left);
    layout->addWidget(right);
    pair->resize(320, 216);
    return pair;
}
} // namespace

MDVAddBloodPressureVC::MDVAddBloodPressureVC(const Patient& patient, QObject* parent)
    : platform::ViewController(parent), m_patient(patient) {
    setObjectName(QStringLiteral("MDVAddBloodPressureVC"));
}

// Gives nullptr for rows outside 0..3, so callers can pass any table row; a row whose cell is not
// built yet also gives nullptr.
platform::TextField* MDVAddBloodPressureVC::field(int row) const {
    return row >= DateRow && row <= HeartRateRow ? m_fields[row].data() : nullptr;
}

void MDVAddBloodPressureVC::viewDidLoad() {
    m_leftTitleArray = {QStringLiteral("记录日期"), QStringLiteral("记录时间"), QStringLiteral("血压(mmHg)"),
                        QStringLiteral("心率(bpm)")};
    // Index equals value here, 0 to 280, so selecting row 100 shows 100.
    m_bpArray = numbers(0, 280);
    // Starts at 40, so picker row i shows 40 + i; selectRow(10) in makeInputView shows 70.
    m_hrArray = numbers(40, 170);

    // The form's sure button runs sureButtonAction.
    const SideMenu::EntryForm form = SideMenu::entryForm(this, 4, kRowHeight, this, this, [this] { sureButtonAction(); });
    m_myInfoTable = form.table;
    m_sureButton = form.sureButton;
}

void MDVAddBloodPressureVC::viewWillAppear(bool) {
    SideMenuBar::apply(this, QStringLiteral("记录血压"), [this] { backButtonAction(); });
}

int MDVAddBloodPressureVC::numberOfRowsInSection(platform::TableView*, int) {
    return 4;
}

qreal MDVAddBloodPressureVC::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) {
    return kRowHeight;
}

// Makes the picker that replaces the keyboard for one row and keeps it in its member, so
// textFieldDidEndEditing can read it later.
QWidget* MDVAddBloodPressureVC::makeInputView(int row) {
    const QDateTime now = platform::Clock::now();
    switch (row) {
    case DateRow:
        m_datePicker = new platform::DatePicker(platform::DatePicker::Mode::Date, now);
        // Limits the day wheel to the range from the first day of 1900 up to now, so no future day
        // can be chosen.
        m_datePicker->setMinimumDate(QDateTime(QDate(1900, 1, 1), QTime(0, 0), now.timeZone()));
        m_datePicker->setMaximumDate(now);
        return m_datePicker;
    case TimeRow:
        m_timePicker = new platform::DatePicker(platform::DatePicker::Mode::Time, now);
        // Further limits are applied through ReadingMoment::limitTimeToDay when the time field
        // begins editing and when the date field ends editing.
        m_timePicker->setMaximumDate(now);
        return m_timePicker;
    case PressureRow:
        m_systolicPicker = new platform::PickerView;
        m_systolicPicker->setObjectName(QStringLiteral("systolicPicker"));
        m_systolicPicker->setTitles(m_bpArray);
        // Row 100 shows 100 and row 60 shows 60, because m_bpArray starts at 0.
        m_systolicPicker->selectRow(100);
        m_diastolicPicker = new platform::PickerView;
        m_diastolicPicker->setObjectName(QStringLiteral("diastolicPicker"));
        m_diastolicPicker->setTitles(m_bpArray);
        m_diastolicPicker->selectRow(60);
        return pairOfWheels(m_systolicPicker, m_diastolicPicker);
    // Only HeartRateRow reaches here, since cellForRowAtIndexPath calls this just for rows 0..3.
    default:
        m_hrPicker = new platform::PickerView;
        m_hrPicker->setObjectName(QStringLiteral("heartRatePicker"));
        m_hrPicker->setTitles(m_hrArray);
        m_hrPicker->selectRow(10);
        return m_hrPicker;
    }
}

platform::TableViewCell* MDVAddBloodPressureVC::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                      const platform::IndexPath& indexPath) {
    const int row = indexPath.row;
    // Cells are reused, but fields live in m_fields, so each field is made once and stays in the
    // content view of the cell it was first made in.
    platform::TableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(QStringLiteral("MyInfoCell"));
    if (!cell) {
        cell = new platform::TableViewCell(platform::TableViewCell::CellStyle::Default, QStringLiteral("MyInfoCell"));
        cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
        auto* accessory = new platform::ImageView;
        accessory->setImage(platform::Image::named(QStringLiteral("myinfo_accessory_image")));
        accessory->resize(8, 13);
        cell->setAccessoryView(accessory);
    }
    // Fields are made lazily: the first time a row's cell is built, with its picker as the input
    // view.
    if (row >= DateRow && row <= HeartRateRow && !m_fields[row]) {
        m_fields[row] = SideMenu::entryField(cell->contentView(), row, kRowHeight, this, makeInputView(row));
    }
    cell->textLabel()->setText(m_leftTitleArray.value(row));
    cell->textLabel()->setStyleSheet(QStringLiteral("color:#cacad1; background:transparent;"));
    // Over the title, which the cell lays across the whole row.
    if (platform::TextField* f = field(row))
        f->raise();
    return cell;
}

void MDVAddBloodPressureVC::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                    const platform::IndexPath& indexPath) {
    tableView->deselectRowAtIndexPath(indexPath, true);
    // Tapping anywhere in the row starts editing its field, which brings up that row's picker.
    if (platform::TextField* f = field(indexPath.row))
        f->becomeFirstResponder();
}

// Linear search over the four fields; -1 for any other field, which every switch on the result
// sends to its default case.
int MDVAddBloodPressureVC::rowOf(const platform::TextField* f) const {
    for (int row = DateRow; row <= HeartRateRow; ++row) {
        if (m_fields[row] == f)
            return row;
    }
    return -1;
}

QDate MDVAddBloodPressureVC::chosenDay() const {
    const QDate typed = m_fields[DateRow] ? QDate::fromString(m_fields[DateRow]->text(), kDateFormat) : QDate();
    // An unparsable or empty date field falls back to today, for example before the date row has
    // ever been edited.
    return typed.isValid() ? typed : platform::Clock::today();
}

void MDVAddBloodPressureVC::textFieldDidBeginEditing(platform::TextField* f) {
    m_currentTextField = f;
    // Passes no field here, unlike the date row's end of editing, which also passes the time
    // field.
    if (rowOf(f) == TimeRow)
        ReadingMoment::limitTimeToDay(m_timePicker, nullptr, chosenDay());
    doAddToolbar(f);
}

bool MDVAddBloodPressureVC::textFieldShouldReturn(platform::TextField* f) {
    f->resignFirstResponder();
    return true;
}

void MDVAddBloodPressureVC::doAddToolbar(platform::TextField* f) {
    // The toolbar is built once per field; later edits reuse it.
    if (f->inputAccessoryView())
        return;
    auto* toolbar = new platform::Toolbar;
    toolbar->resize(platform::Screen::bounds().width(), 35);
    const auto caption = [toolbar](const QString& text) {
        toolbar->addItem(text, nullptr)->setStyleSheet(
            QStringLiteral("QPushButton{border:none;color:gray;font-size:16px;padding:0 8px;}"));
    };
    // Captions have no action and sit over the wheels they name; the flexible spaces around each
    // set its position, so the pressure row's three spaces between its two captions push them
    // apart over the left and right wheels.
    switch (rowOf(f)) {
    case PressureRow:
        toolbar->addFlexibleSpace();
        caption(QStringLiteral("收缩压"));
        toolbar->addFlexibleSpace();
        toolbar->addFlexibleSpace();
        toolbar->addFlexibleSpace();
        caption(QStringLiteral("舒张压"));
        toolbar->addFlexibleSpace();
        break;
    case HeartRateRow:
        toolbar->addFlexibleSpace();
        toolbar->addFlexibleSpace();
        caption(QStringLiteral("心率"));
        toolbar->addFlexibleSpace();
        toolbar->addFlexibleSpace();
        break;
    case TimeRow:
        toolbar->addFlexibleSpace();
        toolbar->addFlexibleSpace();
        caption(QStringLiteral("时"));
        toolbar->addFlexibleSpace();
        caption(QStringLiteral("分"));
        toolbar->addFlexibleSpace();
        toolbar->addFlexibleSpace();
        break;
    default:
        toolbar->addFlexibleSpace();
        break;
    }
    // Done goes through dismissKeyBoard, which resigns the field that last began editing.
    toolbar->addItem(QStringLiteral("完成"), [this] { dismissKeyBoard(); })->setObjectName(QStringLiteral("doneItem"));
    f->setInputAccessoryView(toolbar);
}

void MDVAddBloodPressureVC::dismissKeyBoard() {
    if (m_currentTextField)
        m_currentTextField->resignFirstResponder();
}

void MDVAddBloodPressureVC::textFieldDidEndEditing(platform::TextField* f) {
    // Each case copies its picker's value into the field; a picker not made yet leaves the text
    // untouched.
    switch (rowOf(f)) {
    case DateRow:
        if (m_datePicker)
            f->setText(m_datePicker->date().toString(kDateFormat));
        // After the day changes, the time picker and the time field are passed to
        // ReadingMoment::limitTimeToDay with the new day.
        ReadingMoment::limitTimeToDay(m_timePicker, field(TimeRow), chosenDay());
        break;
    case TimeRow:
        if (m_timePicker)
            f->setText(m_timePicker->date().toString(kTimeFormat));
        break;
    case PressureRow:
        if (m_systolicPicker && m_diastolicPicker) {
            // value() gives an empty string for an out-of-range row, and toInt then gives 0, so
            // m_systolicStr becomes "0" rather than empty.
            const QString systolic = m_bpArray.value(m_systolicPicker->selectedRow());
            const QString diastolic = m_bpArray.value(m_diastolicPicker->selectedRow());
            m_systolicStr = QString::number(systolic.toInt());
            m_diastolicStr = QString::number(diastolic.toInt());
            // Shown as, for example, "120/80"; MDVAddResultVC splits this text on '/' to fill its
            // two pressure labels.
            f->setText(systolic + QLatin1Char('/') + diastolic);
        }
        break;
    case HeartRateRow:
        if (m_hrPicker)
            f->setText(m_hrArray.value(m_hrPicker->selectedRow()));
        break;
    default:
        break;
    }
}

// Builds the upload body: one reading inside a BPs array, plus patientId. acquisitionTime joins
// the date text, a 'T' and the time text. The heart rate goes through toInt, so non-numeric text
// is sent as "0".
QString MDVAddBloodPressureVC::readingJson(const QString& patientId) const {
    const QJsonObject reading{
        {"acquisitionTime", field(DateRow)->text() + QLatin1Char('T') + field(TimeRow)->text()},
        {"systolic", m_systolicStr},
        {"diastolic", m_diastolicStr},
        {"heartRate", QString::number(field(HeartRateRow)->text().toInt())},
        {"status", QString()},
        {"riskScore", QString()},
        {"imei", QString()},
    };
    const QJsonObject body{{"BPs", QJsonArray{reading}}, {"patientId", patientId}};
    // Pretty-printed with every blank removed; the line breaks stay.
    return QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Indented)).remove(QLatin1Char(' '));
}

void MDVAddBloodPressureVC::sureButtonAction() {
    // Checked in row order, so the tip names the first empty row; the date and time rows share one
    // message.
    const struct {
        int row;
        const char* message;
    } required[] = {{DateRow, "记录时间不能为空"},
                    {TimeRow, "记录时间不能为空"},
                    {PressureRow, "血压值不能为空"},
                    {HeartRateRow, "心率不能为空"}};
    for (const auto& check : required) {
        if (!YMUtil::validateTextField(field(check.row))) {
            YMUIUtil::getInstance().showTipViewAutoDis(QString::fromUtf8(check.message));
            return;
        }
    }
    // readingJson gets the patient id from SideMenuBar::sendForPatient, and the body is logged
    // masked by SecretMask before it is returned.
    SideMenuBar::sendForPatient(
        m_patient, uploadAction(), QStringLiteral("BPs"),
        [this](const QString& patientId) {
            const QString json = readingJson(patientId);
            qCDebug(lcPersonal).noquote() << "blood pressure reading" << SecretMask::mask(json);
            return json;
        },
        this);
}

void MDVAddBloodPressureVC::NetDoOverSuccess(QVariant reply, const NetRequest&) {
    qCDebug(lcPersonal).noquote() << "blood pressure upload answered" << SecretMask::replyLogText(reply);
    // A reply that is not a success shows a tip and stays on the form.
    if (!YMNetDataUtil::isSuccess(reply)) {
        YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("上传测量记录失败"));
        return;
    }
    auto* result = new MDVAddResultVC(m_patient);
    // The result screen takes the form's geometry before it is pushed.
    result->view()->setGeometry(view()->geometry());
    // Passes the shown texts, for example "120/80" and "70", and then the reply map's level as
    // text, which MDVAddResultVC turns into its picture.
    result->setBpStr(field(PressureRow)->text());
    result->setHrStr(field(HeartRateRow)->text());
    result->setBGStr(QString());
    result->setStatusStr(YMNetDataUtil::textValue(reply.toMap().value(QStringLiteral("level"))));
    // Held as a QPointer, so resultVC() becomes null once the pushed screen is destroyed.
    m_resultVC = result;
    if (platform::NavigationController* nav = navigationController())
        nav->pushViewController(result, true);
}

void MDVAddBloodPressureVC::NetDoOverFaild(const QVariantMap&, const NetRequest&) {
    YMUIUtil::getInstance().showNetworkFailure();
}

void MDVAddBloodPressureVC::backButtonAction() {
    if (platform::NavigationController* nav = navigationController())
        nav->popViewControllerAnimated(true);
}
