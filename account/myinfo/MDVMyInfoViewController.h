#pragma once

#include "account/myinfo/YMCaptureViewController.h"
#include "core/CDBaseVC.h"
#include "core/Patient.h"
#include "core/YMNetLib.h"
#include "platform/widgets/TableViewDataSource.h"
#include "platform/widgets/TableViewDelegate.h"

#include <QPointer>
#include <QStringList>

namespace platform {
class Button;
class DatePicker;
class ImageView;
class PickerView;
class TableView;
class TextField;
} // namespace platform

// "个人信息": the name, sex, weight, height, birthday and emergency phone of the patient it is made for (the
// tab shell's shown person, or the side menu's user), loaded on every appearance into that patient's
// health-profile cache and saved with PUT "profiles/healthProfiles"; the avatar row asks for an upload
// token, lets the person pick and crop a picture and uploads it under a key of its own, and the stored
// picture becomes the shown person's. The pickers open on the field's value; a value the profile lacks
// stays empty.
class MDVMyInfoViewController : public CDBaseVC,
                                public platform::TableViewDataSource,
                                public platform::TableViewDelegate,
                                public YMNetLibDelegate,
                                public PassImageDelegate {
    Q_OBJECT
public:
    explicit MDVMyInfoViewController(const Patient& patient, QObject* parent = nullptr);

    static QString profilePath() { return QStringLiteral("profiles/healthProfiles/baseInfos?"); }
    static QString savePath() { return QStringLiteral("profiles/healthProfiles"); }
    static QString tokenAction() { return QStringLiteral("action=getUpToken"); }
    // Where avatars are put, and the address the storage service serves them from.
    static QString avatarUploadBase();
    static QString avatarAddressBase();

    void getData();
    void sureButtonAction();
    void startAvatarRoad();
    void passImage(const QImage& image) override;

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    void textFieldDidEndEditing(platform::TextField* field) override;
    // Picked fields change only through their wheels; the phone takes digits only.
    bool textFieldShouldChangeCharacters(platform::TextField* field, int start, int length,
                                         const QString& replacement) override;

    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;

    // Test seams.
    platform::TableView* myInfoTable() const;
    platform::Button* sureButton() const;
    platform::TextField* nameTextField() const;
    platform::TextField* genderTextField() const;
    platform::TextField* weightTextField() const;
    platform::TextField* heightTextField() const;
    platform::TextField* birthdayTextField() const;
    platform::TextField* phoneTextField() const;
    platform::ImageView* headerImage() const;
    QString tokenStr() const { return m_tokenStr; }
    platform::ViewController* captureScreen() const { return m_captureScreen; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    platform::TextField* makeField(QWidget* cell, const QRect& frame, const QString& name);
    // A wheel of the list as the field's input view, open on the field's value.
    platform::PickerView* attachPicker(platform::TextField* field, const QStringList& values);
    void attachDatePicker(platform::TextField* field);
    // What the health-profile cache gives the row's field; empty without a cache.
    QString cachedText(int row) const;
    void showSourceSheet();
    void pickPicture(bool camera);
    void picturePicked(const QImage& image);
    void uploadAvatar(const QImage& crop);
    void avatarUploaded(const QVariantMap& reply, const QString& error);
    void showBars();

    Patient m_patient;
    QStringList m_leftTitleArray;
    QStringList m_genderArray;
    QStringList m_weightArray;
    QStringList m_heightArray;
    QString m_tokenStr;
    QPointer<platform::TableView> m_myInfoTable;
    QPointer<platform::Button> m_sureButton;
    QPointer<platform::ImageView> m_mHeaderImage;
    QPointer<platform::TextField> m_nameTextField;
    QPointer<platform::TextField> m_genderTextField;
    QPointer<platform::TextField> m_weightTextField;
    QPointer<platform::TextField> m_heightTextField;
    QPointer<platform::TextField> m_birthdayTextField;
    QPointer<platform::TextField> m_phoneTextField;
    QPointer<platform::ViewController> m_captureScreen;
    // The cropped avatar shown until the screen goes, whatever rebuilds the table.
    QPixmap m_avatar;
    // Set while the crop is up: its return is no new visit and keeps what the person typed.
    bool m_keepEdits = false;
};
