/*
 * Builds and runs a one-time alert card. The constructor creates a hidden backdrop, a white card
 * and the card's thumbnail, title, subtitle and buttons, then lays them out at the default width.
 * showIn moves the backdrop and the alert into the target view, sets the width to three quarters
 * of that view, lays out, centres and fades both in, and watches the view's resizes through an
 * event filter. Every layout recomputes the card's height from top to bottom. hideView fades both
 * out and then schedules the backdrop and the alert for deletion; m_hiding stops a closing alert
 * from being shown or closed again.
 */
#include "core/SLAlertView.h"

#include "core/AppDelegate.h"
#include "core/Tool.h"
#include "core/reminders/SLButton.h"
#include "platform/Image.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>
#include <QTextEdit>
#include <QVariantAnimation>
#include <QtMath>

#include <memory>

namespace {

// Length of both the fade-in and the fade-out, in milliseconds.
constexpr int kFadeMs = 200;
// Backdrop black alpha at full fade, reached when progress is 1.
constexpr qreal kShadowAlpha = 0.7;
// Whole-alert opacity at full fade, so the card stays slightly see-through even when fully shown.
constexpr qreal kAlertAlpha = 0.8;
constexpr qreal kThumbSide = 64;
constexpr qreal kMargin = 15;
constexpr qreal kButtonHeight = 45;
// Cap on the subtitle's height; a longer text keeps this height and scrolls inside the QTextEdit.
constexpr qreal kMaxTextHeight = 200;

// The black backdrop behind the card; a tap on it is reported.
class Backdrop : public QWidget {
public:
    // The backdrop is first a hidden child of the alert; showIn later moves it into the root view.
    explicit Backdrop(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("slAlertShadow"));
        // Keeps clicks on the backdrop from reaching the widget underneath, so the dimmed screen
        // cannot be used while the alert is up.
        setAttribute(Qt::WA_NoMousePropagation);
    }
    std::function<void()> onTap;
    void setAlpha(qreal alpha) {
        m_alpha = alpha;
        update();
    }

protected:
    // Accepting the press makes the matching release come to this widget, where the tap is judged.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override {
        e->accept();
        // A tap counts only when the release lands inside the backdrop, so pressing and then
        // dragging off it does nothing.
        if (rect().contains(e->position().toPoint()) && onTap)
            onTap();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QColor c(Qt::black);
        // m_alpha comes from setFade as 0.7 times the fade progress, so the dimming grows from
        // clear to 70% black.
        c.setAlphaF(float(m_alpha));
        p.fillRect(rect(), c);
    }

private:
    qreal m_alpha = 0;
};

// The white card with rounded corners.
class Card : public QWidget {
public:
    explicit Card(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("slAlertContent")); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // Fills a 4-pixel rounded rectangle, leaving the corners transparent over the backdrop.
        path.addRoundedRect(QRectF(rect()), 4, 4);
        p.fillPath(path, Qt::white);
    }
};

QRect pointRect(qreal x, qreal y, qreal w, qreal h) {
    // Rounds fractional point values to pixels and keeps width and height at least 1, so a
    // 0.5-point separator is drawn 1 pixel wide instead of vanishing.
    return QRect(qRound(x), qRound(y), qMax(1, qRound(w)), qMax(1, qRound(h)));
}

} // namespace

