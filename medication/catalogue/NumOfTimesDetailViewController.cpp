/*
 * Runs the form for one drug's intakes. viewDidLoad makes one NumOfTimesDetailCell per intake,
 * plus the reminder switch and the confirm button, and viewWillAppear lays them out by the view's
 * current width. As delegate of every row's fields, the controller tracks the edited field and
 * fills a time field from its picker when editing ends. Confirming saves one DoseModel and returns
 * to the first screen. setTimeNameStr() must come before the view loads, since the row count is
 * fixed there.
 */
#include "medication/catalogue/NumOfTimesDetailViewController.h"

#include "core/KeyboardToolbar.h"
#include "core/Tool.h"
#include "core/YMNoCopyTextField.h"
#include "medication/catalogue/DoseTable.h"
#include "medication/catalogue/NumOfTimesDetailCell.h"
#include "medication/catalogue/NumOfTimesViewController.h"
#include "medication/library/MedicationDatabase.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/widgets/PickerView.h"
#include "platform/widgets/Switch.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QTime>

namespace {

// Used only to log the table's rows after a save.
Q_LOGGING_CATEGORY(lcDoseForm, "mdv.medication.dose")

constexpr int kRowHeight = 60;
// The gap above the first row; it is rounded to 8 wherever a pixel position is needed.
constexpr qreal kHeaderHeight = 7.5;

} // namespace

NumOfTimesDetailViewController::NumOfTimesDetailViewController(QObject* parent) : platform::ViewController(parent) {
    setObjectName(QStringLiteral("NumOfTimesDetailViewController"));
}

int NumOfTimesDetailViewController::intakeCount() const {
    // The chosen text's position plus one: "一日二次" sits at index 1 and gives 2, and an unknown text
    // gives -1 + 1 = 0.
    return int(NumOfTimesViewController::choices().indexOf(m_timeNameStr)) + 1;
}

NumOfTimesDetailCell* NumOfTimesDetailViewController::intakeRow(int index) const {
    // Null for an index outside the rows or for a row already destroyed.
    return index >= 0 && index < m_rows.size() ? m_rows.at(index).data() : nullptr;
}

void NumOfTimesDetailViewController::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    view()->setStyleSheet(QStringLiteral("background:#EDEEF3;"));
    const int width = view()->width();

    m_table = new QWidget(view());
    m_table->setObjectName(QStringLiteral("intakeTable"));
    for (int i = 0; i < intakeCount(); ++i) {
        auto* row = new NumOfTimesDetailCell(QStringLiteral("DoseTableViewCell-Normal"), m_table);
        row->setSelectionStyle(platform::TableViewCell::SelectionStyle::Gray);
        row->createUI(width);
        row->setObjectName(QStringLiteral("intake%1").arg(i));
        // Both fields report to this controller, which is how editing and the return key reach the
        // handlers below.
        row->timeLabel()->setDelegate(this);
        row->numLabel()->setDelegate(this);
        m_rows.append(row);
    }

    m_remindBlock = new QWidget(view());
    m_remindBlock->setStyleSheet(QStringLiteral("background:white;"));
    m_remindBlock->setAttribute(Qt::WA_StyledBackground);
    auto* caption = new QLabel(QStringLiteral("开启服药提醒"), m_remindBlock);
    caption->setGeometry(10, 20, 120, 20);
    caption->setStyleSheet(QStringLiteral("font-size:17.5px;"));
    m_tipSwitch = new platform::Switch(m_remindBlock);
    m_tipSwitch->setObjectName(QStringLiteral("tipSwitch"));
    m_tipSwitch->setGeometry(225, 15, 72, 30);
    // On by default, so isRemind is saved as "1" unless the user turns it off.
    m_tipSwitch->setOn(true);

    m_sureButton = new platform::Button(view());
    m_sureButton->setObjectName(QStringLiteral("sureButton"));
    m_sureButton->setTitle(QStringLiteral("确定"));
    m_sureButton->setTitleColor(Tool::colorWithHexString(QStringLiteral("#26699E")));
    m_sureButton->setTitleColor(Qt::white, platform::Button::Highlighted);
    m_sureButton->setBackgroundImage(Tool::imageWithColor(Tool::colorWithHexString(QStringLiteral("#F8F7F5"))));
    m_sureButton->setBackgroundImage(Tool::imageWithColor(Tool::colorWithHexString(QStringLiteral("#26699E"))),
                                     platform::Button::Highlighted);
    connect(m_sureButton, &platform::Button::clicked, this, &NumOfTimesDetailViewController::sureButtonAction);
}

