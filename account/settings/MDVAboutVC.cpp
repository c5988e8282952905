/*
 * Lays out the about screen once on load: a centred header picture, a centred version line and a
 * one-row table. The screen is its own data source and delegate for that table. Tapping the row
 * pushes the function introduction screen.
 */
#include "account/settings/MDVAboutVC.h"

#include "account/settings/FunctionIntroductionVC.h"
#include "core/Tool.h"
#include "core/YMUtil.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/widgets/TableView.h"
#include "platform/widgets/TableViewCell.h"
#include "platform/Screen.h"

#include <QLabel>

MDVAboutVC::MDVAboutVC(QObject* parent) : CDBaseVC(parent) {
    setObjectName(QStringLiteral("MDVAboutVC"));
}

QString MDVAboutVC::versionText() {
    return QStringLiteral("%1 %2").arg(QStringLiteral("版本号"), YMUtil::getVersion());
}

void MDVAboutVC::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    setNavTitle(QStringLiteral("关于禾沐安"));
    setTitle(QStringLiteral("关于禾沐安"));
    const int width = platform::Screen::bounds().width();
    auto* header = new platform::ImageView(platform::Image::named(QStringLiteral("about_header")), view());
    // The 80-point picture is centred horizontally, for example at (375 - 80) / 2 = 147 on a
    // 375-wide screen.
    header->setGeometry((width - 80) / 2, 20, 80, 80);
    auto* version = new QLabel(versionText(), view());
    version->setObjectName(QStringLiteral("versionLabel"));
    version->setAlignment(Qt::AlignCenter);
    version->setGeometry(0, 110, width, 30);
    m_myInfoTable = new platform::TableView(view());
    m_myInfoTable->setObjectName(QStringLiteral("myInfoTable"));
    // The table is 44 high and cannot scroll, so it shows its single row as a fixed strip.
    m_myInfoTable->setGeometry(15, 150, width - 30, 44);
    m_myInfoTable->setScrollEnabled(false);
    m_myInfoTable->setBackgroundColor(Qt::transparent);
    m_myInfoTable->setDataSource(this);
    m_myInfoTable->setDelegate(this);
}

// Every section reports one row; only row 0 responds to a tap.
int MDVAboutVC::numberOfRowsInSection(platform::TableView*, int) {
    return 1;
}

platform::TableViewCell* MDVAboutVC::cellForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath&) {
    platform::TableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(QStringLiteral("MyInfoCell"));
    // The accessory picture is added only when a cell is newly made, because a reused cell already
    // has it. The text and style are set on every call.
    if (!cell) {
        cell = new platform::TableViewCell(platform::TableViewCell::CellStyle::Default, QStringLiteral("MyInfoCell"));
        auto* accessory = new platform::ImageView(platform::Image::named(QStringLiteral("myinfo_accessory_image")));
        accessory->resize(8, 13);
        cell->setAccessoryView(accessory);
    }
    cell->textLabel()->setText(QStringLiteral("功能介绍"));
    cell->textLabel()->setStyleSheet(QStringLiteral("color:%1;font-size:17px;")
                                         .arg(Tool::colorWithHexString(QStringLiteral("#CACAD1")).name()));
    return cell;
}

void MDVAboutVC::didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) {
    tableView->deselectRowAtIndexPath(indexPath, true);
    // For any other row, or when the screen is outside a navigation controller, the tap does
    // nothing once the selection highlight clears.
    if (indexPath.row != 0 || !navigationController())
        return;
    navigationController()->pushViewController(new FunctionIntroductionVC, true);
}

platform::TableView* MDVAboutVC::myInfoTable() const {
    return m_myInfoTable;
}
