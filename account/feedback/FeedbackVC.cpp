/*
 * Builds a text view with a placeholder label laid over it, and a toolbar that appears only while
 * the text has focus; the navigation bar's button sends the text. The event filter ties these
 * together. It watches the view for resizes to keep the bar on the bottom edge, and the text view
 * for focus changes to show or hide the bar. clickRight folds the patient id, the content and a
 * timestamp into one action string, and isFeedback picks the answers to that request out of all
 * that reach the delegate.
 */
#include "account/feedback/FeedbackVC.h"

#include "core/YMNetDataUtil.h"
#include "core/YMUIUtil.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Image.h"
#include "platform/NavigationItem.h"
#include "platform/Screen.h"
#include "platform/Toolbar.h"

#include <QEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QLoggingCategory>
#include <QPlainTextEdit>

Q_LOGGING_CATEGORY(lcFeedback, "mdv.account.feedback")

namespace {
constexpr int kKeyboardBarHeight = 35;

QFont feedbackFont() {
    QFont font;
    font.setPixelSize(17);
    return font;
}
} // namespace

// m_patient is a copy of the patient, and its id goes into each request.
FeedbackVC::FeedbackVC(const Patient& patient, QObject* parent) : CDBaseVC(parent), m_patient(patient) {
    setObjectName(QStringLiteral("FeedbackVC"));
}

void FeedbackVC::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    setNavTitle(QStringLiteral("反馈"));
    setTitle(QStringLiteral("反馈"));
    const int width = platform::Screen::bounds().width();

    m_feedbackText = new QPlainTextEdit(view());
    m_feedbackText->setObjectName(QStringLiteral("feedbackText"));
    m_feedbackText->setGeometry(15, 20, width - 30, 160);
    m_feedbackText->setFrameShape(QFrame::NoFrame);
    m_feedbackText->setStyleSheet(QStringLiteral("background:white;"));
    m_feedbackText->setFont(feedbackFont());
    m_textObject = m_feedbackText;
    m_feedbackText->installEventFilter(this);
    connect(m_feedbackText, &QPlainTextEdit::textChanged, this, &FeedbackVC::textViewDidChange);

    // The label sits inside the text view's frame, drawn above it as a later sibling, and passes
    // mouse events through so taps still reach the editor.
    m_tipLabel = new QLabel(promptText(), view());
    m_tipLabel->setObjectName(QStringLiteral("tipLabel"));
    m_tipLabel->setGeometry(18, 28, width - 30, 20);
    m_tipLabel->setFont(feedbackFont());
    m_tipLabel->setStyleSheet(QStringLiteral("color:gray;background:transparent;"));
    m_tipLabel->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The "keyboard" bar: shown at the bottom while the text is edited.
    m_keyboardBar = new platform::Toolbar(view());
    m_keyboardBar->setObjectName(QStringLiteral("keyboardToolbar"));
    m_keyboardBar->addFlexibleSpace();
    // Clearing focus raises FocusOut, which the filter turns into hiding the bar.
    m_keyboardBar->addItem(QStringLiteral("完成"), [this] {
        if (m_feedbackText)
            m_feedbackText->clearFocus();
    });
    m_keyboardBar->hide();
    // Placed against the screen size until the view's own resize events reach the filter.
    layoutKeyboardBar(platform::Screen::bounds().size());
    view()->installEventFilter(this);
}

void FeedbackVC::layoutKeyboardBar(const QSize& viewSize) {
    if (m_keyboardBar)
        m_keyboardBar->setGeometry(0, viewSize.height() - kKeyboardBarHeight, viewSize.width(), kKeyboardBarHeight);
}

void FeedbackVC::viewWillAppear(bool animated) {
    CDBaseVC::viewWillAppear(animated);
    setNavTitle(QStringLiteral("反馈"));
    // A fresh send button is made and set as the right bar item on every appearance.
    auto* send = new platform::Button;
    send->setObjectName(QStringLiteral("sendFeedbackButton"));
    send->resize(27, 27);
    send->setBackgroundImage(platform::Image::named(QStringLiteral("feedback_right"), QSize(27, 27)));
    send->setBackgroundImage(platform::Image::named(QStringLiteral("feedback_right"), QSize(27, 27)),
                             platform::Button::Highlighted);
    connect(send, &platform::Button::clicked, this, &FeedbackVC::clickRight);
    navigationItem()->setRightBarItem(send);
}