SLAlertView::SLAlertView() {
    setObjectName(QStringLiteral("SLAlertView"));
    // Stops mouse events on the alert from reaching its parent, so a tap on the card never counts
    // as a tap on the view behind it.
    setAttribute(Qt::WA_NoMousePropagation);
    auto* shadow = new Backdrop(this);
    shadow->hide();
    // A tap on the backdrop goes through doTappedInView, which ends editing before any tap-outside
    // dismissal.
    shadow->onTap = [this] { doTappedInView(); };
    m_shadowView = shadow;

    m_contentView = new Card(this);

    m_thumbView = new platform::ImageView(m_contentView);
    m_thumbView->setObjectName(QStringLiteral("slAlertThumb"));
    // Placeholder thumbnail, shown until setThumbViewUrl delivers a picture.
    m_thumbView->setImage(platform::Image::named(QStringLiteral("pic_kong.png"), QSize(64, 64)));

    m_titleLabel = new QLabel(m_contentView);
    m_titleLabel->setObjectName(QStringLiteral("slAlertTitle"));
    QFont titleFont = m_titleLabel->font();
    titleFont.setPixelSize(17);
    titleFont.setBold(true);
    m_titleLabel->setFont(titleFont);
    m_titleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_titleLabel->setWordWrap(true);
    QPalette titlePalette = m_titleLabel->palette();
    titlePalette.setColor(QPalette::WindowText, Tool::colorWithHexString(QStringLiteral("0x4D4D4D")));
    m_titleLabel->setPalette(titlePalette);
    // Title and subtitle start hidden; layoutSubviews shows each only when it has text.
    m_titleLabel->hide();

    m_textView = new QTextEdit(m_contentView);
    m_textView->setObjectName(QStringLiteral("slAlertText"));
    m_textView->setReadOnly(true);
    m_textView->setFrameShape(QFrame::NoFrame);
    m_textView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont textFont = m_textView->font();
    textFont.setPixelSize(13);
    m_textView->setFont(textFont);
    // The document's default font is also set, so text measured on a cloned document in
    // layoutSubviews uses the same 13-pixel size.
    m_textView->document()->setDefaultFont(textFont);
    m_textView->setStyleSheet(QStringLiteral("QTextEdit{background:transparent;color:#0D0D0D;}"));
    m_textView->hide();

    m_durationTimer.setSingleShot(true);
    // Single-shot timer started by showIn only for a positive duration; when it fires, the alert
    // closes like any other hide.
    connect(&m_durationTimer, &QTimer::timeout, this, &SLAlertView::hideView);

    auto* effect = new QGraphicsOpacityEffect(this);
    // The alert starts fully transparent; setFade raises this opacity as the fade-in runs.
    effect->setOpacity(0);
    setGraphicsEffect(effect);
    // Lays the card out at the default width of 240 so it has a size before showIn sets the real
    // width.
    layoutSubviews();
}

// While the backdrop is still the alert's child, Qt deletes it with the alert; once reparented to
// the root view it must be deleted here.
SLAlertView::~SLAlertView() {
    // Once shown, the backdrop belongs to the root view, beside the alert.
    if (m_shadowView && m_shadowView->parent() != this)
        delete m_shadowView.data();
}

QLabel* SLAlertView::addTitle(const QString& title) {
    // A blank or whitespace-only title leaves the label unchanged, so it stays hidden if it was
    // never set.
    if (!title.trimmed().isEmpty()) {
        m_titleLabel->setText(title);
        layoutSubviews();
    }
    return m_titleLabel;
}

QTextEdit* SLAlertView::addSubtitle(const QString& subtitle) {
    m_textView->setPlainText(subtitle);
    // Applies centring to the text just set; layoutSubviews then sizes the view to the new text's
    // height.
    m_textView->setAlignment(Qt::AlignHCenter);
    layoutSubviews();
    return m_textView;
}

SLButton* SLAlertView::addButton(const QString& title) {
    auto* button = new SLButton(m_contentView);
    button->setObjectName(QStringLiteral("slAlertButton"));
    button->setTitle(title);
    QFont f = button->font();
    f.setPixelSize(16);
    f.setBold(true);
    button->setFont(f);
    // Buttons keep the order they were added in, which is their left-to-right order in the row.
    m_buttons.append(button);
    layoutSubviews();
    return button;
}

SLButton* SLAlertView::addButton(const QString& title, std::function<void()> actionBlock) {
    SLButton* button = addButton(title);
    button->setActionType(SLButton::Block);
    button->setActionBlock(std::move(actionBlock));
    // The button's own action runs inside buttonTapped, followed by the dismissal rule.
    connect(button, &SLButton::clicked, this, [this, button] { buttonTapped(button); });
    return button;
}

SLButton* SLAlertView::addButton(const QString& title, QObject* target, const char* selector) {
    SLButton* button = addButton(title);
    button->setActionType(SLButton::TargetSelector);
    button->setTarget(target);
    // A null selector is stored as an empty byte array, not a null pointer.
    button->setSelector(QByteArray(selector ? selector : ""));
    connect(button, &SLButton::clicked, this, [this, button] { buttonTapped(button); });
    return button;
}

void SLAlertView::buttonTapped(SLButton* button) {
    // The action may close or release this alert; keep watch.
    QPointer<SLAlertView> self(this);
    if (button)
        button->runAction();
    // Closes only when the alert still exists after the action and m_shouldDismissOnTapBtn is set;
    // that flag is true by default.
    if (self && m_shouldDismissOnTapBtn)
        hideView();
}

void SLAlertView::setThumbViewUrl(const QString& url) {
    // A later address replaces the earlier one: only the picture of the last one asked for is shown.
    const int generation = ++m_thumbGeneration;
    platform::ImageLoader::shared().loadImage(
        QUrl(url, QUrl::TolerantMode), this, [this, generation](const QImage& picture, const QString& error) {
            // A reply for an address that has since been replaced is dropped, even if it arrives
            // after the later one.
            if (generation != m_thumbGeneration)
                return;
            // On failure the error is logged and the current picture, the placeholder at first, is
            // kept.
            if (!error.isEmpty())
                qWarning().noquote() << "SLAlertView: picture not loaded:" << error;
            else
                m_thumbView->setImage(QPixmap::fromImage(picture));
        });
}

