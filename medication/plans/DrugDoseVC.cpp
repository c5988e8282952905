/*
 * Builds one time-and-dose block per daily intake inside a scroll view, with 确定 below. The number
 * of blocks is the plan's timesPerDayM clamped to 0–kMaxBlocks. Each field carries a tag telling
 * time from dose and naming its intake. Time fields edit through one shared TimePicker set as
 * their input view, while dose fields use a decimal number check. Values are written into the
 * shared UseDrugModel as each field ends editing, so confirm only has to hand the record to the
 * delegate and go back.
 */
#include "medication/plans/DrugDoseVC.h"

#include "core/Tool.h"
#include "medication/plans/DrugModelDelegate.h"
#include "medication/plans/PlanForm.h"
#include "medication/plans/UseDrugModel.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/NavigationController.h"
#include "platform/TextField.h"
#include "platform/widgets/PickerView.h"
#include "platform/widgets/ScrollView.h"

#include <QEvent>
#include <QLabel>
#include <QTime>

namespace {
// The field tags: 2i for the time of intake i, 2i + 1 for its dose.
const char* const kTag = "planSlotTag";

// Accepts HH:mm:ss first, then HH:mm. Any other text gives an invalid time, which the caller
// treats as nothing to show.
QTime readTime(const QString& text) {
    QTime time = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
    if (!time.isValid())
        time = QTime::fromString(text, QStringLiteral("HH:mm"));
    return time;
}
} // namespace

DrugDoseVC::DrugDoseVC(std::shared_ptr<UseDrugModel> drugModel, QObject* parent)
    : CDBaseVC(parent), m_drugModel(std::move(drugModel)) {
    setObjectName(QStringLiteral("DrugDoseVC"));
    setNavTitle(QStringLiteral("服药剂量"));
    setTitle(QStringLiteral("服药剂量"));
}

DrugDoseVC::~DrugDoseVC() {
    delete m_timePicker.data(); // shown on the window, not in this screen's view
}

void DrugDoseVC::setDelegate(DrugModelDelegate* delegate) {
    m_delegate.reset(delegate);
}

platform::TimePicker* DrugDoseVC::timeDatePicker() const {
    return m_timePicker;
}

void DrugDoseVC::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    const int w = planform::width();
    auto* scroll = new platform::ScrollView(view());
    scroll->setObjectName(QStringLiteral("mainScrollView"));
    // The area below the bar, so every block and "确定" can be scrolled to.
    scroll->setGeometry(view()->rect());
    scroll->setAlwaysBounceVertical(true);
    m_scrollView = scroll;
    view()->installEventFilter(this);
    QWidget* content = scroll->contentView();
    // One picker serves every time field and starts at the current time. It keeps the last time it
    // held, so a field whose text does not parse opens on that previous value.
    m_timePicker = new platform::TimePicker(platform::Clock::now().time());

    // A non-numeric count reads as 0, which builds no blocks and leaves only the button; a count
    // of 6 builds 4.
    const int blocks = std::clamp(m_drugModel->timesPerDayM.toInt(), 0, kMaxBlocks);
    for (int i = 0; i < blocks; ++i) {
        // Each block is 99 tall: a 19-pixel header, then a 40-pixel time row and a 40-pixel dose
        // row, each followed by a separator. Block 2 starts at 198, with its time row at 217 and
        // its dose row at 257.
        const int y = i * kBlockHeight;
        auto* header = new QLabel(QStringLiteral("第%1次").arg(i + 1), content);
        QFont f = header->font();
        f.setPixelSize(12);
        header->setFont(f);
        QPalette pal = header->palette();
        pal.setColor(QPalette::WindowText, Tool::colorWithHexString(QStringLiteral("0x9B9B9B")));
        header->setPalette(pal);
        header->setGeometry(15, y, w - 15, 19);
        planform::addSeparator(content, y + 19);

        planform::addCaption(content, QStringLiteral("时间"), y + 19, 80, 40);
        platform::TextField* time =
            planform::addField(content, QStringLiteral("time%1").arg(i), QStringLiteral("输入时间"), y + 19, 40);
        time->setText(m_drugModel->remindTime(i));
        time->setProperty(kTag, 2 * i);
        time->setDelegate(this);
        planform::addSeparator(content, y + 59);

        planform::addCaption(content, QStringLiteral("剂量(单位)"), y + 59, 80, 40);
        platform::TextField* dose =
            planform::addField(content, QStringLiteral("dose%1").arg(i), QStringLiteral("输入剂量"), y + 59, 40);
        dose->setText(m_drugModel->pillsPerTime(i));
        planform::makeNumberField(dose, planform::Number::Decimal);
        dose->setProperty(kTag, 2 * i + 1);
        dose->setDelegate(this);
        planform::addSeparator(content, y + 99);
    }
    platform::Button* sure =
        planform::addRoundButton(content, QStringLiteral("sureButton"), QStringLiteral("确定"), blocks * kBlockHeight + 20);
    connect(sure, &platform::Button::clicked, this, &DrugDoseVC::confirm);
    // Leaves room for the blocks, the 20 above the button, 36 from the button's top and 20 below.
    // With 3 blocks, 297 + 76 = 373.
    scroll->setContentSize(QSize(w, blocks * kBlockHeight + 20 + 36 + 20));
    scroll->show();
}

bool DrugDoseVC::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view() && event->type() == QEvent::Resize && m_scrollView)
        m_scrollView->setGeometry(view()->rect());
    return CDBaseVC::eventFilter(watched, event);
}

void DrugDoseVC::textFieldDidBeginEditing(platform::TextField* field) {
    CDBaseVC::textFieldDidBeginEditing(field);
    const int tag = field->property(kTag).toInt();
    if (tag % 2 != 0 || !m_timePicker)
        return;
    // The picker starts on the field's time, so ending without turning it keeps that time.
    const QTime shown = readTime(field->text());
    if (shown.isValid())
        m_timePicker->setTime(shown);
    field->setInputView(m_timePicker);
}

bool DrugDoseVC::textFieldShouldChangeCharacters(platform::TextField* field, int start, int length,
                                                 const QString& replacement) {
    // Dose fields accept only changes that leave a decimal number; time fields refuse only a
    // single typed space.
    if (field && field->property(kTag).toInt() % 2 != 0)
        return planform::changeKeepsNumber(field, start, length, replacement, planform::Number::Decimal);
    return replacement != QLatin1String(" ");
}

void DrugDoseVC::textFieldDidEndEditing(platform::TextField* field) {
    const int tag = field->property(kTag).toInt();
    const int slot = tag / 2;
    // Ending a time field always writes the picker's time, even if the wheel was not turned. It is
    // shown in the field as HH:mm and stored as HH:mm:ss, e.g. 08:30 and 08:30:00.
    if (tag % 2 == 0) {
        if (!m_timePicker)
            return;
        const QTime time = m_timePicker->time();
        field->setInputView(nullptr);
        field->setText(time.toString(QStringLiteral("HH:mm")));
        m_drugModel->setRemindTime(slot, time.toString(QStringLiteral("HH:mm:ss")));
    } else {
        // The dose is stored as typed, without conversion.
        m_drugModel->setPillsPerTime(slot, field->text());
    }
}

void DrugDoseVC::confirm() {
    // The keyboard goes first, so a field still open ends editing and writes its value before the
    // delegate reads the record.
    dismissKeyBoard();
    // With no delegate left the screen still goes back, and the edits stay in the shared record.
    if (DrugModelDelegate* d = m_delegate.get())
        d->modelValue(*m_drugModel);
    if (platform::NavigationController* nav = navigationController())
        nav->popViewControllerAnimated(true);
}
