/*
 * Builds one icon row as a Value1 table cell reused under "MyInfoCell". The row's text is read as
 * UTF-8 and its icon name as Latin-1, the detail label is cleared, zero separator insets run the
 * line the full width, and a 5×13 "ic_right" image is the accessory.
 */
#include "account/IconRowCell.h"

#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/widgets/TableViewCell.h"

#include <QMargins>

platform::TableViewCell* IconRowCell::make(const Row& row) {
    auto* cell = new platform::TableViewCell(platform::TableViewCell::CellStyle::Value1, QStringLiteral("MyInfoCell"));
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    cell->textLabel()->setText(QString::fromUtf8(row.text));
    cell->textLabel()->setStyleSheet(QStringLiteral("color:#656D78;font-size:15px;"));
    cell->imageView()->setPixmap(platform::Image::named(QString::fromLatin1(row.icon), QSize(22, 22)));
    cell->detailTextLabel()->setText(QString());
    cell->setSeparatorInset(QMargins());
    auto* arrow = new platform::ImageView(platform::Image::named(QStringLiteral("ic_right"), QSize(5, 13)));
    arrow->resize(5, 13);
    cell->setAccessoryView(arrow);
    return cell;
}
