#pragma once

#include "core/CDBaseVC.h"
#include "core/Patient.h"
#include "core/YMNetLib.h"

#include <QPointer>
#include <QVariantMap>

namespace platform {
class Button;
class TextField;
} // namespace platform

// "设置昵称": renames the relative it is made for (PUT "friends/friend/nickname") and returns to the personal
// centre.
class UpdateNickNameVC : public CDBaseVC, public YMNetLibDelegate {
    Q_OBJECT
public:
    explicit UpdateNickNameVC(const Patient& patient, QObject* parent = nullptr);

    static QString nicknamePath() { return QStringLiteral("friends/friend/nickname"); }

    Patient patient() const { return m_patient; }
    // The relative's record of the list: the nickname the field starts with.
    QVariantMap infoDic() const { return m_infoDic; }
    void setInfoDic(const QVariantMap& info) { m_infoDic = info; }

    void sureButtonAction();

    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;

    platform::TextField* numTextFiled() const;
    platform::Button* sureButton() const;

protected:
    void viewDidLoad() override;

private:
    Patient m_patient;
    QVariantMap m_infoDic;
    QPointer<platform::TextField> m_numTextFiled;
    QPointer<platform::Button> m_sureButton;
};
