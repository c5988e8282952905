/*
 * Takes one new lab value for the patient and posts it to the history path. setTypeStr must give a
 * lab's display name before the screen loads. That name titles the screen, picks the unit beside
 * the field and the rules the entry must pass, and supplies the history type sent with the value.
 * Typing is filtered keystroke by keystroke, the whole text is checked again on "确定", and an
 * accepted save pops back to the list.
 */
#include "healthfile/labs/InputNumViewController.h"

#include "core/Tool.h"
#include "core/YMUIUtil.h"
#include "healthfile/record/HealthProfile.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/TextField.h"

#include <QDebug>
#include <QLabel>

InputNumViewController::InputNumViewController(const Patient& patient, QObject* parent)
    : CDBaseVC(parent), m_patient(patient) {
    setObjectName(QStringLiteral("InputNumViewController"));
}

void InputNumViewController::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    // viewWillAppear sets the nav title again, so a type set after loading still shows.
    setNavTitle(m_typeStr);
    setTitle(m_typeStr);
    const int width = platform::Screen::bounds().width();
    m_numTextFiled = new platform::TextField(view());
    m_numTextFiled->setObjectName(QStringLiteral("numTextFiled"));
    m_numTextFiled->setGeometry(15, 15, width - 120, 45);
    m_numTextFiled->setAlignment(Qt::AlignCenter);
    m_numTextFiled->setPlaceholderText(QStringLiteral("0"));
    m_numTextFiled->setStyleSheet(QStringLiteral("background:white;"));
    m_numTextFiled->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_numTextFiled->setDelegate(this);
    m_unitLabel = new QLabel(view());
    m_unitLabel->setObjectName(QStringLiteral("unitLabel"));
    m_unitLabel->setGeometry(width - 110, 15, 80, 45);
    m_unitLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_sureButton = new platform::Button(view());
    m_sureButton->setObjectName(QStringLiteral("sureButton"));
    m_sureButton->setGeometry(15, 80, width - 30, 45);
    m_sureButton->setTitle(QStringLiteral("确定"));
    m_sureButton->setTitleColor(Qt::white);
    m_sureButton->setTitleColor(Qt::white, platform::Button::Highlighted);
    m_sureButton->setBackgroundImage(Tool::imageWithColor(Tool::colorWithHexString(QStringLiteral("#15BEEE"))));
    m_sureButton->setBackgroundImage(Tool::imageWithColor(Tool::colorWithHexString(QStringLiteral("#26699E"))),
                                     platform::Button::Highlighted);
    connect(m_sureButton, &platform::Button::clicked, this, &InputNumViewController::sureButtonAction);
}

void InputNumViewController::viewWillAppear(bool animated) {
    CDBaseVC::viewWillAppear(animated);
    setNavTitle(m_typeStr);
    const int width = platform::Screen::bounds().width();
    // An unknown name leaves the unit empty and keeps the wide layout.
    const healthprofile::LabValue* lab = healthprofile::labValueForName(m_typeStr);
    m_unitLabel->setText(lab ? lab->unit : QString());
    // A "%" unit needs only a 20-wide label, so the field grows by 60. On a 375-wide screen it
    // spans 15 to 330 instead of 15 to 270.
    if (lab && lab->unit == QLatin1String("%")) {
        m_numTextFiled->setGeometry(15, 15, width - 60, 45);
        m_unitLabel->setGeometry(width - 40, 15, 20, 45);
    } else {
        m_numTextFiled->setGeometry(15, 15, width - 120, 45);
        m_unitLabel->setGeometry(width - 110, 15, 80, 45);
    }
    // Any preset m_numStr is shown, and the field takes focus.
    m_numTextFiled->setText(m_numStr);
    m_numTextFiled->becomeFirstResponder();
}

bool InputNumViewController::textFieldShouldChangeCharacters(platform::TextField* field, int start, int length,
                                                             const QString& replacement) {
    // The text is built as it would read after the edit, so the decimal-point count covers old and
    // new characters alike. Typing "." into "3.5" is refused, while pasting "12" is allowed.
    QString text = field->text();
    text.replace(start, length, replacement);
    // Any non-digit in the replacement, such as "-" or ",", refuses the whole edit. An empty
    // replacement, as from a deletion, always passes this loop.
    for (const QChar c : replacement)
        if (!c.isDigit() && c != QLatin1Char('.'))
            return false;
    return text.count(QLatin1Char('.')) <= 1;
}

void InputNumViewController::sureButtonAction() {
    const QString text = m_numTextFiled ? m_numTextFiled->text() : QString();
    // An unknown lab ends the action silently, before the empty-text check.
    const healthprofile::LabValue* lab = healthprofile::labValueForName(m_typeStr);
    if (!lab)
        return;
    if (text.isEmpty()) {
        YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("请输入%1数").arg(lab->name));
        return;
    }
    // isAcceptedEntry judges the text against this lab. A rejection shows the "correct value" tip
    // and sends nothing.
    if (!healthprofile::isAcceptedEntry(*lab, text)) {
        YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("请输入正确的%1数").arg(lab->name));
        return;
    }
    // createDate is the current clock time as fourteen digits, from year to second. The value is
    // sent as the typed text, not as a number.
    const QVariantMap body{
        {QStringLiteral("patientId"), m_patient.id},
        {QStringLiteral("value"), text},
        {QStringLiteral("createDate"), platform::Clock::now().toString(QStringLiteral("yyyyMMddHHmmss"))},
        {QStringLiteral("type"), lab->historyType}};
    YMNetLib::getInstance().connectWithAction(addPath(), QStringLiteral("POST"), {}, body, this);
}

void InputNumViewController::NetDoOverSuccess(QVariant reply, const NetRequest& request) {
    if (!request.is(QStringLiteral("POST"), addPath()))
        return;
    qInfo() << "RES" << YMNetDataUtil::getSuccessState(reply);
    if (!YMNetDataUtil::isSuccess(reply)) {
        YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("资料保存失败"));
        return;
    }
    YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("资料保存成功"));
    // Popping returns to the history list, whose viewWillAppear reloads the values and so shows
    // the new one.
    if (platform::NavigationController* nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void InputNumViewController::NetDoOverFaild(const QVariantMap&, const NetRequest&) {
    // The field keeps its text, so "确定" can be pressed again.
    YMUIUtil::getInstance().showNetworkFailure();
}

platform::TextField* InputNumViewController::numTextFiled() const {
    return m_numTextFiled;
}