bool FeedbackVC::eventFilter(QObject* watched, QEvent* event) {
    // The bar keeps to the bottom of the view at whatever size the view is given.
    if (watched == view() && event->type() == QEvent::Resize)
        layoutKeyboardBar(static_cast<QResizeEvent*>(event)->size());
    // Compared as objects: the text view reports its focus loss while it is being destroyed.
    if (watched && watched == m_textObject) {
        if (event->type() == QEvent::FocusIn)
            showKeyboardBar(true);
        else if (event->type() == QEvent::FocusOut)
            showKeyboardBar(false);
    }
    return CDBaseVC::eventFilter(watched, event);
}

void FeedbackVC::showKeyboardBar(bool shown) {
    if (!m_keyboardBar)
        return;
    // Raising first keeps the bar above widgets created after it; hiding needs no raise.
    if (shown)
        m_keyboardBar->raise();
    m_keyboardBar->setVisible(shown);
}

void FeedbackVC::textViewDidChange() {
    if (m_tipLabel && m_feedbackText)
        m_tipLabel->setText(m_feedbackText->toPlainText().isEmpty() ? promptText() : QString());
}

QString FeedbackVC::feedbackDate(const QDateTime& moment) {
    // Month and day come without zero padding and the time in two-digit 24-hour fields; the one
    // space of the format is then turned into 'T'.
    return moment.toString(QStringLiteral("yyyy-M-d HH:mm:ss")).replace(QLatin1Char(' '), QLatin1Char('T'));
}

void FeedbackVC::clickRight() {
    const QString content = m_feedbackText ? m_feedbackText->toPlainText() : QString();
    // Only an empty text is refused; text made only of spaces or line breaks is sent.
    if (content.isEmpty()) {
        YMUIUtil::getInstance().showTipViewAutoDis(emptyText());
        return;
    }
    // The patient it was made for; nothing opens it for one yet, so it may be empty.
    const QString date = feedbackDate(platform::Clock::now());
    qCDebug(lcFeedback).noquote() << "date===" + date;
    const QString action = YMNetDataUtil::formateSysHeadWithAction(feedbackAction()) +
                           YMNetDataUtil::formateQuery({{QStringLiteral("patientId"), m_patient.id},
                                                        {QStringLiteral("content"), content},
                                                        {QStringLiteral("date"), date}});
    YMNetLib::getInstance().connectWithActionWithParam(action, QVariant(), this, true);
}

bool FeedbackVC::isFeedback(const NetRequest& request) {
    // A request counts as feedback only with method "ACTION" and a path that starts with the
    // action followed by '?', so other answers to this delegate are ignored.
    return request.method == QLatin1String("ACTION") && request.path.startsWith(feedbackAction() + QLatin1Char('?'));
}

void FeedbackVC::NetDoOverSuccess(QVariant reply, const NetRequest& request) {
    if (!isFeedback(request))
        return;
    // The tip depends only on YMNetDataUtil::isSuccess; the success state is only logged.
    qCDebug(lcFeedback) << "feedback answered, success" << YMNetDataUtil::getSuccessState(reply);
    YMUIUtil::getInstance().showTipViewAutoDis(YMNetDataUtil::isSuccess(reply) ? sentText() : failedText());
}

void FeedbackVC::NetDoOverFaild(const QVariantMap&, const NetRequest& request) {
    // A failed transport of the feedback request shows the same tip as a reply that is not a
    // success.
    if (isFeedback(request))
        YMUIUtil::getInstance().showTipViewAutoDis(failedText());
}

QPlainTextEdit* FeedbackVC::feedbackText() const { return m_feedbackText; }
QLabel* FeedbackVC::tipLabel() const { return m_tipLabel; }
platform::Toolbar* FeedbackVC::keyboardBar() const { return m_keyboardBar; }