void SLAlertView::doTappedInView() {
    // Clears focus only from a widget inside the root view, which ends any editing in that screen;
    // focus elsewhere is left alone.
    if (QWidget* focused = QApplication::focusWidget())
        if (m_rootView && m_rootView->isAncestorOf(focused))
            focused->clearFocus();
    handleTap();
}

void SLAlertView::handleTap() {
    // Tap-outside dismissal is off by default, so a backdrop tap normally only ends editing.
    if (m_shouldDismissOnTapOutside)
        hideView();
}

void SLAlertView::show() {
    QWidget* top = AppDelegate::topView();
    if (!top) {
        // With no view to show it in, the alert schedules its own deletion, so a caller that made
        // it with new leaks nothing.
        qWarning() << "SLAlertView: no screen to show the alert in";
        deleteLater();
        return;
    }
    // A duration of 0 starts no timer, so the alert stays until it is closed.
    showIn(top, 0);
}

void SLAlertView::showIn(QWidget* view, double seconds) {
    // A closing alert is not shown again, since its deletion is already under way.
    if (!view || m_hiding)
        return;
    // Resets to fully transparent so showing always fades in from nothing, even if an earlier fade
    // had begun.
    setFade(0);
    m_rootView = view;
    m_shadowView->setParent(view);
    m_shadowView->setGeometry(view->rect());
    // The width follows the view just covered, e.g. a 400-pixel-wide view gives a 300-pixel card.
    m_alertViewWidth = 0.75 * m_shadowView->width();
    setParent(view);
    // Root resizes come back through eventFilter, which keeps the backdrop covering the view and
    // the card centred.
    view->installEventFilter(this);
    for (SLButton* button : m_buttons)
        button->setTitleColor(QColor::fromRgbF(0.5f, 0.5f, 0.5f));
    if (seconds > 0) {
        m_durationTimer.stop();
        m_durationTimer.start(int(seconds * 1000));
    }
    // Layout must come before centring, because centring uses the alert's new size.
    layoutSubviews();
    centreInRoot();
    // The backdrop is raised first and the alert after it, so the alert sits above the backdrop
    // and both sit above the view's other children.
    m_shadowView->show();
    m_shadowView->raise();
    QWidget::show();
    raise();
    fadeTo(1, {});
}

void SLAlertView::hideView() {
    // A second call during the fade-out does nothing, so the closing steps run once.
    if (m_hiding)
        return;
    m_hiding = true;
    // Stops a pending time limit so it cannot start another hide.
    m_durationTimer.stop();
    // The backdrop and the alert are removed only after the fade-out ends, and both through
    // deleteLater, so no widget is deleted inside its own event handling.
    fadeTo(0, [this] {
        if (m_shadowView)
            m_shadowView->deleteLater();
        QWidget::hide();
        deleteLater();
    });
}

SLAlertView* SLAlertView::showMessage(const QString& text, std::function<void()> resumingBlock) {
    auto* alert = new SLAlertView;
    alert->addTitle(text);
    // The resuming block runs when the single button is tapped, and the alert then closes because
    // dismiss-on-button is on by default.
    alert->addButton(QStringLiteral("好"), std::move(resumingBlock));
    alert->show();
    return alert;
}

QWidget* SLAlertView::showFullLine(qreal x, qreal y, qreal width, qreal height) {
    // The separator is a child of the card, so it is deleted with it, and layoutSubviews deletes
    // and recreates these lines on every pass.
    auto* line = new QWidget(m_contentView);
    line->setObjectName(QStringLiteral("slAlertLine"));
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, Tool::colorWithHexString(QStringLiteral("0xE4E4E4")));
    line->setPalette(pal);
    line->setGeometry(pointRect(x, y, width, height));
    line->show();
    return line;
}

