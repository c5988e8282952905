/*
 * Shows one nickname field and a confirm button for the relative the screen was made for.
 * Confirming sends a PUT with the current user's id, the relative's patient id and the typed text.
 * The answer either pops back to the root screen or shows a failure tip. The field's starting text
 * comes from the info map, so setInfoDic must be called before the view loads for the field to be
 * prefilled.
 */
#include "account/relatives/UpdateNickNameVC.h"

#include "account/Localization.h"
#include "core/Session.h"
#include "core/Tool.h"
#include "core/YMNetDataUtil.h"
#include "core/YMUIUtil.h"
#include "core/YMUtil.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/TextField.h"
#include "platform/Screen.h"

UpdateNickNameVC::UpdateNickNameVC(const Patient& patient, QObject* parent)
    : CDBaseVC(parent), m_patient(patient) {
    setObjectName(QStringLiteral("UpdateNickNameVC"));
}

void UpdateNickNameVC::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    setNavTitle(QStringLiteral("设置昵称"));
    setTitle(QStringLiteral("设置昵称"));
    const int width = platform::Screen::bounds().width();
    auto* box = new QWidget(view());
    box->setAttribute(Qt::WA_StyledBackground);
    box->setObjectName(QStringLiteral("nicknameBox"));
    box->setStyleSheet(QStringLiteral("#nicknameBox{border:1px solid #656D78;border-radius:5px;}"));
    box->setGeometry(15, 15, width - 30, 43);
    m_numTextFiled = new platform::TextField(box);
    m_numTextFiled->setObjectName(QStringLiteral("numTextFiled"));
    m_numTextFiled->setGeometry(15, 6, box->width() - 30, 30);
    m_numTextFiled->setPlaceholderText(QStringLiteral("昵称"));
    m_numTextFiled->setDelegate(this);
    // m_infoDic is read only here, at load time; if it has no nickname, or an empty one, the field
    // stays empty and shows its placeholder.
    const QString nick = YMNetDataUtil::textValue(m_infoDic.value(QStringLiteral("nickName")));
    if (!nick.isEmpty())
        m_numTextFiled->setText(nick);

    m_sureButton = new platform::Button(view());
    m_sureButton->setObjectName(QStringLiteral("sureButton"));
    m_sureButton->setGeometry(15, 78, width - 30, 45);
    m_sureButton->setTitle(QStringLiteral("确定"));
    m_sureButton->setTitleColor(Qt::white);
    m_sureButton->setTitleColor(Qt::white, platform::Button::Highlighted);
    m_sureButton->setBackgroundImage(Tool::imageWithColor(Tool::colorWithHexString(QStringLiteral("#15BEEE"))));
    m_sureButton->setBackgroundImage(Tool::imageWithColor(Tool::colorWithHexString(QStringLiteral("#26699E"))),
                                     platform::Button::Highlighted);
    m_sureButton->setCornerRadius(22.5);
    connect(m_sureButton, &platform::Button::clicked, this, &UpdateNickNameVC::sureButtonAction);
}

void UpdateNickNameVC::sureButtonAction() {
    // If the field is gone or fails validation, a tip is shown and no request is sent.
    if (!m_numTextFiled || !YMUtil::validateTextField(m_numTextFiled)) {
        YMUIUtil::getInstance().showTipViewAutoDis(Localization::text(QStringLiteral("请输入昵称")));
        return;
    }
    // This screen passes itself as the delegate, so the answer arrives in NetDoOverSuccess or
    // NetDoOverFaild below.
    YMNetLib::getInstance().connectWithAction(
        nicknamePath(), QStringLiteral("PUT"), {},
        QVariantMap{{QStringLiteral("userId"), Session::current().userId()},
                    {QStringLiteral("friendPatientId"), m_patient.id},
                    {QStringLiteral("friendUserName"), m_numTextFiled->text()}},
        this);
}

void UpdateNickNameVC::NetDoOverSuccess(QVariant reply, const NetRequest&) {
    // Only a success state that reads as the integer 1 counts; any other value falls through to
    // the same failure tip as a network error.
    if (YMNetDataUtil::integerValue(YMNetDataUtil::getSuccessState(reply)) == 1) {
        YMUIUtil::getInstance().showTipViewAutoDis(Localization::text(QStringLiteral("昵称更新成功")));
        // Popping to the root removes this screen and every screen pushed before it, not just one
        // level.
        if (platform::NavigationController* nav = navigationController())
            nav->popToRootViewControllerAnimated(true);
        return;
    }
    YMUIUtil::getInstance().showTipViewAutoDis(Localization::text(QStringLiteral("昵称更新失败")));
}

void UpdateNickNameVC::NetDoOverFaild(const QVariantMap&, const NetRequest&) {
    YMUIUtil::getInstance().showTipViewAutoDis(Localization::text(QStringLiteral("昵称更新失败")));
}

platform::TextField* UpdateNickNameVC::numTextFiled() const {
    return m_numTextFiled;
}

platform::Button* UpdateNickNameVC::sureButton() const {
    return m_sureButton;
}
