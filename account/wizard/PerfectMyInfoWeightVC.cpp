/*
 * Last wizard step. It adds the weight to the shared draft and saves the draft with one PUT. When
 * no patient id is known yet, it signs the new account in first. Replies come back through the
 * network delegate, matched by method and path. A saved profile leads to an alert that ends the
 * wizard at the binding screen, at the login screen, or back before the relative wizard.
 */
#include "account/wizard/PerfectMyInfoWeightVC.h"

#include "account/login/MDVLoginMainViewController.h"
#include "account/wizard/PerfectMyInfoSexVC.h"
#include "core/Session.h"
#include "core/YMNetDataUtil.h"
#include "core/YMUIUtil.h"
#include "measurements/MeasurementScreens.h"
#include "platform/AlertView.h"
#include "platform/NavigationController.h"

PerfectMyInfoWeightVC::PerfectMyInfoWeightVC(QObject* parent)
    : ProfileWizardPickerStep(3, QStringLiteral("体重"), 50, 150, parent) {
    setObjectName(QStringLiteral("PerfectMyInfoWeightVC"));
}

void PerfectMyInfoWeightVC::rightButtonAction() {
    // A draft is created here when no earlier step passed one, so the weight is always recorded.
    if (!m_myInfoDic)
        m_myInfoDic = std::make_shared<QVariantMap>();
    m_myInfoDic->insert(QStringLiteral("weight"), selectedValue());
    // There are three routes. Friend mode uses the relative's id from the body map. Otherwise the
    // id from this screen's own earlier login is used, so a retry after a failed PUT skips signing
    // in again. With neither, the account logs in first.
    if (isFriendMode())
        sendProfile(YMNetDataUtil::textValue(bodyDic().value(QStringLiteral("friendPatientId"))));
    else if (!m_signedInPatientId.isEmpty())
        sendProfile(m_signedInPatientId);
    else
        signInNewAccount();
}

void PerfectMyInfoWeightVC::signInNewAccount() {
    const NewAccount account = newAccount();
    if (account.phone.isEmpty()) {
        // Nobody to write for: no stored id of another login may stand in.
        YMUIUtil::getInstance().showTipViewAutoDis(failureText());
        return;
    }
    YMNetLib::getInstance().connectWithAction(
        MDVLoginMainViewController::loginPath(), QStringLiteral("POST"), {},
        MDVLoginMainViewController::loginBody(account.phone, account.passwordDigest), this);
}

void PerfectMyInfoWeightVC::sendProfile(const QString& patientId) {
    // Edits a copy, then writes it back into the shared draft so the draft holds the same
    // patientId as the request.
    QVariantMap body = *m_myInfoDic;
    if (patientId.isEmpty())
        body.remove(QStringLiteral("patientId"));
    else
        body.insert(QStringLiteral("patientId"), patientId);
    *m_myInfoDic = body;
    YMNetLib::getInstance().connectWithAction(profilePath(), QStringLiteral("PUT"), {}, body, this);
}

void PerfectMyInfoWeightVC::NetDoOverSuccess(QVariant reply, const NetRequest& request) {
    // Replies are told apart by method and path; replies to any other request are ignored.
    if (request.is(QStringLiteral("POST"), MDVLoginMainViewController::loginPath())) {
        const QVariantMap map = reply.toMap();
        // An incomplete login stops here with the failure tip, and no profile is sent.
        if (!MDVLoginMainViewController::isCompleteLogin(map)) {
            YMUIUtil::getInstance().showTipViewAutoDis(failureText());
            return;
        }
        Session::current().signIn(map);
        // The id is read back from the session after signIn and kept for retries.
        m_signedInPatientId = Session::current().signedInPatientId();
        sendProfile(m_signedInPatientId);
    } else if (request.is(QStringLiteral("PUT"), profilePath())) {
        if (YMNetDataUtil::isSuccess(reply))
            showSavedAlert();
        else
            YMUIUtil::getInstance().showTipViewAutoDis(failureText());
    }
}

void PerfectMyInfoWeightVC::NetDoOverFaild(const QVariantMap&, const NetRequest&) {
    YMUIUtil::getInstance().showTipViewAutoDis(failureText());
}

void PerfectMyInfoWeightVC::showSavedAlert() {
    const bool friendMode = isFriendMode();
    auto* alert = new platform::AlertView(QString(), QStringLiteral("您所添加的用户暂无绑定设备，赶紧帮忙添加一个吧。"),
                                          friendMode ? QStringLiteral("取消") : QStringLiteral("立即体验"),
                                          {QStringLiteral("绑定设备")});
    // The alert can outlive this screen, so the callback holds a guarded pointer and does nothing
    // once the screen is gone.
    QPointer<PerfectMyInfoWeightVC> self(this);
    alert->onButton = [self, friendMode](int index) {
        if (!self)
            return;
        // Index 1 ends at binding. Any other index leaves the relative wizard in friend mode, or
        // opens login otherwise.
        if (index == 1)
            self->endAtBinding();
        else if (friendMode)
            self->leaveFriendWizard();
        else
            self->endAtLogin(false);
    };
    alert->show();
}

void PerfectMyInfoWeightVC::endAtBinding() {
    if (isFriendMode()) {
        // In friend mode the binding screen gets only the relative's id, plus the "FRIEND" type
        // and the body map, and leaveTo shows it.
        platform::ViewController* binding = makeBindingScreen(
            Patient{YMNetDataUtil::textValue(bodyDic().value(QStringLiteral("friendPatientId"))), {}, {}},
            QStringLiteral("FRIEND"), bodyDic());
        m_endScreen = binding;
        leaveTo(binding, false);
        return;
    }
    // The new account has signed in: the binding screen acts for its patient.
    auto* nav = new platform::NavigationController(makeBindingScreen(Session::current().shownPatient(), QString()));
    // Records the binding screen itself, not its navigation wrapper.
    m_endScreen = nav->topViewController();
    presentViewController(nav, true);
}

void PerfectMyInfoWeightVC::endAtLogin(bool animated) {
    auto* login = new MDVLoginMainViewController;
    login->view()->setGeometry(view()->geometry());
    m_endScreen = login;
    presentViewController(login, animated);
}

void PerfectMyInfoWeightVC::leaveFriendWizard() {
    // Back to where the add-relative screen was opened from: the relative is followed and has a profile.
    platform::NavigationController* nav = navigationController();
    if (!nav)
        return;
    const QList<platform::ViewController*> stack = nav->viewControllers();
    for (int i = 0; i < stack.size(); ++i) {
        if (qobject_cast<PerfectMyInfoSexVC*>(stack.at(i))) {
            // Pops to the screen two below the first sex step, clamped at index 0. With the sex
            // step at index 3 it pops to index 1. With no sex step in the stack, nothing happens.
            nav->popToViewController(stack.at(std::max(0, i - 2)), false);
            return;
        }
    }
}

void PerfectMyInfoWeightVC::skipBtnAction() {
    // Skipping sends no request: friend mode goes straight to binding, and otherwise the login
    // screen opens animated.
    if (isFriendMode()) {
        endAtBinding();
        return;
    }
    endAtLogin(true);
}
