#pragma once

#include "core/CDBaseVC.h"
#include "core/Patient.h"
#include "core/YMNetLib.h"

#include <QPointer>

class QLabel;
class QPlainTextEdit;
namespace platform {
class Toolbar;
}

// "反馈": the person types a problem or a suggestion and sends it ("action=uploadFeedback") for the patient
// it is made for; the text reaches the server as typed. The screen stays open whatever the answer, the
// text with it.
class FeedbackVC : public CDBaseVC, public YMNetLibDelegate {
    Q_OBJECT
public:
    explicit FeedbackVC(const Patient& patient, QObject* parent = nullptr);

    static QString feedbackAction() { return QStringLiteral("action=uploadFeedback"); }
    static QString promptText() { return QStringLiteral("写下您遇到的问题和建议"); }
    static QString sentText() { return QStringLiteral("提交成功，谢谢您的反馈"); }
    static QString failedText() { return QStringLiteral("提交失败，请稍后再试"); }
    static QString emptyText() { return QStringLiteral("反馈内容不能为空"); }
    // The moment as the server takes it: "yyyy-M-dTHH:mm:ss".
    static QString feedbackDate(const QDateTime& moment);

    void clickRight();

    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;

    // Test seams.
    QPlainTextEdit* feedbackText() const;
    QLabel* tipLabel() const;
    platform::Toolbar* keyboardBar() const;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void textViewDidChange();
    void showKeyboardBar(bool shown);
    void layoutKeyboardBar(const QSize& viewSize);
    static bool isFeedback(const NetRequest& request);

    Patient m_patient;
    QPointer<QPlainTextEdit> m_feedbackText;
    QPointer<QObject> m_textObject;
    QPointer<QLabel> m_tipLabel;
    QPointer<platform::Toolbar> m_keyboardBar;
};
