/*
 * Builds and fills one row of the list of my medications on a swipe cell's front view: a 64-pixel
 * rounded thumbnail, a name label, an orange hint beside it and a right arrow, with the swipe
 * menu's delete button restyled as a red picture. The constructor lays out the fixed parts once
 * for the screen's width. setObject is then called for each row shown and places the name and hint
 * by the width of their text.
 */
#include "medication/plans/AddedCell.h"

#include "core/Tool.h"
#include "medication/plans/PlanViews.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"

#include <QLabel>

#include <algorithm>

AddedCell::AddedCell(const QString& reuseIdentifier, QWidget* parent)
    : platform::SwipeMenuCell(CellStyle::Default, reuseIdentifier, parent) {
    const int w = platform::Screen::bounds().width();
    QWidget* front = frontView();
    front->resize(w, kHeight);
    m_thumbView = new platform::ImageView(platform::Image::named(QStringLiteral("pic_kong.png")), front);
    m_thumbView->setObjectName(QStringLiteral("thumbView"));
    m_thumbView->setGeometry(15, 10, 64, 64);
    m_thumbView->setCornerRadius(5);
    m_title = planviews::makeLabel(front, QStringLiteral("title"), 14, QStringLiteral("0x656d78"));
    m_hit = planviews::makeHint(front);
    auto* arrow = new platform::ImageView(platform::Image::named(QStringLiteral("ic_right"), QSize(6, 13)), front);
    arrow->setGeometry(w - 30, 35, 6, 13);
    if (platform::Button* del = deleteButton()) {
        del->setBackgroundColor(Tool::colorWithHexString(QStringLiteral("0xed5565")));
        del->setImage(platform::Image::named(QStringLiteral("ic_del")));
        del->setTitle(QString()); // the picture says it
    }
    setSelectionStyle(SelectionStyle::None);
}

void AddedCell::setObject(const QString& pictureUrl, const QString& name, const QString& hint) {
    m_title->setText(name);
    m_hit->setText(hint);
    // The name is clipped to kNameMaxWidth and the hint starts 5 pixels after it. For example, a
    // name 200 pixels wide gets 120, so the hint starts at x 219 and is as wide as its text plus
    // 10.
    const int titleWidth = std::min(m_title->fontMetrics().horizontalAdvance(name), kNameMaxWidth);
    m_title->setGeometry(94, 30, titleWidth, 20);
    m_hit->setGeometry(94 + titleWidth + 5, 30, m_hit->fontMetrics().horizontalAdvance(hint) + 10, 20);
    m_hit->setVisible(!hint.isEmpty());
    // A recycled row must not keep another drug's picture.
    if (pictureUrl != m_pictureUrl) {
        // When the address is unchanged, the loaded picture stays, so showing the same row again
        // does not flash the placeholder.
        m_thumbView->setImage(platform::Image::named(QStringLiteral("pic_kong.png")));
        m_pictureUrl = pictureUrl;
        m_thumbView->setImageURL(pictureUrl);
    }
}
