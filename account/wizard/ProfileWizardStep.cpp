/*
 * Base of every wizard screen: a background, a top bar with back and next buttons, a skip button,
 * and four step dots with the current one lit. Subclasses supply rightButtonAction and
 * skipBtnAction. goOn carries the type, body and account forward. goOn and leaveTo push onto the
 * navigation stack in friend mode and present otherwise, and backButtonAction mirrors this by
 * popping or dismissing.
 */
#include "account/wizard/ProfileWizardStep.h"

#include "account/login/AccountBackground.h"
#include "account/register/AccountForm.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/Screen.h"


ProfileWizardStep::ProfileWizardStep(int stepIndex, const QString& stepTitle, QObject* parent)
    : platform::ViewController(parent), m_stepIndex(stepIndex), m_stepTitle(stepTitle) {}

void ProfileWizardStep::loadView() {
    auto* v = new QWidget;
    // The view takes the controller's object name, so the two names match.
    v->setObjectName(objectName());
    setView(v);
}

void ProfileWizardStep::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    const QSize screen = platform::Screen::bounds().size();
    const int W = screen.width();
    const int H = screen.height();
    AccountBackground::fill(view(), QStringLiteral("login_background"));

    m_backButton = AccountForm::addTopBar(view(), m_stepTitle);
    connect(m_backButton, &platform::Button::clicked, this, &ProfileWizardStep::backButtonAction);
    // The next button goes into the same bar as the back button, 37 from the right edge.
    QWidget* bar = m_backButton->parentWidget();

    m_nextButton = new platform::Button(bar);
    m_nextButton->setObjectName(QStringLiteral("nextButton"));
    m_nextButton->setGeometry(W - 37, 6, 22, 22);
    const QPixmap next = platform::Image::named(QStringLiteral("nav_next"), QSize(22, 22));
    m_nextButton->setBackgroundImage(next);
    m_nextButton->setBackgroundImage(next, platform::Button::Highlighted);
    connect(m_nextButton, &platform::Button::clicked, this, [this] { rightButtonAction(); });

    m_skipButton = new platform::Button(view());
    m_skipButton->setObjectName(QStringLiteral("skipButton"));
    m_skipButton->setGeometry(W - 70, 78, 40, 20);
    m_skipButton->setTitle(QStringLiteral("跳过"));
    m_skipButton->setTitleFontSize(18);
    m_skipButton->setTitleColor(Qt::white);
    connect(m_skipButton, &platform::Button::clicked, this, [this] { skipBtnAction(); });

    auto* strip = new QWidget(view());
    strip->setObjectName(QStringLiteral("stepDots"));
    strip->setGeometry((W - 32) / 2, H - 55, 44, 5); // the last dot reaches past the 32-point strip
    const QPixmap off = platform::Image::named(QStringLiteral("doc_off"), QSize(5, 5));
    const QPixmap on = platform::Image::named(QStringLiteral("doc_on"), QSize(5, 5));
    for (int i = 0; i < 4; ++i) {
        // Dot i sits at x = 13i, so the four dots land at 0, 13, 26 and 39.
        auto* dot = new platform::Button(strip);
        dot->setObjectName(QStringLiteral("stepDot%1").arg(i));
        dot->setTag(i);
        dot->setGeometry(13 * i, 0, 5, 5);
        dot->setBackgroundImage(off);
        dot->setBackgroundImage(on, platform::Button::Highlighted);
        dot->setBackgroundImage(on, platform::Button::Selected);
        // Only the dot whose index equals the step index is selected, and the dots take no
        // touches.
        dot->setSelected(i == m_stepIndex);
        dot->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_dots << dot;
    }
}

platform::Button* ProfileWizardStep::stepDot(int index) const {
    // Out-of-range indexes give null.
    return index >= 0 && index < m_dots.size() ? m_dots.at(index).data() : nullptr;
}

void ProfileWizardStep::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    // Each appearance clears the left bar item and hides the navigation bar, because the step
    // draws its own top bar.
    navigationItem()->setLeftBarItem(nullptr);
    if (platform::NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(true);
}

void ProfileWizardStep::backButtonAction() {
    // Pops only when a navigation controller exists and friend mode is on; otherwise the step
    // dismisses itself.
    if (platform::NavigationController* nav = navigationController(); nav && isFriendMode())
        nav->popViewControllerAnimated(false);
    else
        dismissViewController(false);
}

void ProfileWizardStep::goOn(ProfileWizardStep* next) {
    // The data is copied before the next step is pushed or presented.
    next->setTypeStr(m_typeStr);
    next->setBodyDic(m_bodyDic);
    next->setNewAccount(m_newAccount);
    // Pushes without animation in friend mode; otherwise presents animated.
    if (platform::NavigationController* nav = navigationController(); nav && isFriendMode())
        nav->pushViewController(next, false);
    else
        presentViewController(next, true);
}

void ProfileWizardStep::leaveTo(platform::ViewController* screen, bool animated) {
    // A null screen is ignored. Otherwise this makes the same push-or-present choice as goOn,
    // using the caller's animation flag when presenting.
    if (!screen)
        return;
    if (platform::NavigationController* nav = navigationController(); nav && isFriendMode())
        nav->pushViewController(screen, false);
    else
        presentViewController(screen, animated);
}

platform::Button* ProfileWizardStep::backButton() const {
    return m_backButton;
}

platform::Button* ProfileWizardStep::nextButton() const {
    return m_nextButton;
}

platform::Button* ProfileWizardStep::skipButton() const {
    return m_skipButton;
}
