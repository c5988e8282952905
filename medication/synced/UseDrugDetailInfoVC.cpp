/*
 * Runs the form for adding a drug plan or editing an existing one, and sends it to the server.
 * selectUseDrug stores the starting plan before the view loads, because viewDidLoad reads it when
 * building the drug rows. isEditMode chooses read-only labels or entry fields for the drug, and
 * whether there is a delete button. viewWillAppear fills the count and intake rows from the plan,
 * then layoutForm stacks the drug rows, count row, visible intake rows, reminder block and confirm
 * button. Confirm checks the fields and sends the plan as JSON; a successful answer pops back and
 * posts the update notification.
 */
#include "medication/synced/UseDrugDetailInfoVC.h"

#include "core/YMNetDataUtil.h"
#include "core/YMNoCopyTextField.h"
#include "core/YMUIUtil.h"
#include "core/sidemenu/SideMenuBar.h"
#include "medication/MedicationScreens.h"
#include "medication/catalogue/NumOfTimesDetailCell.h"
#include "medication/plans/PlanForm.h"
#include "medication/plans/PlanScreens.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/widgets/PickerView.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Switch.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QTime>

#include <algorithm>

namespace {

// Height of each text row, the count row and every intake row; layoutForm adds it once per placed
// row.
constexpr int kRowHeight = 60;
// Leaves room for the 64-pixel picture placed 10 pixels from the top, with 10 pixels below it.
constexpr int kPictureRowHeight = 84;
// Index k holds the name for k + 1 intakes a day, and intakeCount reads the count back from this
// position.
const QStringList kTimeNames{QStringLiteral("一日一次"), QStringLiteral("一日二次"), QStringLiteral("一日三次")};
const QString kNoIntakes = QStringLiteral("一日零次");

// Makes a row the full form width, with an optional 120-pixel caption at the left and a separator
// on the row's last pixel line.
QWidget* addRow(QWidget* form, const QString& caption, int height) {
    auto* row = new QWidget(form);
    row->resize(planform::width(), height);
    if (!caption.isEmpty())
        planform::addCaption(row, caption, 0, 120, height);
    planform::addSeparator(row, height - 1);
    return row;
}

// Right-aligned text filling the row from x 120 to 15 pixels short of the right edge.
QLabel* addDetail(QWidget* row, const QString& text) {
    auto* label = new QLabel(text, row);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(120, 0, planform::width() - 135, row->height());
    return label;
}

// A centred field 30 points wide at x, for the numbers of the form.
platform::TextField* addNumberField(QWidget* row, const QString& name, int x) {
    auto* field = new platform::TextField(row);
    field->setObjectName(name);
    field->setAlignment(Qt::AlignCenter);
    field->setPlaceholderText(QStringLiteral("0"));
    // Digits-only is only a hint to the input method; the text is still parsed with toInt, which
    // reads anything non-numeric as 0.
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    field->setGeometry(x, 10, 30, 40);
    return field;
}

QLabel* addWord(QWidget* row, const QString& text, int x) {
    auto* label = new QLabel(text, row);
    label->setGeometry(x, 0, 20, row->height());
    return label;
}

// The server's dates: "yyyy-M-d HH:mm:ss" with the blank turned into "T".
QString serverDate(const QString& date) {
    // Works on a copy, because replace changes the string in place and the argument is const.
    return QString(date).replace(QLatin1Char(' '), QLatin1Char('T'));
}

QString nowForServer() {
    // Month and day stay unpadded under the M and d formats.
    return serverDate(platform::Clock::now().toString(QStringLiteral("yyyy-M-d HH:mm:ss")));
}

} // namespace

// NetDoOverSuccess tells a delete reply from a save reply by this action's prefix on the request
// path.
const QString UseDrugDetailInfoVC::kSaveAction = QStringLiteral("action=saveOrUpdatePatientDrug");
const QString UseDrugDetailInfoVC::kDeleteAction = QStringLiteral("action=deletePatientDrug");

UseDrugDetailInfoVC::UseDrugDetailInfoVC(const Patient& patient, QObject* parent)
    : CDBaseVC(parent),
      m_patient(patient), m_numArray{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")} {
    setObjectName(QStringLiteral("UseDrugDetailInfoVC"));
    setNavTitle(QStringLiteral("添加药品"));
    setTitle(QStringLiteral("添加药品"));
}

