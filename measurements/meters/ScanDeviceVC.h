#pragma once

#include "core/CDBaseVC.h"

#include <QString>

namespace platform {
class CodeScannerView;
}

// "二维码/条形码": reads the device number printed as a code on a meter, posts it as "DEVICE-NO"
// ({"TYPE-KEY": the kind word, "DEVICE-VALUE": the text}) and goes back by itself. It stops at the first code
// read; the next scan needs a new scanner. Without a camera it says so and reads nothing.
class ScanDeviceVC : public CDBaseVC {
    Q_OBJECT
public:
    explicit ScanDeviceVC(QObject* parent = nullptr);

    // "BloodPressure" or "BloodGlucose", sent on as "TYPE-KEY".
    void setTypeStr(const QString& kind) { m_typeStr = kind; }
    QString typeStr() const { return m_typeStr; }
    bool running() const { return m_running; }
    platform::CodeScannerView* scanView() const { return m_scanView; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void codesRead(const QStringList& texts);
    void backButtonAction();

    QString m_typeStr;
    platform::CodeScannerView* m_scanView = nullptr;
    bool m_running = false;
};
