/*
 * Lays out the chat input area by hand at a fixed width of 320: the growing text view, the more
 * button at the bar's lower right and the panel under the bar. A change in the text view's height
 * goes into m_textHeight, through layoutParts, and out as visibleHeightChanged, so the owner can
 * re-lay the screen around the bar. Two states are kept apart: m_display is what the more button
 * last asked for and m_panelShown is whether the panel is in sight. lowerPanel changes only the
 * second, and switchToolbarDisplay reads both to choose between opening the panel and going back
 * to typing.
 */
#include "chat/screen/ChatInputBar.h"

#include "platform/Button.h"
#include "platform/GrowingTextView.h"
#include "platform/Image.h"

#include <QLabel>
#include <QPainter>

namespace {

constexpr int kWidth = 320;
constexpr int kTextTop = 4;

QColor gray(qreal level) {
    return QColor::fromRgbF(level, level, level);
}

} // namespace

ChatInputBar::ChatInputBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("chatInputBar"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(225, 225, 225));
    setPalette(palette);

    m_textView = new platform::GrowingTextView(this);
    m_textView->setObjectName(QStringLiteral("messageInput"));
    QFont font = m_textView->font();
    font.setPixelSize(20);
    m_textView->setFont(font);
    m_textView->setPlaceholderText(QStringLiteral("添加文本"));
    m_textView->setStyleSheet(QStringLiteral("background: rgb(250, 250, 250);"));
    m_textView->setContentInset(5);
    m_textView->setMinimumNumberOfLines(1);
    m_textView->setMaximumNumberOfLines(4);
    m_textView->setReturnKeySends(true);
    // The text is read, then the field is cleared before the signal, so a handler that looks at
    // the field finds it empty.
    connect(m_textView, &platform::GrowingTextView::returnPressed, this, [this] {
        const QString text = m_textView->text();
        m_textView->setText(QString());
        emit sendText(text);
    });
    connect(m_textView, &platform::GrowingTextView::willChangeHeight, this, [this](int height) {
        // Never under 35, the one-line height from which every offset of the bar is measured.
        m_textHeight = std::max(35, height);
        layoutParts();
        emit visibleHeightChanged();
    });
    connect(m_textView, &platform::GrowingTextView::didBeginEditing, this, [this] {
        // Starting to type hides the panel and clears m_display, so the next press of the more
        // button opens the panel again.
        if (m_panelShown)
            setPanelShown(false);
        m_display = Display::Nothing;
        emit didBeginEditing();
    });

    m_moreBtn = new platform::Button(this);
    m_moreBtn->setObjectName(QStringLiteral("moreButton"));
    m_moreBtn->setTag(2);
    m_moreBtn->setImage(platform::Image::named(QStringLiteral("add_icon"), QSize(31, 31)));
    m_moreBtn->setImage(platform::Image::named(QStringLiteral("add_icon_on"), QSize(31, 31)),
                        platform::Button::Highlighted);
    connect(m_moreBtn, &QAbstractButton::clicked, this, &ChatInputBar::switchToolbarDisplay);

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("morePanel"));
    m_panel->setAutoFillBackground(true);
    QPalette panelPalette = m_panel->palette();
    panelPalette.setColor(QPalette::Window, gray(0.96));
    m_panel->setPalette(panelPalette);
    // Label and image base name of each panel button; the highlighted picture is the base name
    // with "_on".
    const struct {
        const char* label;
        const char* image;
    } entries[] = {{"图片", "dialogue_image_icon"}, {"拍摄", "dialogue_camera_icon"}};
    for (int i = 0; i < 2; ++i) {
        auto* button = new platform::Button(m_panel);
        const QString image = QString::fromLatin1(entries[i].image);
        button->setObjectName(image);
        button->setImage(platform::Image::named(image, QSize(50, 50)));
        button->setImage(platform::Image::named(image + QStringLiteral("_on"), QSize(50, 50)),
                         platform::Button::Highlighted);
        // x = 25 + 80 * i puts the buttons at 25 and 105, each with its label under it at y 65.
        button->setGeometry(25 + 80 * i, 10, 50, 50);
        auto* label = new QLabel(QString::fromUtf8(entries[i].label), m_panel);
        QFont labelFont = label->font();
        labelFont.setPixelSize(15);
        label->setFont(labelFont);
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(25 + 80 * i, 65, 50, 15);
        if (i == 0)
            connect(button, &QAbstractButton::clicked, this, &ChatInputBar::pictureTapped);
        else
            connect(button, &QAbstractButton::clicked, this, &ChatInputBar::cameraTapped);
    }
    // Hidden at first, matching m_panelShown = false; the first layout sizes the widget to 320×43.
    m_panel->hide();
    layoutParts();
}

int ChatInputBar::visibleHeight() const {
    // With text grown to 59 and the panel in sight: 43 + (59 - 35) + 90 = 157.
    return kBarHeight + (m_textHeight - 35) + (m_panelShown ? kPanelHeight : 0);
}

void ChatInputBar::layoutParts() {
    const int barHeight = kBarHeight + (m_textHeight - 35);
    // The button sits 36 px from the right and 38 px above the bar's bottom: at rest x 284 and y
    // 5, leaving the input 284 - 10 = 274 wide.
    m_moreBtn->setGeometry(kWidth - 36, barHeight - 38, 31, 31);
    const int inputWidth = m_moreBtn->x() - 10;
    m_textView->setGeometry(5, kTextTop, inputWidth, m_textHeight);
    // The panel is always placed right below the bar; the resize to the visible height leaves it
    // outside the widget while hidden.
    m_panel->setGeometry(0, barHeight, kWidth, kPanelHeight);
    resize(kWidth, visibleHeight());
}

void ChatInputBar::setPanelShown(bool shown) {
    // No change means no layout and no signal.
    if (m_panelShown == shown)
        return;
    m_panelShown = shown;
    m_panel->setVisible(shown);
    layoutParts();
    emit visibleHeightChanged();
}

void ChatInputBar::switchToolbarDisplay() {
    // A second press while the panel is in sight closes it and gives the text view focus.
    if (m_display == Display::Panel && m_panelShown) {
        m_display = Display::Nothing;
        setPanelShown(false);
        m_textView->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (m_display == Display::Panel) {
        // Lowered by a tap on the list, the state stayed: the next press goes back to typing.
        m_display = Display::Nothing;
        m_textView->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Focus leaves the text first, then the panel opens and the height change is signalled.
    m_textView->clearFocus();
    m_display = Display::Panel;
    setPanelShown(true);
}

void ChatInputBar::lowerPanel() {
    // m_display stays as it is, which the next press of the more button relies on.
    m_textView->clearFocus();
    setPanelShown(false);
}

void ChatInputBar::endOperation() {
    // Also clears m_display, so the next press of the more button opens the panel.
    m_display = Display::Nothing;
    m_textView->clearFocus();
    setPanelShown(false);
}
