/*
 * Builds the row cell of the health-advice list: a thumbnail, a title, a coloured category tag, a
 * date and a read count, placed at fixed pixel positions across the screen width. The constructor
 * creates the widgets once under the reuse identifier "MDVNewsTableViewCell". setObject() refills
 * them for each article, so a dequeued cell shows only the latest model.
 */
#include "content/advice/MDVNewsCell.h"

#include "core/Tool.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"

#include <QLabel>

namespace {
QLabel* rowLabel(const QString& name, const QRect& place, int pixelSize, const QString& color, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setStyleSheet(
        QStringLiteral("color:%1;background:transparent;font-size:%2px;").arg(color).arg(pixelSize));
    // Labels let mouse events pass through, so taps on the text reach the cell beneath.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QString tagStyle(const QString& colorText) {
    // The colour goes through Tool::colorWithHexString and comes back out as QColor::name(), a
    // "#rrggbb" string the style sheet accepts.
    return QStringLiteral("color:white;border-radius:8px;font-size:11px;background:%1;")
        .arg(Tool::colorWithHexString(colorText).name());
}
} // namespace

MDVNewsCell::MDVNewsCell(QWidget* parent)
    : platform::TableViewCell(CellStyle::Default, QStringLiteral("MDVNewsTableViewCell"), parent) {
    setSelectionStyle(SelectionStyle::None);
    setSeparatorInset(QMargins());
    const int w = platform::Screen::bounds().width();
    QWidget* content = contentView();

    m_thumbView = new platform::ImageView(platform::Image::named(QStringLiteral("pic_kong"), QSize(64, 64)), content);
    m_thumbView->setObjectName(QStringLiteral("thumbView"));
    m_thumbView->setGeometry(10, 10, 64, 64);
    m_thumbView->setCornerRadius(5);

    // Text starts 10 pixels right of the 64-pixel thumbnail placed at x 10; the title's width of w
    // - 94 ends it 10 pixels short of the right edge.
    const int x = 64 + 20;
    m_title = rowLabel(QStringLiteral("title"), QRect(x, 10, w - 94, 15), 15, QStringLiteral("black"), content);
    m_type = rowLabel(QStringLiteral("type"), QRect(x, 29, 56, 16), 11, QStringLiteral("white"), content);
    m_type->setAlignment(Qt::AlignCenter);
    // Until setObject() is called, the tag takes the colour NewsModel gives an empty category.
    m_type->setStyleSheet(tagStyle(NewsModel::categoryColor(QString())));
    m_date = rowLabel(QStringLiteral("date"), QRect(x, 53, 140, 20), 11, QStringLiteral("#9b9b9b"), content);
    auto* readIcon = new platform::ImageView(platform::Image::named(QStringLiteral("ic_yuedu"), QSize(12, 8)), content);
    readIcon->setObjectName(QStringLiteral("iconReaded"));
    readIcon->setGeometry(w - 70, 59, 12, 8);
    m_readCount = rowLabel(QStringLiteral("readCount"), QRect(w - 50, 53, 140, 20), 11, QStringLiteral("#9b9b9b"), content);
}

void MDVNewsCell::setObject(const NewsModel& model) {
    m_model = model;
    m_title->setText(model.title);
    m_type->setText(model.firstClass);
    m_type->setStyleSheet(tagStyle(NewsModel::categoryColor(model.firstClass)));
    m_date->setText(model.deliverDate);
    m_readCount->setText(model.readerNum);
    // The placeholder is put back before the new address is set, so a reused cell drops the
    // previous article's picture.
    m_thumbView->setImage(platform::Image::named(QStringLiteral("pic_kong"), QSize(64, 64)));
    m_thumbView->setImageURL(model.imgUrl);
}

platform::ImageView* MDVNewsCell::thumbView() const {
    return m_thumbView;
}

QLabel* MDVNewsCell::typeLbl() const {
    return m_type;
}
