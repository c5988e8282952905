/*
 * Shows one medication plan as a scrolling page of fixed-position rows, with delete and edit
 * buttons in the bar. viewDidLoad installs the buttons and then calls setupView, which builds
 * every label and separator inside a new scroll view from m_currentModel. addRow, addRemindInfo
 * and showFullLine each place widgets at a y the caller passes, so setupView keeps the vertical
 * layout as a running sum. Delete goes through the confirmation and PlanDeleteRequest and pops
 * back on success. Edit pushes AddDrugDetailVC with this controller as its delegate, and
 * modelValue replaces the model and rebuilds the page.
 */
#include "medication/plans/MedicationsDetailVC.h"

#include "core/Tool.h"
#include "core/YMUIUtil.h"
#include "medication/plans/AddDrugDetailVC.h"
#include "medication/plans/PlanDeleteRequest.h"
#include "medication/plans/PlanScreens.h"
#include "medication/plans/PlanViews.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/Screen.h"
#include "platform/widgets/ScrollView.h"

#include <QLabel>
#include <QTime>

namespace {
// The hex colour that every label on this page is drawn in.
const QString kText = QStringLiteral("0x656d78");
// Shown for an empty manufacturer or amount bought, and in the intake row when no intake line is
// drawn.
const QString kUnknown = QStringLiteral("未知");

int screenWidth() {
    return platform::Screen::bounds().width();
}

QString orUnknown(const QString& value) {
    return value.isEmpty() ? kUnknown : value;
}
} // namespace

MedicationsDetailVC::MedicationsDetailVC(const Patient& patient, const UseDrugModel& model, QObject* parent)
    : CDBaseVC(parent), m_patient(patient), m_currentModel(model) {
    setObjectName(QStringLiteral("MedicationsDetailVC"));
    setNavTitle(QStringLiteral("我的药物"));
    setTitle(QStringLiteral("我的药物"));
}

platform::ScrollView* MedicationsDetailVC::mainScrollView() const {
    return m_mainScrollView;
}

void MedicationsDetailVC::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    auto* buttons = new QWidget;
    // There are two 22-wide buttons with a 15 gap between them, so the holder is 59 wide and the
    // edit button starts at x 37.
    buttons->resize(22 * 2 + 15, 22);
    platform::Button* del = planscreens::barButton(QStringLiteral("deletePlanButton"), QStringLiteral("nav_del"));
    platform::Button* edit = planscreens::barButton(QStringLiteral("editPlanButton"), QStringLiteral("nav_write"));
    del->setParent(buttons);
    edit->setParent(buttons);
    del->move(0, 0);
    edit->move(22 + 15, 0);
    connect(del, &platform::Button::clicked, this, &MedicationsDetailVC::navigationDelete);
    connect(edit, &platform::Button::clicked, this, &MedicationsDetailVC::navigationAdd);
    navigationItem()->setRightBarItem(buttons);
    // The page is built only after the bar items, and only once the view exists; modelValue relies
    // on that same order.
    setupView();
}

void MedicationsDetailVC::setupView() {
    const int w = screenWidth();
    // Every row is parented to this scroll view's contentView, so deleting the scroll view removes
    // the whole page at once.
    m_mainScrollView = new platform::ScrollView(view());
    m_mainScrollView->setObjectName(QStringLiteral("mainScrollView"));
    m_mainScrollView->setGeometry(platform::Screen::bounds());
    m_mainScrollView->setAlwaysBounceVertical(true);
    QWidget* content = m_mainScrollView->contentView();

    auto* picture = new platform::ImageView(platform::Image::named(QStringLiteral("pic_medi_kong")), content);
    picture->setObjectName(QStringLiteral("viewImage"));
    // The picture is centred: on a 375-wide screen x is (375 - 165) / 2 = 105. It starts with the
    // bundled picture and is then pointed at the plan's image address.
    picture->setGeometry((w - 165) / 2, 26, 165, 100);
    picture->setImageURL(m_currentModel.drugUrlM);

    QLabel* hint = planviews::makeHint(content);
    hint->setGeometry(w / 2 + 30, 151, 50, 20);
    hint->setText(planviews::originHint(m_currentModel));
    // The hint is hidden when originHint gives empty text, that is when fromTypeM is neither "2"
    // nor "3".
    hint->setVisible(!hint->text().isEmpty());

    QLabel* name = planviews::makeLabel(content, QStringLiteral("name"), 15, kText);
    name->setGeometry(30, 171, w - 60, 20);
    name->setAlignment(Qt::AlignCenter);
    name->setText(m_currentModel.drugNameM);

    // Rows are 40 high from y 206: the manufacturer row covers 206–246 and the spec row 246–286.
    // Each addRow draws its own bottom line, so only the top line is drawn here.
    showFullLine(206);
    addRow(QStringLiteral("生厂商"), orUnknown(m_currentModel.productPlaceM), 206, QStringLiteral("compName"));
    addRow(QStringLiteral("药品规格"), m_currentModel.specM, 246, QStringLiteral("guiGe"));

    const int intakeTop = 286;
    // toInt gives 0 for an empty or non-numeric value, so a missing timesPerDay draws no intake
    // lines. The loop is also capped at kMaxIntakes (5).
    const int count = m_currentModel.timesPerDayM.toInt();
    int linesHeight = 0;
    // Each call returns the height it used, and the sum places the next line directly below. An
    // intake with an empty time returns 0 and leaves no gap.
    for (int k = 0; k < count && k < UseDrugModel::kMaxIntakes; ++k)
        linesHeight += addRemindInfo(m_currentModel.remindTime(k), m_currentModel.pillsPerTime(k),
                                     intakeTop + linesHeight);
    // The section is at least one row high. With timesPerDay "3" and all three times set it is 3 ×
    // 20 = 60; with "1" it is 40; with no lines it is 0, raised to 40.
    const int intakeHeight = std::max(linesHeight, kRowHeight);
    QLabel* caption = planviews::makeLabel(content, QStringLiteral("intakeCaption"), 14, kText);
    caption->setGeometry(15, intakeTop, 80, kRowHeight);
    caption->setText(QStringLiteral("服药信息"));
    // When no intake line was drawn, "未知" fills the value column so the row is not blank.
    if (linesHeight == 0) {
        QLabel* none = planviews::makeLabel(content, QStringLiteral("xinXi"), 14, kText);
        none->setGeometry(w - 200, intakeTop, 185, kRowHeight);
        none->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        none->setText(kUnknown);
    }
    showFullLine(intakeTop + intakeHeight);

    // The amount row follows the intake section. With a 60-high section it starts at 346, and the
    // content height becomes 386.
    const int amountTop = intakeTop + intakeHeight;
    addRow(QStringLiteral("购买量(单位)"), orUnknown(m_currentModel.buyNumM), amountTop, QStringLiteral("yuLiang"));
    m_mainScrollView->setContentSize(QSize(w, amountTop + kRowHeight));
    m_mainScrollView->show();
}