UseDrugDetailInfoVC::~UseDrugDetailInfoVC() {
    // The picker has no parent widget, so it is deleted by hand here; if it is already gone, the
    // QPointer yields nullptr and the delete does nothing.
    delete m_numPicker.data(); // shown on the window while the count is edited, not in this view
}

void UseDrugDetailInfoVC::selectUseDrug(const UseDrugModel& plan, bool isAdd) {
    m_currentModel = plan;
    m_currentBool = isAdd;
    const int count = plan.timesPerDayM.toInt();
    // Counts outside 1 to 3, including text that is not a number, fall to kNoIntakes, which
    // intakeCount reads as 0, so no intake row shows.
    m_timeNameStr = count >= 1 && count <= 3 ? kTimeNames.at(count - 1) : kNoIntakes;
}

// Returns the label text for any time whose hour part parses as 0 to 23, and an empty string
// otherwise, such as for an empty time.
QString UseDrugDetailInfoVC::morOrAfter(const QString& time) {
    bool ok = false;
    const int hour = time.section(QLatin1Char(':'), 0, 0).toInt(&ok);
    return ok && hour >= 0 && hour <= 23 ? QStringLiteral("时间") : QString();
}

platform::PickerView* UseDrugDetailInfoVC::numPicker() const {
    return m_numPicker;
}

int UseDrugDetailInfoVC::intakeCount() const {
    // "一日二次" sits at index 1, giving 2; kNoIntakes is not in the list, so indexOf gives -1 and the
    // count is 0.
    return int(kTimeNames.indexOf(m_timeNameStr)) + 1;
}

NumOfTimesDetailCell* UseDrugDetailInfoVC::intakeRow(int k) const {
    // Returns nullptr for an out-of-range k or a slot whose row is gone.
    return k >= 0 && k < int(m_rows.size()) ? m_rows.at(k).data() : nullptr;
}

void UseDrugDetailInfoVC::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    // Clears the flag stored by selectUseDrug; countChosen asks before changing the count only
    // while the flag is true.
    m_currentBool = false;
    const QRect screen = platform::Screen::bounds();
    m_scrollView = new platform::ScrollView(view());
    m_scrollView->setObjectName(QStringLiteral("formScrollView"));
    // Leaves 67 pixels of the screen's height outside the scroll view.
    m_scrollView->setGeometry(0, 0, screen.width(), screen.height() - 67);
    m_scrollView->setAlwaysBounceVertical(true);
    QWidget* content = m_scrollView->contentView();

    m_form = new QWidget(content);
    m_form->setObjectName(QStringLiteral("formTable"));
    // The drug section is built first because its rows go into m_drugRows, which layoutForm stacks
    // above the count row.
    buildDrugSection(m_form);
    buildIntakeSection(m_form);

    m_remindBlock = new QWidget(content);
    m_remindBlock->resize(screen.width(), 60);
    planform::addSeparator(m_remindBlock, 0);
    planform::addCaption(m_remindBlock, QStringLiteral("服药提醒"), 0, 120, 60);
    planform::addSeparator(m_remindBlock, 59);
    // On at start; its state is neither kept nor sent.
    auto* remind = new platform::Switch(m_remindBlock);
    remind->setObjectName(QStringLiteral("remindSwitch"));
    remind->setGeometry(screen.width() - 72 - 15, 15, 72, 30);
    remind->setOn(true);

    // Placed at y 0 for now; layoutForm sets its real frame.
    m_sureButton = planform::addRoundButton(content, QStringLiteral("sureButton"), QStringLiteral("确定"), 0);
    m_sureButton->setCornerRadius(22);
    connect(m_sureButton, &platform::Button::clicked, this, &UseDrugDetailInfoVC::sureButtonAction);

    // Only edit mode gets the delete button, which sends the current plan's id.
    if (isEditMode()) {
        platform::Button* remove = planscreens::barButton(QStringLiteral("deletePlanButton"), QStringLiteral("nav_del"));
        connect(remove, &platform::Button::clicked, this, &UseDrugDetailInfoVC::clickRight);
        navigationItem()->setRightBarItem(remove);
    }
}

