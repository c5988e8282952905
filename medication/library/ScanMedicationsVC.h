#pragma once

#include "core/CDBaseVC.h"
#include "core/Patient.h"
#include "core/YMNetLib.h"

#include <QPointer>
#include <QString>

namespace platform {
class CodeScanner;
class CodeScannerView;
class ImageView;
} // namespace platform

// "扫描二维码": reads the code on a drug package with the camera, asks the server for the library entry
// with that code and opens the plan editor with it as a new plan of the patient. After a read the scanner
// stays stopped: another code needs a new visit from the library. A code the server does not know goes back
// with a toast.
class ScanMedicationsVC : public CDBaseVC, public YMNetLibDelegate {
    Q_OBJECT
public:
    static constexpr const char* kPath = "drugs/libs/drug?";

    explicit ScanMedicationsVC(const Patient& patient, QObject* parent = nullptr);
    ~ScanMedicationsVC() override;

    bool running() const { return m_running; }
    QString qcodeString() const { return m_qcodeString; }
    platform::CodeScanner* scanner() const;
    platform::CodeScannerView* scanView() const { return m_scanView; }
    platform::ImageView* line() const;
    int num() const;

    void startRunning();
    void stopRunning();
    // The texts of the codes in one frame; the first is asked for.
    void codesRead(const QStringList& texts);

    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void backButtonAction();

    Patient m_patient;
    platform::CodeScannerView* m_scanView = nullptr;
    bool m_running = false;
    QString m_qcodeString;
};