// The caption sits at x 15 and 80 wide. The value is right-aligned in a 185-wide column ending 15
// from the right edge. A separator is drawn at y + 40 under the row.
void MedicationsDetailVC::addRow(const QString& caption, const QString& value, int y, const QString& objectName) {
    QWidget* content = m_mainScrollView->contentView();
    QLabel* title = planviews::makeLabel(content, objectName + QStringLiteral("Caption"), 14, kText);
    title->setGeometry(15, y, 80, kRowHeight);
    title->setText(caption);
    QLabel* label = planviews::makeLabel(content, objectName, 14, kText);
    label->setGeometry(screenWidth() - 200, y, 185, kRowHeight);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setText(value);
    showFullLine(y + kRowHeight);
}

int MedicationsDetailVC::addRemindInfo(const QString& time, const QString& dose, int y) {
    if (time.isEmpty())
        return 0;
    // A single daily intake fills a whole 40-high row; with more intakes each line is 20 high, so
    // n lines fit in n × 20.
    const int h = m_currentModel.timesPerDayM.toInt() == 1 ? kRowHeight : kRowHeight / 2;
    // Times are expected as "HH:mm:ss" and shown as "HH:mm", so "08:30:00" with dose "2" reads
    // "08:30 / 2单位". Text that does not parse is shown as it stands.
    const QTime read = QTime::fromString(time, QStringLiteral("HH:mm:ss"));
    QLabel* line = planviews::makeLabel(m_mainScrollView->contentView(), QStringLiteral("intakeLine"), 14, kText);
    line->setGeometry(screenWidth() - 200, y, 185, h);
    line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->setText(QStringLiteral("%1 / %2单位").arg(read.isValid() ? read.toString(QStringLiteral("HH:mm")) : time, dose));
    return h;
}

void MedicationsDetailVC::showFullLine(int y) {
    // The separator is 1 high and full width. autoFillBackground is needed for the palette's
    // Window colour to paint it at all.
    auto* line = new QWidget(m_mainScrollView->contentView());
    line->setObjectName(QStringLiteral("separator"));
    line->setGeometry(0, y, screenWidth(), 1);
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, Tool::colorWithHexString(QStringLiteral("0xE4E4E4")));
    line->setPalette(pal);
}

void MedicationsDetailVC::navigationDelete() {
    // The delete is sent only after the user confirms. Both askToDelete and PlanDeleteRequest skip
    // their callbacks once this controller is destroyed, so `this` is not used after it is gone.
    planscreens::askToDelete(this, [this] {
        PlanDeleteRequest::send(this, m_currentModel.idM, [this](PlanDeleteRequest::Outcome outcome) {
            // Only Deleted pops back. NoData and Failed both show the same failure tip.
            if (outcome == PlanDeleteRequest::Outcome::Deleted)
                navigationBack();
            else
                YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("删除失败"));
        });
    });
}

void MedicationsDetailVC::navigationAdd() {
    // The editor receives a pointer to m_currentModel and this controller as its delegate, and
    // saved changes come back through modelValue. Without a navigation controller the editor is
    // never shown and is released with deleteLater.
    auto* editor = new AddDrugDetailVC(m_patient, &m_currentModel, false);
    editor->setDelegate(this);
    if (platform::NavigationController* nav = navigationController())
        nav->pushViewController(editor, true);
    else
        editor->deleteLater();
}

// If the view has not loaded yet, storing the model is enough, because viewDidLoad builds from it
// later. Otherwise the old scroll view is hidden now, deleted once control returns to the event
// loop, and a fresh page is built from the new model.
void MedicationsDetailVC::modelValue(const UseDrugModel& model) {
    m_currentModel = model;
    if (!isViewLoaded())
        return;
    if (m_mainScrollView) {
        m_mainScrollView->hide();
        m_mainScrollView->deleteLater();
    }
    setupView();
}