void SLAlertView::layoutSubviews() {
    // Worked case for a 300-point width: thumbnail at x 118, y 15, size 64; the content below
    // starts at y 79.
    const qreal W = m_alertViewWidth;
    m_thumbView->setGeometry(pointRect((W - kThumbSide) / 2, kMargin, kThumbSide, kThumbSide));
    qreal y = kMargin + kThumbSide;

    const QString title = m_titleLabel->text();
    if (!title.isEmpty()) {
        const QFontMetrics metrics(m_titleLabel->font());
        // Measures the wrapped title height at the label's width of W minus both margins; the
        // 100000 height only leaves the height unbounded.
        m_titleHeight = metrics
                            .boundingRect(QRect(0, 0, qRound(W - 2 * kMargin), 100000),
                                          Qt::TextWordWrap | Qt::AlignHCenter, title)
                            .height();
        // The title sits one margin below the thumbnail, and y advances past it by the title's
        // height plus that margin.
        m_titleLabel->setGeometry(pointRect(kMargin, y + kMargin, W - 2 * kMargin, m_titleHeight));
        m_titleLabel->show();
        y += m_titleHeight + kMargin;
    } else {
        m_titleHeight = 0;
        m_titleLabel->hide();
    }

    if (!m_textView->toPlainText().isEmpty()) {
        // Measures a clone so that changing the text width does not disturb the document on
        // screen; the unique_ptr deletes the clone afterwards.
        const std::unique_ptr<QTextDocument> measure(m_textView->document()->clone());
        measure->setTextWidth(W - 2 * kMargin);
        // The measured height is rounded up and capped at 200, beyond which the text scrolls.
        m_textHeight = qMin(qCeil(measure->size().height()) * 1.0, kMaxTextHeight);
        m_textView->setGeometry(pointRect(kMargin, y + kMargin, W - 2 * kMargin, m_textHeight));
        m_textView->show();
        y += m_textHeight + kMargin;
    } else {
        m_textHeight = 0;
        m_textView->hide();
    }

    // Separators from the previous layout are deleted before new ones are made, so repeated
    // layouts do not stack lines.
    qDeleteAll(m_lines);
    m_lines.clear();
    const int n = int(m_buttons.size());
    if (n >= 1) {
        // A hairline across the full width separates the text from the button row.
        m_lines.append(showFullLine(0, y, W, 0.5));
        // Margins at both ends and between buttons share the row, e.g. W 300 and two buttons give
        // (270 − 15) / 2 = 127.5 points each, placed at x 15 and 157.5.
        const qreal buttonWidth = (W - 2 * kMargin - (n - 1) * kMargin) / n;
        for (int i = 0; i < n; ++i) {
            SLButton* button = m_buttons.at(i);
            button->setGeometry(
                pointRect((i + 1) * kMargin + i * buttonWidth, y, buttonWidth, kButtonHeight));
            button->setCornerRadius(4);
            button->show();
            if (i > 0)
                m_lines.append(showFullLine(i * W / 3, y, 0.5, kButtonHeight));
        }
        y += kButtonHeight;
    }

    // With no buttons, the height ends at the last text block and has no bottom margin.
    m_alertViewHeight = y;
    m_contentView->setGeometry(pointRect(0, 0, W, y));
    resize(m_contentView->size());
    // Recentres only while the alert is shown in its root, so layout changes after showing, such
    // as a later title, keep it centred.
    if (m_rootView && parentWidget() == m_rootView)
        centreInRoot();
}

bool SLAlertView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_rootView && event->type() == QEvent::Resize) {
        if (m_shadowView)
            m_shadowView->setGeometry(m_rootView->rect());
        centreInRoot();
    }
    // The event is passed on and not consumed, so the root view still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void SLAlertView::centreInRoot() {
    if (!m_rootView)
        return;
    // Integer halves, e.g. a 400×800 root and a 300×250 alert put the alert at (50, 275).
    move(m_rootView->width() / 2 - width() / 2, m_rootView->height() / 2 - height() / 2);
}

void SLAlertView::setFade(qreal progress) {
    m_fadeProgress = progress;
    // The backdrop is reached by dynamic_cast through the guarded pointer, which gives null once
    // the backdrop has been deleted.
    if (auto* shadow = dynamic_cast<Backdrop*>(m_shadowView.data()))
        shadow->setAlpha(kShadowAlpha * progress);
    if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect()))
        effect->setOpacity(kAlertAlpha * progress);
}

void SLAlertView::fadeTo(qreal progress, std::function<void()> done) {
    if (m_fade)
        m_fade->stop();
    auto* fade = new QVariantAnimation(this);
    fade->setDuration(kFadeMs);
    // Starting from the current progress lets a fade reversed midway continue from where it is,
    // with no jump.
    fade->setStartValue(m_fadeProgress);
    fade->setEndValue(progress);
    connect(fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setFade(v.toReal()); });
    connect(fade, &QVariantAnimation::finished, this, [this, fade, done] {
        // Sets the exact end value, so the fade always finishes on 0 or 1 whatever the last
        // animated step was.
        setFade(fade->endValue().toReal());
        if (done)
            done();
    });
    m_fade = fade;
    // The animation deletes itself when it stops, and m_fade is a guarded pointer, so it reads
    // null afterwards.
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}
