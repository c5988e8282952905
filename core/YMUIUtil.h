#pragma once

#include "platform/WeakInterface.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

class YMUIUtilDelegate {
public:
    virtual ~YMUIUtilDelegate() = default;
    virtual void reshowAlertView() {}
};

// The application's short feedback on its first window: one progress view while a request runs, one
// five-second toast, and the two-button confirmation alert (the platform's ProgressHUD, Toast and AlertView).
class YMUIUtil : public QObject {
    Q_OBJECT
public:
    static YMUIUtil& getInstance();

    void showLoadingWithTitle(const QString& title);
    void hideLoadingView();
    QWidget* progressHUD() const;
    QString progressTitle() const;

    void showTipViewAutoDis(const QString& text);
    // The one short toast for a request that got no usable answer (no connection, time-out, error status,
    // not JSON), where a screen has no failure text of its own; what the screen shows stays.
    static QString networkFailureText();
    void showNetworkFailure();
    // The one short toast for an answer that came but refused ("success" not 1, or not the shape the screen
    // reads), where a screen has no failure text of its own; told apart from the network toast, since the
    // network did answer.
    static QString refusalText();
    void showRefusal();
    void showTipViewAutoDisWithTitle(const QString& text, const QString& ignored);
    void closeView();
    QWidget* tipView() const;
    // The text of the toast now shown, empty when none.
    QString tipText() const;

    // A system alert titled "提示"; the cancel button has index 0, the confirm button 1.
    void showAlertViewWithMessage(const QString& message, const QString& cancelTitle, const QString& sureTitle,
                                  std::function<void(int buttonIndex)> onButton);

    void setDelegate(YMUIUtilDelegate* delegate) { m_delegate.reset(delegate); }

private:
    YMUIUtil();
    platform::WeakInterface<YMUIUtilDelegate> m_delegate;
};