platform::TextField* UseDrugDetailInfoVC::addEntry(QWidget* form, const QString& caption, const QString& name,
                                                   const QString& placeholder) {
    // Adds the row to m_drugRows so layoutForm positions it; the field takes the row height minus
    // the separator line.
    QWidget* row = addRow(form, caption, kRowHeight);
    m_drugRows.append(row);
    platform::TextField* field = planform::addField(row, name, placeholder, 0, kRowHeight - 1);
    field->setDelegate(this);
    return field;
}

void UseDrugDetailInfoVC::buildDrugSection(QWidget* form) {
    // With no stored plan, an empty UseDrugModel is read, so the labels stay blank and no image
    // URL is set.
    const UseDrugModel plan = m_currentModel.value_or(UseDrugModel());
    const bool edit = isEditMode();
    if (edit) {
        QWidget* name = addRow(form, QStringLiteral("药品名称"), kRowHeight);
        addDetail(name, plan.drugNameM)->setObjectName(QStringLiteral("drugNameLabel"));
        m_drugRows.append(name);
    } else {
        m_nameField = addEntry(form, QStringLiteral("药品名称"), QStringLiteral("nameField"), QStringLiteral("请输入药品名称"));
    }

    QWidget* pictureRow = addRow(form, QStringLiteral("药品图片"), kPictureRowHeight);
    auto* picture = new platform::ImageView(platform::Image::named(QStringLiteral("pic_kong.png")), pictureRow);
    picture->setObjectName(QStringLiteral("drugPicture"));
    // The picture is right-aligned with a 15-pixel margin: its x is width − 79.
    picture->setGeometry(planform::width() - 15 - 64, 10, 64, 64);
    picture->setCornerRadius(5);
    if (edit)
        picture->setImageURL(plan.drugUrlM);
    m_drugRows.append(pictureRow);

    if (edit) {
        QWidget* spec = addRow(form, QStringLiteral("药品规格"), kRowHeight);
        addDetail(spec, plan.specM)->setObjectName(QStringLiteral("specLabel"));
        m_drugRows.append(spec);
        // The amount bought of a plan edits in a line of its own under the drug.
        QWidget* amount = addRow(form, QStringLiteral("购买量(单位)"), kRowHeight);
        // At x width − 45, the 30-pixel field ends 15 pixels from the right edge.
        m_amountField = addNumberField(amount, QStringLiteral("buyNumField"), planform::width() - 15 - 30);
        m_amountField->setDelegate(this);
        m_drugRows.append(amount);
    } else {
        m_specField = addEntry(form, QStringLiteral("药品规格"), QStringLiteral("specField"), QStringLiteral("请输入药品规格"));
        m_amountField = addEntry(form, QStringLiteral("购买量(单位)"), QStringLiteral("buyNumField"),
                                 QStringLiteral("请输入购买数量"));
        m_amountField->setInputMethodHints(Qt::ImhDigitsOnly);
        m_makerField = addEntry(form, QStringLiteral("生产厂家"), QStringLiteral("makerField"),
                                QStringLiteral("请输入生产厂家"));
    }
}

void UseDrugDetailInfoVC::buildIntakeSection(QWidget* form) {
    m_countRow = addRow(form, QStringLiteral("时间/剂量"), kRowHeight);
    // Counting from the right: a 15-pixel margin, 20 pixels for "次", then the 30-pixel field, with
    // "一天" taking 35 pixels before it.
    const int x = planform::width() - 15 - 20 - 30;
    addWord(m_countRow, QStringLiteral("一天"), x - 35)->resize(35, kRowHeight);
    m_countField = addNumberField(m_countRow, QStringLiteral("countField"), x);
    m_countField->setDelegate(this);
    addWord(m_countRow, QStringLiteral("次"), x + 30);
    // The picker has no parent and replaces the keyboard for the count field; the destructor
    // deletes it.
    m_numPicker = new platform::PickerView;
    m_numPicker->setObjectName(QStringLiteral("numPicker"));
    m_numPicker->setTitles(m_numArray);
    m_countField->setInputView(m_numPicker);

    // Builds one row per slot of m_rows; layoutForm later only moves, shows or hides these rows.
    for (size_t k = 0; k < m_rows.size(); ++k) {
        auto* row = new NumOfTimesDetailCell(QStringLiteral("DoseTableViewCell-Num"), form);
        row->createUI(planform::width());
        row->setObjectName(QStringLiteral("intake%1").arg(k));
        row->resize(planform::width(), kRowHeight);
        planform::addSeparator(row, kRowHeight - 1);
        row->timeLabel()->setDelegate(this);
        row->numLabel()->setDelegate(this);
        row->numLabel()->setPlaceholderText(QStringLiteral("0"));
        m_rows[k] = row;
    }
}