void NumOfTimesDetailViewController::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    layoutForm();
}

void NumOfTimesDetailViewController::layoutForm() {
    const int width = view()->width();
    // For three rows: 7.5 + 180 + 5 = 192.5, so the table is 193 high and its rows start at 8, 68
    // and 128. The reminder block then sits at 205 and the button at 285.
    const qreal tableHeight = kHeaderHeight + kRowHeight * m_rows.size() + 5;
    m_table->setGeometry(15, 5, width - 30, qRound(tableHeight));
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows.at(i)->setGeometry(0, qRound(kHeaderHeight) + kRowHeight * i, width - 30, kRowHeight);
    const int blockTop = qRound(5 + tableHeight + 7.5);
    m_remindBlock->setGeometry(15, blockTop, width - 30, 60);
    m_sureButton->setGeometry(15, blockTop + 60 + 20, width - 30, 45);
}

void NumOfTimesDetailViewController::textFieldDidBeginEditing(platform::TextField* field) {
    m_currentTextField = field;
    // The toolbar's button ends editing through dismissKeyBoard(), as the return key does.
    KeyboardToolbar::attach(field, [this] { dismissKeyBoard(); });
}

bool NumOfTimesDetailViewController::textFieldShouldReturn(platform::TextField*) {
    dismissKeyBoard();
    return true;
}

void NumOfTimesDetailViewController::dismissKeyBoard() {
    if (m_currentTextField)
        m_currentTextField->resignFirstResponder();
}

void NumOfTimesDetailViewController::textFieldDidEndEditing(platform::TextField* field) {
    // Only a time field is rewritten; an amount field matches no row's time field and keeps what
    // was typed. The text comes from the picker, so leaving the field without turning the wheel
    // writes the time the row was built.
    for (const QPointer<NumOfTimesDetailCell>& row : std::as_const(m_rows)) {
        if (!row || field != row->timeLabel())
            continue;
        const QTime time = row->timePicker()->time();
        field->setText(time.toString(QStringLiteral("HH:mm")));
        row->morOrAfterLabel()->setText(NumOfTimesDetailCell::periodOfHour(time.hour()));
    }
}

void NumOfTimesDetailViewController::sureButtonAction() {
    dismissKeyBoard();
    QStringList times;
    QStringList amounts;
    for (const QPointer<NumOfTimesDetailCell>& row : std::as_const(m_rows)) {
        // A destroyed row still adds an empty entry, so each joined list keeps one position per
        // row.
        times.append(row ? row->timeLabel()->text() : QString());
        amounts.append(row ? row->numLabel()->text() : QString());
    }
    // For two rows with times "08:00" and unset and amounts "1" and "2", this gives count "2",
    // time "08:00;" and amounts "1;2".
    const DoseModel dose{m_drugName, QString::number(m_rows.size()), times.join(u';'), amounts.join(u';'),
                         m_tipSwitch && m_tipSwitch->isOn() ? QStringLiteral("1") : QStringLiteral("0")};
    {
        // The database and the table exist only inside this block, which ends before the
        // navigation below.
        MedicationDatabase database(Tool::databasePath());
        if (!database.isOpen())
            return; // the database has logged why; the form stays
        DoseTable table(database);
        table.save(dose);
        // Reads the whole table back and writes each row to the debug log.
        for (const DoseModel& kept : table.all())
            qCDebug(lcDoseForm).noquote() << kept.drugNameM << kept.numOfTimeM << kept.timeM << kept.drugNumM
                                          << kept.isRemindM;
    }
    // Goes back to the navigation stack's first screen; with no navigation controller the form
    // stays shown.
    if (platform::NavigationController* nav = navigationController())
        nav->popToRootViewControllerAnimated(true);
}

platform::Switch* NumOfTimesDetailViewController::tipSwitch() const {
    return m_tipSwitch;
}
