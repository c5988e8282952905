/*
 * Collects one glucose reading through four table rows, whose text fields are edited with wheels,
 * then uploads it for the side menu's patient. viewDidLoad builds the lists and the four wheels in
 * Row order, and SideMenu::entryForm builds the table and the confirm button.
 * cellForRowAtIndexPath records each row's field. A field's text is set only when its editing
 * ends, copied from its wheel. Confirming checks the fields and sends JSON built from them; a
 * successful upload reply opens the result screen, and a failed one shows a tip.
 */
#include "measurements/sidemenu/AddBloodGlucoseVC.h"

#include "core/SecretMask.h"
#include "core/Tool.h"
#include "core/YMNetDataUtil.h"
#include "core/YMUIUtil.h"
#include "core/YMUtil.h"
#include "core/sidemenu/SideMenuBar.h"
#include "measurements/entry/ReadingMoment.h"
#include "measurements/sidemenu/AddBGResultVC.h"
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
#include "platform/widgets/PickerView.h"
#include "platform/widgets/TableView.h"
#include "platform/widgets/TableViewCell.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

namespace {
constexpr int kRowHeight = 53;
// Index 10 holds eleven tenths, since the list starts at one tenth.
constexpr int kFirstValueRow = 10; // 1.1 mmol/L
// The date is written without leading zeros, and chosenDay parses it back with this same format.
const QString kDateFormat = QStringLiteral("yyyy-M-d");
const QString kTimeFormat = QStringLiteral("HH:mm:ss");


// 0.1 to 19.9 in steps of 0.1, counted in tenths so no step drifts.
QStringList glucoseValues() {
    QStringList values;
    // This gives 199 entries; entry i is (i+1)/10.
    for (int tenths = 1; tenths < 200; ++tenths)
        values.append(QString::asprintf("%.1f", tenths / 10.0));
    return values;
}
} // namespace

AddBloodGlucoseVC::AddBloodGlucoseVC(const Patient& patient, QObject* parent)
    : platform::ViewController(parent), m_patient(patient) {
    setObjectName(QStringLiteral("AddBloodGlucoseVC"));
}

// The pointers are guarded, so a wheel already deleted elsewhere reads as null, and deleting null
// does nothing.
AddBloodGlucoseVC::~AddBloodGlucoseVC() {
    // The wheels show on the window while a field is edited, not inside this screen's view.
    for (const QPointer<QWidget>& input : m_inputViews)
        delete input.data();
}

void AddBloodGlucoseVC::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    m_leftTitleArray = {QStringLiteral("记录日期"), QStringLiteral("记录时间"), QStringLiteral("测量时段"),
                        QStringLiteral("血糖(mmol/L)")};
    m_timeArray = {QStringLiteral("早起"), QStringLiteral("餐前"), QStringLiteral("餐后"), QStringLiteral("睡前")};
    m_BGArray = glucoseValues();
    makeInputViews();

    // The callback wires the confirm button to sureButtonAction; the table and the button are kept
    // for the getters.
    const SideMenu::EntryForm form =
        SideMenu::entryForm(this, RowCount, kRowHeight, this, this, [this] { sureButtonAction(); });
    m_myInfoTable = form.table;
    m_sureButton = form.sureButton;
}

void AddBloodGlucoseVC::makeInputViews() {
    const QDateTime now = platform::Clock::now();
    auto* date = new platform::DatePicker(platform::DatePicker::Mode::Date, now);
    // Dates run from the start of 1900 up to now in the current time zone, so no future day can be
    // picked.
    date->setMinimumDate(QDateTime(QDate(1900, 1, 1), QTime(0, 0), now.timeZone()));
    date->setMaximumDate(now);
    auto* time = new platform::DatePicker(platform::DatePicker::Mode::Time, now);
    // The time wheel starts bounded to today, from midnight to now. The ReadingMoment calls made
    // while editing pass it the chosen day again.
    time->setMinimumDate(QDateTime(now.date(), QTime(0, 0), now.timeZone()));
    time->setMaximumDate(now);
    auto* period = new platform::PickerView;
    period->setTitles(m_timeArray);
    auto* value = new platform::PickerView;
    value->setTitles(m_BGArray);
    value->selectRow(kFirstValueRow);
    // This order must match Row, because every lookup indexes this array by row number.
    m_inputViews = {date, time, period, value};
}

void AddBloodGlucoseVC::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    SideMenuBar::apply(this, QStringLiteral("记录血糖"), [this] { backButtonAction(); });
}

int AddBloodGlucoseVC::numberOfRowsInSection(platform::TableView*, int) {
    return RowCount;
}