void UseDrugDetailInfoVC::viewWillAppear(bool animated) {
    CDBaseVC::viewWillAppear(animated);
    // In add mode the count starts at "0", and the field is left empty to show its placeholder; a
    // plan count that is not a number also gives "0".
    m_numPerDayStr = isEditMode() ? QString::number(m_currentModel->timesPerDayM.toInt()) : QStringLiteral("0");
    m_countField->setText(m_numPerDayStr == QLatin1String("0") ? QString() : m_numPerDayStr);
    // Values are filled before the layout runs, and layoutForm shows as many rows as intakeCount
    // gives from m_timeNameStr.
    reloadIntakes();
    layoutForm();
}

void UseDrugDetailInfoVC::reloadIntakes() {
    const UseDrugModel plan = m_currentModel.value_or(UseDrugModel());
    // The amount is copied from the plan only while the field is empty or zero, so a later
    // appearance or count change keeps what was typed.
    if (isEditMode() && m_amountField && (m_amountField->text().isEmpty() || m_amountField->text().toInt() == 0)) {
        const int bought = plan.buyNumM.toInt();
        m_amountField->setText(bought != 0 ? QString::number(bought) : QString());
    }
    for (size_t k = 0; k < m_rows.size(); ++k) {
        NumOfTimesDetailCell* row = m_rows.at(k);
        if (!row)
            continue;
        const QString time = plan.remindTime(int(k));
        row->timeLabel()->setText(time);
        row->morOrAfterLabel()->setText(morOrAfter(time));
        // Doses parse as doubles and then truncate, so "1.5" shows 1; a zero dose leaves the
        // field's earlier text or its "0" placeholder.
        const int dose = int(plan.pillsPerTime(int(k)).toDouble());
        if (dose != 0)
            row->numLabel()->setText(QString::number(dose));
    }
}

void UseDrugDetailInfoVC::layoutForm() {
    const int width = planform::width();
    int y = 0;
    // Drug rows stack with no gaps: in edit mode 60 + 84 + 60 + 60 brings y to 264, and in add
    // mode the extra maker row brings it to 324.
    for (const QPointer<QWidget>& row : std::as_const(m_drugRows)) {
        row->move(0, y);
        y += row->height();
    }
    y += 7; // between the drug and its intakes
    m_countRow->move(0, y);
    y += kRowHeight;
    // Only the first intakeCount rows take space: with two intakes, rows 0 and 1 are placed and
    // row 2 is hidden.
    const int shown = intakeCount();
    for (size_t k = 0; k < m_rows.size(); ++k) {
        m_rows.at(k)->setVisible(int(k) < shown);
        if (int(k) < shown) {
            m_rows.at(k)->move(0, y);
            y += kRowHeight;
        }
    }
    m_form->setGeometry(0, 5, width, y);
    // The form starts at y 5, and the reminder block follows 7 pixels below it; then come a
    // 20-pixel gap and the 45-pixel button.
    const int blockTop = 5 + y + 7;
    m_remindBlock->move(0, blockTop);
    m_sureButton->setGeometry(15, blockTop + 60 + 20, width - 30, 45);
    // The content is at least the screen height less 44; otherwise it ends 20 pixels below the
    // button.
    m_scrollView->setContentSize(QSize(width, std::max(blockTop + 60 + 20 + 45 + 20, platform::Screen::bounds().height() - 44)));
}

void UseDrugDetailInfoVC::textFieldDidBeginEditing(platform::TextField* field) {
    CDBaseVC::textFieldDidBeginEditing(field);
    // The wheel starts on the number shown, so leaving it unturned changes nothing.
    if (field == m_countField && m_numPicker) {
        const int shown = m_countField->text().toInt();
        // A blank or out-of-range field leaves the wheel where it was.
        if (shown >= 1 && shown <= int(m_numArray.size()))
            m_numPicker->selectRow(shown - 1);
    }
}

