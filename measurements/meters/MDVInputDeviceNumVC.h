#pragma once

#include "core/CDBaseVC.h"
#include "core/Patient.h"
#include "core/YMNetLib.h"

#include <QPointer>
#include <QVariantMap>

class QTextBrowser;
namespace platform {
class Button;
class ImageView;
class TextField;
} // namespace platform

// "设备绑定": binds a meter to the patient it is handed by its device number, typed or scanned, or unbinds
// the bound meter it was opened with. The number field takes only letters and digits; in unbind mode it is
// read-only and the handed-in number is what "解绑" sends. The outcome shows in a toast and the screen stays.
class MDVInputDeviceNumVC : public CDBaseVC, public YMNetLibDelegate {
    Q_OBJECT
public:
    static constexpr const char* kBindPath = "devices/gprs/patientDevices/binding";
    static constexpr const char* kUnbindPath = "devices/gprs/patientDevices/binding?";

    explicit MDVInputDeviceNumVC(const Patient& patient, QObject* parent = nullptr);

    // The bound meter's number: unbind mode; empty: bind mode.
    void setImeiS(const QString& imei) { m_imeiS = imei; }
    void setTitleStr(const QString& title) { m_titleStr = title; }
    // The meter kind: "0" and "1" the two pressure meters, "2" the glucose meter.
    void setTypeStr(const QString& kind) { m_typeStr = kind; }
    // The relative's dictionary when acting for a relative; it only travels along.
    void setDateD(const QVariantMap& relative) { m_dateD = relative; }

    QString imeiS() const { return m_imeiS; }
    QString typeStr() const { return m_typeStr; }
    QVariantMap dateD() const { return m_dateD; }
    bool isUnbindMode() const { return !m_imeiS.isEmpty(); }
    Patient patient() const { return m_patient; }
    // "1" for the pressure meters, "2" for the glucose meter.
    QString meterType() const;
    // What a meter's number holds: ASCII letters and digits.
    static bool isDeviceNumberText(const QString& text);

    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;
    bool textFieldShouldChangeCharacters(platform::TextField* field, int start, int length,
                                         const QString& replacement) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutViews();
    void showKind();
    void updateView();
    void bind();
    void unbind();
    void openScanner();
    void numberScanned(const QVariant& object);

    Patient m_patient;
    QString m_imeiS;
    QString m_titleStr;
    QString m_typeStr;
    QVariantMap m_dateD;
    QWidget* m_box = nullptr;
    QPointer<platform::TextField> m_numT;
    QPointer<platform::Button> m_sureButton;
    QPointer<platform::Button> m_cancleButton;
    QPointer<platform::Button> m_scanButton;
    QPointer<QTextBrowser> m_webView;
    QPointer<platform::ImageView> m_infoImageView;
};
