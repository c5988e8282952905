/*
 * Builds a page for adding reminders. Two choice buttons split the screen width in a 40-pixel
 * strip at the top, and a table below them shows three identical 84-pixel rows. The controller is
 * its own table data source and delegate, so the table calls back into the three row methods here.
 * viewDidLoad must run before the accessors return anything but null.
 */
#include "account/feedback/RelativesAndFriendsRemindVC.h"

#include "account/feedback/RelativesAndFriendsRemindCell.h"
#include "core/Tool.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Screen.h"
#include "platform/widgets/TableView.h"

namespace {
// Height of the choice strip. The table starts directly beneath it, at this y.
constexpr int kChoiceHeight = 40;
// The row count reported for every section, whatever the section.
constexpr int kSampleRows = 3;
constexpr int kRowHeight = 84;
} // namespace

RelativesAndFriendsRemindVC::RelativesAndFriendsRemindVC(QObject* parent) : CDBaseVC(parent) {
    setObjectName(QStringLiteral("RelativesAndFriendsRemindVC"));
}

void RelativesAndFriendsRemindVC::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    setNavTitle(QStringLiteral("添加提醒"));
    setTitle(QStringLiteral("添加提醒"));
    const int width = platform::Screen::bounds().width();
    // The width is halved with integer division. On a 375-wide screen each choice is 187 wide and
    // the second starts at x 187, so the last pixel column stays uncovered.
    m_currentBtn = makeChoice(QStringLiteral("测量提醒"), kMeasureTag, QRect(0, 0, width / 2, kChoiceHeight));
    // Only the first choice is marked selected. That gives it the blue title and the add_btn
    // background set up in makeChoice.
    m_currentBtn->setSelected(true);
    makeChoice(QStringLiteral("用药提醒"), kMedicationTag, QRect(width / 2, 0, width / 2, kChoiceHeight));
    initTableView();
}

platform::Button* RelativesAndFriendsRemindVC::makeChoice(const QString& title, int tag, const QRect& frame) {
    auto* button = new platform::Button(view());
    button->setObjectName(QStringLiteral("choice%1").arg(tag));
    button->setGeometry(frame);
    button->setTag(tag);
    button->setTitle(title);
    button->setTitleFontSize(13);
    button->setBackgroundImage(Tool::imageWithColor(Qt::transparent));
    // The chosen-state picture is loaded at the button's own size, so it fills the frame.
    const QPixmap chosen = platform::Image::named(QStringLiteral("add_btn"), frame.size());
    const QColor blue(0x2A, 0xC4, 0xFB);
    button->setTitleColor(QColor(0x65, 0x6D, 0x78));
    // Highlighted and Selected share one look. The normal state keeps the transparent background
    // and grey title set above.
    for (platform::Button::State state : {platform::Button::Highlighted, platform::Button::Selected}) {
        button->setBackgroundImage(chosen, state);
        button->setTitleColor(blue, state);
    }
    // What each choice is to do is not decided yet: a tap changes nothing.
    return button;
}

void RelativesAndFriendsRemindVC::initTableView() {
    const QSize size = platform::Screen::bounds().size();
    m_myTable = new platform::TableView(view());
    m_myTable->setObjectName(QStringLiteral("myTable"));
    // The table takes the height below the strip less a further 64. On a 667-high screen it is 667
    // - 40 - 64 = 563 tall.
    m_myTable->setGeometry(0, kChoiceHeight, size.width(), size.height() - kChoiceHeight - 64);
    m_myTable->setTableFooterView(new QWidget);
    // Registering this controller makes the table call numberOfRowsInSection,
    // heightForRowAtIndexPath and cellForRowAtIndexPath below.
    m_myTable->setDataSource(this);
    m_myTable->setDelegate(this);
}

int RelativesAndFriendsRemindVC::numberOfRowsInSection(platform::TableView*, int) {
    return kSampleRows;
}

qreal RelativesAndFriendsRemindVC::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) {
    return kRowHeight;
}

platform::TableViewCell* RelativesAndFriendsRemindVC::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                            const platform::IndexPath&) {
    // Every row uses the same reuse identifier and ignores the index path, so all three rows look
    // alike.
    auto* cell = qobject_cast<RelativesAndFriendsRemindCell*>(
        tableView->dequeueReusableCellWithIdentifier(QStringLiteral("MyInfoCell")));
    // Only a newly built cell is configured. A dequeued cell was already configured when it was
    // first built.
    if (!cell) {
        cell = new RelativesAndFriendsRemindCell(QStringLiteral("MyInfoCell"));
        cell->setAccessoryType(platform::TableViewCell::AccessoryType::None);
        cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
        cell->setUpView();
    }
    return cell;
}

platform::Button* RelativesAndFriendsRemindVC::currentBtn() const { return m_currentBtn; }
platform::TableView* RelativesAndFriendsRemindVC::myTable() const { return m_myTable; }
