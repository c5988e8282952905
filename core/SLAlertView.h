#pragma once

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

class QLabel;
class QTextEdit;
class QVariantAnimation;
class SLButton;
namespace platform {
class ImageView;
}

// The application's own modal alert: a white card centred over a dimmed view, holding a 64-point thumbnail
// (a picture loaded from an address over a placeholder), a bold title, a scrolling subtitle and a row of
// buttons, each with its own action. It lives inside a screen's view, not above the window like the system
// alert, so that it can show a picture. It is used once: hideView removes and releases it.
class SLAlertView : public QWidget {
    Q_OBJECT
public:
    SLAlertView();
    ~SLAlertView() override;

    // Sets the title unless it is blank.
    QLabel* addTitle(const QString& title);
    QTextEdit* addSubtitle(const QString& subtitle);
    SLButton* addButton(const QString& title);
    SLButton* addButton(const QString& title, std::function<void()> actionBlock);
    SLButton* addButton(const QString& title, QObject* target, const char* selector);
    // A button's tap: its action, then closing when shouldDismissOnTapBtn is set.
    void buttonTapped(SLButton* button);
    // Loads the thumbnail from a web address through the platform's image loader; the placeholder stays
    // when that fails or the address is not http or https.
    void setThumbViewUrl(const QString& url);

    bool shouldDismissOnTapOutside() const { return m_shouldDismissOnTapOutside; }
    void setShouldDismissOnTapOutside(bool dismiss) { m_shouldDismissOnTapOutside = dismiss; }
    bool shouldDismissOnTapBtn() const { return m_shouldDismissOnTapBtn; }
    void setShouldDismissOnTapBtn(bool dismiss) { m_shouldDismissOnTapBtn = dismiss; }
    // A tap on the backdrop: ends editing, and closes the alert when shouldDismissOnTapOutside is set.
    void doTappedInView();
    void handleTap();

    // Shows it in AppDelegate::topView(), with no time limit.
    void show();
    void showIn(QWidget* view, double seconds = 0);
    // Fades out, then removes the backdrop and the alert.
    void hideView();
    bool isHiding() const { return m_hiding; }

    // A new alert over the top view with the text as title and one button "好".
    static SLAlertView* showMessage(const QString& text, std::function<void()> resumingBlock = {});

    // A separator line on the card.
    QWidget* showFullLine(qreal x, qreal y, qreal width, qreal height);
    // Places the thumbnail, title, subtitle and buttons on the card and sizes the card and the alert.
    void layoutSubviews();

    QWidget* rootView() const { return m_rootView; }
    QWidget* shadowView() const { return m_shadowView; }
    QWidget* contentView() const { return m_contentView; }
    platform::ImageView* thumbView() const { return m_thumbView; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QTextEdit* textView() const { return m_textView; }
    QList<SLButton*> buttons() const { return m_buttons; }
    QTimer* durationTimer() { return &m_durationTimer; }
    QObject* delegate() const { return m_delegate; }
    void setDelegate(QObject* delegate) { m_delegate = delegate; }
    qreal alertViewWidth() const { return m_alertViewWidth; }
    qreal alertViewHeight() const { return m_alertViewHeight; }
    qreal titleHeight() const { return m_titleHeight; }
    qreal textHeight() const { return m_textHeight; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fadeTo(qreal progress, std::function<void()> done);
    void setFade(qreal progress);
    void centreInRoot();

    QPointer<QWidget> m_rootView;
    QPointer<QWidget> m_shadowView;
    QWidget* m_contentView = nullptr;
    platform::ImageView* m_thumbView = nullptr;
    QLabel* m_titleLabel = nullptr;
    QTextEdit* m_textView = nullptr;
    QList<SLButton*> m_buttons;
    QList<QWidget*> m_lines;
    bool m_shouldDismissOnTapOutside = false;
    bool m_shouldDismissOnTapBtn = true;
    QTimer m_durationTimer;
    QPointer<QObject> m_delegate;
    int m_thumbGeneration = 0;
    QPointer<QVariantAnimation> m_fade;
    qreal m_fadeProgress = 0;
    bool m_hiding = false;
    qreal m_alertViewWidth = 240;
    qreal m_alertViewHeight = 0;
    qreal m_titleHeight = 0;
    qreal m_textHeight = 0;
};
