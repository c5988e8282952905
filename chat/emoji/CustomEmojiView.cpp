/*
 * Builds an emoji keyboard of paged keys and forwards its presses to a delegate. Keys are laid out
 * page by page on one scroll area whose content is kPages widths wide. The page control and the
 * scroll view keep each other's page in step. Each key, delete and send press goes to whatever
 * delegate is set at the time of the click.
 */
#include "chat/emoji/CustomEmojiView.h"

#include "chat/tools/CommonTools.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/widgets/PageControl.h"
#include "platform/widgets/ScrollView.h"

#include <QPointer>

namespace {
constexpr int kWidth = 320;
constexpr int kHeight = 216;
} // namespace

CustomEmojiView& CustomEmojiView::shardInstance() {
    // One keyboard at a time; the chat screen that shows it owns it, and the next one gets a new one.
    static QPointer<CustomEmojiView> keyboard;
    if (!keyboard)
        keyboard = new CustomEmojiView;
    return *keyboard;
}

CustomEmojiView::CustomEmojiView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("emojiKeyboard"));
    resize(kWidth, kHeight);
    m_pageScroll = new platform::ScrollView(this);
    m_pageScroll->setGeometry(0, 0, kWidth, kHeight);
    m_pageScroll->setBackgroundColor(Qt::white);
    m_pageScroll->setPagingEnabled(true);
    m_pageScroll->setShowsHorizontalScrollIndicator(false);
    m_pageScroll->setContentSize(QSize(kPages * kWidth, kHeight));
    m_pageScroll->setDelegate(this);

    QFont keyFont;
    keyFont.setPixelSize(20);
    // Ids run on across pages, so page 1 starts at 27: each page holds 27 keys, the 4 x 7 places
    // less the last one.
    int id = 0;
    for (int page = 0; page < kPages; ++page) {
        const int x = page * kWidth;
        for (int row = 0; row < 4; ++row) {
            // Once CommonTools::keyCount() ids are used, the remaining places stay empty, but
            // every page still gets its delete key.
            for (int column = 0; column < 7 && id < CommonTools::keyCount(); ++column) {
                // Row 3, column 6 is left for the delete key, which is placed at x + 260, y 137,
                // the same cell position.
                if (row == 3 && column == 6)
                    continue;
                auto* key = new platform::Button(m_pageScroll->contentView());
                key->setObjectName(QStringLiteral("emojiKey%1").arg(id));
                key->setTag(id);
                // Column 0, row 0 sits at 20, 15 on page 0 and at 340, 15 on page 1.
                key->setGeometry(x + 20 + 40 * column, 15 + 40 * row, 40, 30);
                key->setTitle(CommonTools::getExpressionStrById(id));
                key->setFont(keyFont);
                // The delegate is read at each click, so keys built before setDelegate still reach
                // a delegate set later; with none set, the click does nothing.
                connect(key, &QAbstractButton::clicked, this, [this, id] {
                    if (auto* target = delegate())
                        target->emojiBtnInput(id);
                });
                ++id;
            }
        }
        auto* erase = new platform::Button(m_pageScroll->contentView());
        erase->setObjectName(QStringLiteral("emojiDelete%1").arg(page));
        erase->setGeometry(x + 260, 137, 40, 30);
        erase->setImage(platform::Image::named(QStringLiteral("emoji_delete"), QSize(30, 22)));
        erase->setImage(platform::Image::named(QStringLiteral("emoji_delete_pressed"), QSize(30, 22)),
                        platform::Button::Highlighted);
        connect(erase, &QAbstractButton::clicked, this, [this] {
            if (auto* target = delegate())
                target->backspaceText();
        });
    }

    m_pageCtrl = new platform::PageControl(this);
    m_pageCtrl->setGeometry(100, kHeight - 40, 120, 20);
    m_pageCtrl->setNumberOfPages(kPages);
    m_pageCtrl->setCurrentPage(0);
    m_pageCtrl->setCurrentPageIndicatorTintColor(Qt::black);
    m_pageCtrl->setPageIndicatorTintColor(Qt::gray);
    connect(m_pageCtrl, &platform::PageControl::valueChanged, this,
            [this](int page) { m_pageScroll->setContentOffset(QPoint(page * kWidth, 0), true); });

    auto* send = new platform::Button(this);
    send->setObjectName(QStringLiteral("emojiSend"));
    send->setGeometry(kWidth - 80, kHeight - 40, 60, 30);
    send->setBackgroundColor(QColor(0x3A, 0x8E, 0xE6));
    send->setCornerRadius(4);
    send->setTitle(QStringLiteral("发送"));
    send->setTitleColor(Qt::white);
    send->setTitleFontSize(13);
    connect(send, &QAbstractButton::clicked, this, [this, send] {
        if (auto* target = delegate())
            target->emojiSendBtn(send);
    });
}

platform::Button* CustomEmojiView::keyButton(int keyId) const {
    // Found by object name, so an id without a key gives nullptr.
    return m_pageScroll->contentView()->findChild<platform::Button*>(QStringLiteral("emojiKey%1").arg(keyId));
}

void CustomEmojiView::scrollViewDidEndDecelerating(platform::ScrollView* scrollView) {
    // The page comes from the offset: an offset of 640 at width 320 gives page 2. A zero width is
    // skipped so nothing is divided by zero.
    if (scrollView == m_pageScroll && m_pageScroll->width() > 0)
        m_pageCtrl->setCurrentPage(m_pageScroll->contentOffset().x() / m_pageScroll->width());
}
