/*
 * Builds a row for the pushed-information lists with a title, a date, a summary and, when asked
 * for, a picture. Its layout is fixed in the constructor, either with the picture or plain, and
 * fill puts one item's text and picture address into it, so a reused row takes on the new item's
 * content but keeps its layout.
 */
#include "content/pushinfo/PushInfoListCell.h"

#include "platform/Image.h"
#include "platform/ImageView.h"

#include <QLabel>

namespace {
// Makes a one-line, left-aligned label with a transparent background in the given pixel size and
// colour.
QLabel* label(QWidget* parent, const QRect& frame, int fontSize, const char* color, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(frame);
    QFont f = l->font();
    f.setPixelSize(fontSize);
    l->setFont(f);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(QLatin1String(color)));
    return l;
}
} // namespace

PushInfoListCell::PushInfoListCell(bool withPicture, const QString& reuseIdentifier, int width)
    : platform::TableViewCell(CellStyle::Default, reuseIdentifier) {
    QWidget* content = contentView();
    // Text spans 62 pixels less than the given width; on a 375-wide screen that is 313.
    const int textWidth = width - 62;
    m_hAdInfoTitleLabel = label(content, QRect(16, 11, textWidth, 22), 20, "black", "pushInfoTitle");
    m_dateLabel = label(content, QRect(16, 33, textWidth, 22), 12, "gray", "pushInfoDate");
    if (withPicture) {
        m_showImageView = new platform::ImageView(content);
        m_showImageView->setObjectName(QStringLiteral("pushInfoPicture"));
        // The picture covers y 65 to 197 and the summary sits below it at 202, within the
        // 235-pixel row PushInfoListVC gives picture rows.
        m_showImageView->setGeometry(0, 65, width - 30, 132);
        m_hAdInfoTipLabel = label(content, QRect(16, 202, textWidth, 22), 15, "black", "pushInfoSummary");
    } else {
        // Without a picture, the summary gets 36 pixels of height at y 46, inside the 83-pixel
        // plain row.
        m_hAdInfoTipLabel = label(content, QRect(16, 46, textWidth, 36), 15, "black", "pushInfoSummary");
    }
}

void PushInfoListCell::fill(const PushInfoModel& item) {
    m_hAdInfoTitleLabel->setText(item.titleM);
    m_dateLabel->setText(item.dateM);
    m_hAdInfoTipLabel->setText(item.summaryM);
    if (!m_showImageView)
        return;
    // A recycled row starts again from the placeholder, so it never shows an earlier item's picture.
    m_showImageView->setImage(platform::Image::named(QStringLiteral("temp_TTT"), m_showImageView->size()));
    // Loading from the item's address starts only after the placeholder is set.
    m_showImageView->setImageURL(item.imgM);
}
