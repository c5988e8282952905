#pragma once

#include "platform/GestureRecognizer.h"
#include "platform/NavigationController.h"
#include "platform/TextField.h"
#include "platform/ViewController.h"

#include <QPointer>

namespace platform {
class Button;
}

// The base of most screens: white background, the "bg_title" bar without a separator line, a centred white
// title from navTitle, the "nav_back" button that pops, swipe-back only when there is a screen to go back
// to, and the "完成" keyboard toolbar on every text field that has the screen as delegate.
class CDBaseVC : public platform::ViewController,
                 public platform::TextFieldDelegate,
                 public platform::NavigationControllerDelegate,
                 public platform::GestureRecognizerDelegate {
    Q_OBJECT
public:
    explicit CDBaseVC(QObject* parent = nullptr);

    QString navTitle() const { return m_navTitle; }
    void setNavTitle(const QString& title) { m_navTitle = title; }

    virtual void navigationBack();
    // Gives a screen that is not a CDBaseVC (one a closed client hands over) the same bar: the white title
    // of its own title and the back button that pops it.
    static void dressForeignScreen(platform::ViewController* screen);
    void doAddToolbar(platform::TextField* field);
    void dismissKeyBoard();
    void doneInputText() { dismissKeyBoard(); }
    platform::TextField* currentTextField() const { return m_currentTextField; }

    void textFieldDidBeginEditing(platform::TextField* field) override;
    bool textFieldShouldReturn(platform::TextField* field) override;
    bool gestureRecognizerShouldBegin(platform::GestureRecognizer* recognizer) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    QPointer<platform::Button> _customBackButton;

private:
    // The bar's look, the title and the back button (returned, its click not yet connected).
    static platform::Button* dressBar(platform::ViewController* screen, const QString& title);

    QString m_navTitle;
    QPointer<platform::TextField> m_currentTextField;
};