platform::TableViewCell* AddBloodGlucoseVC::cellForRowAtIndexPath(platform::TableView*,
                                                                 const platform::IndexPath& indexPath) {
    const int row = indexPath.row;
    auto* cell = new platform::TableViewCell(platform::TableViewCell::CellStyle::Default, QStringLiteral("MyInfoCell"));
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    cell->setAccessoryView(new platform::ImageView(platform::Image::named(QStringLiteral("myinfo_accessory_image"))));
    cell->textLabel()->setText(m_leftTitleArray.value(row));
    cell->textLabel()->setStyleSheet(QStringLiteral("color:#cacad1;background:transparent;"));

    // The field's text is the reading's only copy: a row is built once, as the table never scrolls.
    platform::TextField* field = SideMenu::entryField(cell->contentView(), row, kRowHeight, this, m_inputViews.at(row));
    // Recording the field lets rowOf, the row taps and the upload find it later.
    if (row >= 0 && row < RowCount)
        m_fields[row] = field;
    return cell;
}

void AddBloodGlucoseVC::didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) {
    // A tap anywhere on the row focuses that row's field.
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row >= 0 && indexPath.row < RowCount && m_fields.at(indexPath.row))
        m_fields.at(indexPath.row)->becomeFirstResponder();
}

// Returns -1 for a null field or for one not among the rows, so callers skip it.
int AddBloodGlucoseVC::rowOf(const platform::TextField* field) const {
    for (int row = 0; row < RowCount; ++row) {
        if (field && m_fields.at(row) == field)
            return row;
    }
    return -1;
}

void AddBloodGlucoseVC::addToolbar(platform::TextField* field, Row row) {
    // Each field gets its bar once, on its first edit; later edits reuse it.
    if (field->inputAccessoryView())
        return;
    auto* bar = new platform::Toolbar;
    bar->setObjectName(QStringLiteral("keyboardToolbar"));
    bar->resize(platform::Screen::bounds().width(), 35);
    // Grey titles over the wheels' columns; the blanks place them.
    const auto title = [bar](const QString& text) {
        bar->addItem(text, nullptr)->setStyleSheet(QStringLiteral("QPushButton{border:none;color:grey;font-size:16px;}"));
    };
    // The value wheel has one column and the time wheel has two, so their titles are centred with
    // pairs of flexible spaces. The date and period rows get no title.
    if (row == ValueRow) {
        bar->addFlexibleSpace();
        bar->addFlexibleSpace();
        title(QStringLiteral("        血糖"));
        bar->addFlexibleSpace();
        bar->addFlexibleSpace();
    } else if (row == TimeRow) {
        bar->addFlexibleSpace();
        bar->addFlexibleSpace();
        title(QStringLiteral("     时"));
        bar->addFlexibleSpace();
        title(QStringLiteral(" 分"));
        bar->addFlexibleSpace();
        bar->addFlexibleSpace();
    } else {
        bar->addFlexibleSpace();
    }
    // Done resigns whichever field is current, not necessarily the one this bar was made for.
    bar->addItem(QStringLiteral("完成"), [this] {
        if (m_currentTextField)
            m_currentTextField->resignFirstResponder();
    });
    field->setInputAccessoryView(bar);
}

void AddBloodGlucoseVC::textFieldDidBeginEditing(platform::TextField* field) {
    m_currentTextField = field;
    const int row = rowOf(field);
    if (row >= 0)
        addToolbar(field, Row(row));
    // Before the time wheel is used, it is passed the day in the date row, with no field to
    // update.
    if (row == TimeRow)
        ReadingMoment::limitTimeToDay(timePicker(), nullptr, chosenDay());
}

platform::DatePicker* AddBloodGlucoseVC::timePicker() const {
    return qobject_cast<platform::DatePicker*>(m_inputViews.at(TimeRow).data());
}

QDate AddBloodGlucoseVC::chosenDay() const {
    const platform::TextField* date = m_fields.at(DateRow);
    const QDate typed = date ? QDate::fromString(date->text(), kDateFormat) : QDate();
    // The date field holds what wheelText wrote in the same format, so it parses back. An empty
    // field falls back to today.
    return typed.isValid() ? typed : platform::Clock::today();
}

bool AddBloodGlucoseVC::textFieldShouldReturn(platform::TextField* field) {
    field->resignFirstResponder();
    return true;
}

QString AddBloodGlucoseVC::wheelText(int row) const {
    QWidget* input = row >= 0 && row < RowCount ? m_inputViews.at(row).data() : nullptr;
    if (auto* date = qobject_cast<platform::DatePicker*>(input))
        return date->date().toString(row == DateRow ? kDateFormat : kTimeFormat);
    if (auto* wheel = qobject_cast<platform::PickerView*>(input))
        return wheel->titles().value(wheel->selectedRow());
    return QString();
}