bool UseDrugDetailInfoVC::textFieldShouldChangeCharacters(platform::TextField*, int, int, const QString& replacement) {
    // Refuses only an edit that is exactly one space; inserted text that merely contains spaces
    // still passes.
    return replacement != QLatin1String(" ");
}

void UseDrugDetailInfoVC::textFieldDidEndEditing(platform::TextField* field) {
    if (field == m_countField && m_numPicker) {
        // The picker's row r becomes r + 1 intakes, so row 0 gives one intake.
        countChosen(m_numPicker->selectedRow() + 1);
        return;
    }
    for (const QPointer<NumOfTimesDetailCell>& row : m_rows) {
        // A time field shows the picker's time as "HH:mm", so 8:05 becomes "08:05", and the label
        // beside it is refreshed.
        if (row && field == row->timeLabel()) {
            const QString shown = row->timePicker()->time().toString(QStringLiteral("HH:mm"));
            field->setText(shown);
            row->morOrAfterLabel()->setText(morOrAfter(shown));
        }
    }
}

void UseDrugDetailInfoVC::countChosen(int count) {
    // Outside edit mode, or while the flag is false, the count applies at once without asking.
    if (!(isEditMode() && m_currentBool)) {
        applyCount(count);
        return;
    }
    // Choosing the count already shown asks nothing.
    if (count == m_countField->text().toInt())
        return;
    auto* alert = new platform::AlertView(QStringLiteral("提示"), QStringLiteral("确定要修改用药信息吗？"),
                                          QStringLiteral("取消"), {QStringLiteral("确定")});
    // The alert can answer after this screen is gone; the QPointer then makes the handler do
    // nothing, and only index 1 applies the count.
    QPointer<UseDrugDetailInfoVC> self(this);
    alert->onButton = [self, count](int index) {
        if (self && index == 1)
            self->applyCount(count);
    };
    alert->show();
}

void UseDrugDetailInfoVC::applyCount(int count) {
    // Only 1 to 3 are accepted; anything else leaves the form unchanged.
    if (count < 1 || count > int(kTimeNames.size()))
        return;
    m_numPerDayStr = QString::number(count);
    m_countField->setText(m_numPerDayStr);
    m_timeNameStr = kTimeNames.at(count - 1);
    // Refills before relayout, so newly shown rows already hold their values when they are placed.
    reloadIntakes();
    layoutForm();
}

QString UseDrugDetailInfoVC::firstFailedCheck() const {
    // Checks run in this order and the first failure's text is returned; in both modes the amount
    // must parse to a nonzero number.
    if (!m_amountField || m_amountField->text().toInt() == 0)
        return QStringLiteral("请输入有效的购买数量");
    if (!isEditMode()) {
        if (m_makerField->text().isEmpty())
            return QStringLiteral("请输入药品生长厂家");
        if (m_specField->text().isEmpty())
            return QStringLiteral("请输入药品规格");
        if (m_nameField->text().isEmpty())
            return QStringLiteral("请输入药品名称");
    }
    // Only the shown intakes need a nonzero dose; hidden rows are never checked.
    for (int k = 0; k < intakeCount(); ++k) {
        if (m_rows.at(k)->numLabel()->text().toInt() == 0)
            return QStringLiteral("请输入有效的服药数量");
    }
    return QString();
}

QJsonObject UseDrugDetailInfoVC::planObject() const {
    const bool edit = isEditMode();
    const UseDrugModel plan = m_currentModel.value_or(UseDrugModel());
    const QString now = nowForServer();
    // Numbers are sent as strings through toInt, so "5a" goes as "0". drugType is "1" for an
    // edited plan and "0" for a new one, which also sends an empty id.
    QJsonObject object{
        {QStringLiteral("buyNum"), QString::number(m_amountField->text().toInt())},
        {QStringLiteral("createDate"), edit ? serverDate(plan.createDateM) : now},
        {QStringLiteral("drugName"), edit ? plan.drugNameM : m_nameField->text()},
        {QStringLiteral("drugType"), edit ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("id"), edit ? plan.idM : QString()},
        {QStringLiteral("productPlace"), edit ? plan.productPlaceM : m_makerField->text()},
        {QStringLiteral("spec"), edit ? plan.specM : m_specField->text()},
        {QStringLiteral("updateDate"), now},
        {QStringLiteral("timesPerDay"), QString::number(m_countField->text().toInt())},
    };
    // Only the intakes shown are sent; the others travel as no time and no dose.
    for (int k = 0; k < UseDrugModel::kMaxIntakes; ++k) {
        const NumOfTimesDetailCell* row = k < intakeCount() ? m_rows.at(k).data() : nullptr;
        // With two intakes, keys 0 and 1 carry the rows' values, and any higher key gets "0" and
        // an empty time.
        object.insert(QStringLiteral("pillsPerTime%1").arg(k), QString::number(row ? row->numLabel()->text().toInt() : 0));
        object.insert(QStringLiteral("remindTime%1").arg(k), row ? row->timeLabel()->text() : QString());
    }
    return object;
}

