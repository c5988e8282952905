#include "medication/catalogue/CatalogueLook.h"

#include "core/Tool.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/ViewController.h"
#include "platform/widgets/TableView.h"
#include "platform/widgets/TableViewCell.h"

#include <QLabel>

namespace cataloguelook {

namespace {
const QString kCellId = QStringLiteral("DoseTableViewCell-Normal");
}

void applyBar(platform::ViewController* screen, const QString& title) {
    screen->view()->setStyleSheet(QStringLiteral("background:#EDEEF3;"));
    auto* titleLabel = new QLabel(title);
    titleLabel->setObjectName(QStringLiteral("navTitleLabel"));
    titleLabel->resize(100, 40);
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setStyleSheet(QStringLiteral("color:#15BEEE;font-size:28.5px;background:transparent;"));
    screen->navigationItem()->setTitleView(titleLabel);

    if (platform::NavigationController* nav = screen->navigationController()) {
        nav->navigationBar()->setBarTintColor(Qt::white);
        nav->navigationBar()->setBackgroundImage(Tool::imageWithColor(Qt::white));
    }
    auto* back = new platform::Button;
    back->setObjectName(QStringLiteral("backButton"));
    back->resize(27, 27);
    back->setBackgroundImage(platform::Image::named(QStringLiteral("back_menu_icon"), QSize(27, 27)));
    back->setBackgroundImage(platform::Image::named(QStringLiteral("back_menu_icon_high"), QSize(27, 27)),
                             platform::Button::Highlighted);
    QObject::connect(back, &platform::Button::clicked, screen, [screen] {
        if (platform::NavigationController* nav = screen->navigationController())
            nav->popViewControllerAnimated(true);
    });
    screen->navigationItem()->setLeftBarItem(back);
}

platform::TableView* addTable(platform::ViewController* screen, const QString& objectName, int height) {
    auto* table = new platform::TableView(screen->view());
    table->setObjectName(objectName);
    table->setBackgroundColor(Tool::colorWithHexString(QStringLiteral("#EDEEF3")));
    table->setGeometry(0, 2, screen->view()->width(), height);
    table->setRowHeight(kRowHeight);
    return table;
}

platform::TableViewCell* rowCell(platform::TableView* table, const QString& text) {
    platform::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(kCellId);
    if (!cell) {
        cell = new platform::TableViewCell(platform::TableViewCell::CellStyle::Value1, kCellId);
        cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::Gray);
        cell->setAccessoryView(
            new platform::ImageView(platform::Image::named(QStringLiteral("myinfo_accessory_image"))));
    }
    cell->textLabel()->setText(text);
    return cell;
}

QWidget* groupHeader(const QString& title) {
    auto* header = new QWidget;
    header->resize(320, kHeaderHeight);
    auto* label = new QLabel(title, header);
    label->setGeometry(15, 15, 120, 25);
    label->setStyleSheet(QStringLiteral("font-size:17.5px;background:transparent;"));
    return header;
}

} // namespace cataloguelook