void AddBloodGlucoseVC::textFieldDidEndEditing(platform::TextField* field) {
    const int row = rowOf(field);
    if (row >= 0)
        field->setText(wheelText(row));
    // A newly chosen day is also handed to the time wheel, and this time to the time field as
    // well.
    if (row == DateRow)
        ReadingMoment::limitTimeToDay(timePicker(), m_fields.at(TimeRow), chosenDay());
}

QString AddBloodGlucoseVC::readingJson(const QString& patientId) const {
    // The period's position plus one is the stage, so 餐后 at index 2 sends stage 3.
    // sureButtonAction has already checked that the text is in the list, so the index here is not
    // -1.
    const int stage = int(m_timeArray.indexOf(m_fields.at(PeriodRow)->text())) + 1;
    const QJsonObject reading{
        {"acquisitionTime", QStringLiteral("%1T%2").arg(m_fields.at(DateRow)->text(), m_fields.at(TimeRow)->text())},
        {"bloodsugar", QString::asprintf("%.1f", m_fields.at(ValueRow)->text().toFloat())},
        {"stage", QString::number(stage)},
        {"imei", QString()}};
    const QJsonObject body{{"BGs", QJsonArray{reading}}, {"patientId", patientId}};
    // Every space is removed after indenting, including any inside values, which leaves only the
    // line breaks. The date and time formats contain no spaces.
    return QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Indented)).remove(QLatin1Char(' '));
}

void AddBloodGlucoseVC::sureButtonAction() {
    if (m_currentTextField)
        m_currentTextField->resignFirstResponder();
    YMUIUtil& ui = YMUIUtil::getInstance();
    if (!YMUtil::validateTextField(m_fields.at(DateRow)) || !YMUtil::validateTextField(m_fields.at(TimeRow)))
        return ui.showTipViewAutoDis(QStringLiteral("记录时间不能为空"));
    // A reading without its period would carry no stage the server knows.
    if (!m_fields.at(PeriodRow) || !m_timeArray.contains(m_fields.at(PeriodRow)->text()))
        return ui.showTipViewAutoDis(QStringLiteral("时段不能为空"));
    if (!YMUtil::validateTextField(m_fields.at(ValueRow)))
        return ui.showTipViewAutoDis(QStringLiteral("血糖值不能为空"));
    // The builder gets the patient id that sendForPatient resolves, and it logs the body only
    // through SecretMask.
    SideMenuBar::sendForPatient(
        m_patient, uploadAction(), QStringLiteral("BGs"),
        [this](const QString& patientId) {
            const QString json = readingJson(patientId);
            qCDebug(lcPersonal).noquote() << "glucose reading" << SecretMask::mask(json);
            return json;
        },
        this);
}

void AddBloodGlucoseVC::NetDoOverSuccess(QVariant reply, const NetRequest& request) {
    // Replies to other requests reaching this delegate are ignored; only an ACTION whose path
    // begins with the upload action counts.
    if (request.method != QLatin1String("ACTION") || !request.path.startsWith(uploadAction()))
        return;
    qCDebug(lcPersonal).noquote() << "glucose upload answered" << SecretMask::replyLogText(reply);
    if (!YMNetDataUtil::isSuccess(reply))
        return uploadFailed();
    showResult(reply);
}

void AddBloodGlucoseVC::showResult(const QVariant& reply) {
    auto* result = new AddBGResultVC(m_patient);
    m_resultVC = result;
    // The result screen's view takes this screen's geometry before it is pushed.
    result->view()->setGeometry(view()->geometry());
    result->setBGStr(m_fields.at(ValueRow)->text());
    result->setTimeStr(m_fields.at(PeriodRow)->text());
    // The reply's status is passed on as text; the result screen reads it back as an integer to
    // pick its picture.
    result->setLevelStr(YMNetDataUtil::textValue(reply.toMap().value(QStringLiteral("status"))));
    if (platform::NavigationController* nav = navigationController())
        nav->pushViewController(result, true);
}

void AddBloodGlucoseVC::NetDoOverFaild(const QVariantMap&, const NetRequest&) {
    uploadFailed();
}

void AddBloodGlucoseVC::uploadFailed() {
    YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("上传测量记录失败"));
}

void AddBloodGlucoseVC::backButtonAction() {
    // Pops a single screen, unlike the result screen, which pops to the root.
    if (platform::NavigationController* nav = navigationController())
        nav->popViewControllerAnimated(true);
}