void UseDrugDetailInfoVC::sureButtonAction() {
    dismissKeyBoard();
    const QString failed = firstFailedCheck();
    if (!failed.isEmpty()) {
        YMUIUtil::getInstance().showTipViewAutoDis(failed);
        return;
    }
    const QString patientId = SideMenuBar::patientIdOrAsk(m_patient);
    // An empty patient id sends nothing.
    if (patientId.isEmpty())
        return;
    const QJsonObject body{{QStringLiteral("patientId"), patientId},
                           {QStringLiteral("drugs"), QJsonArray{planObject()}}};
    // Sent as written, blanks and all: a drug name keeps its spaces.
    const QString drugs = QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Indented));
    // The whole JSON travels as one query value named "drugs", holding an object whose "drugs"
    // array has one plan.
    send(YMNetDataUtil::formateSysHeadWithAction(kSaveAction) +
         YMNetDataUtil::formateQuery({{QStringLiteral("drugs"), drugs}}));
}

void UseDrugDetailInfoVC::clickRight() {
    QPointer<UseDrugDetailInfoVC> self(this);
    // The request is built only after the user confirms; the QPointer covers the screen being gone
    // by then.
    planscreens::askToDelete(this, [self] {
        if (self)
            self->send(YMNetDataUtil::formateSysHeadWithAction(kDeleteAction) +
                       YMNetDataUtil::formateQuery({{QStringLiteral("id"), self->m_currentModel.value_or(UseDrugModel()).idM}}));
    });
}

void UseDrugDetailInfoVC::send(const QString& action) {
    YMNetLib::getInstance().connectWithActionWithParam(action, QVariant(), this, true);
}

void UseDrugDetailInfoVC::NetDoOverSuccess(QVariant reply, const NetRequest& request) {
    // A delete reply is recognised by its path starting with the delete action followed by "?",
    // which the save path never matches.
    answered(request.path.startsWith(kDeleteAction + QLatin1Char('?')), YMNetDataUtil::isSuccess(reply));
}

void UseDrugDetailInfoVC::NetDoOverFaild(const QVariantMap&, const NetRequest& request) {
    answered(request.path.startsWith(kDeleteAction + QLatin1Char('?')), false);
}

void UseDrugDetailInfoVC::answered(bool isDelete, bool succeeded) {
    QString text;
    // The tip text depends on which request answered and on the mode; only a success leaves the
    // screen.
    if (isDelete)
        text = succeeded ? QStringLiteral("删除用药信息成功") : QStringLiteral("删除用药信息失败");
    else if (isEditMode())
        text = succeeded ? QStringLiteral("修改信息成功") : QStringLiteral("修改信息失败");
    else
        text = succeeded ? QStringLiteral("新增用药信息成功") : QStringLiteral("新增用药信息失败");
    YMUIUtil::getInstance().showTipViewAutoDis(text);
    if (!succeeded)
        return;
    // Leaves first, then posts, so observers such as DrugSecondVC fetch the plans again.
    goBack();
    platform::NotificationCenter::defaultCenter().post(events::updateDrugInfo());
}

// Back to the third screen of the stack when it lies below this one, else to the screen before.
void UseDrugDetailInfoVC::goBack() {
    platform::NavigationController* nav = navigationController();
    if (!nav)
        return;
    const QList<platform::ViewController*> stack = nav->viewControllers();
    // Index 2 is the third screen: with this screen at index 4 the call pops two screens at once,
    // and at index 2 or lower only this one is popped.
    if (stack.indexOf(this) > 2)
        nav->popToViewController(stack.at(2), true);
    else
        nav->popViewControllerAnimated(true);
}
