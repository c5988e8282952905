#pragma once

#include "core/Patient.h"
#include "platform/ViewController.h"

class QLabel;
namespace platform {
class ImageView;
}

// The result of a side-menu blood-pressure upload: the three values and the server's level as a picture;
// "查看历史记录" opens the patient's history.
class MDVAddResultVC : public platform::ViewController {
    Q_OBJECT
public:
    explicit MDVAddResultVC(const Patient& patient, QObject* parent = nullptr);

    // The level picture of a blood-pressure level ("add-nor" ... "add-low"); empty for any other.
    static QString levelImageName(int level);

    QString bpStr() const { return m_bpStr; }
    void setBpStr(const QString& text) { m_bpStr = text; }
    QString hrStr() const { return m_hrStr; }
    void setHrStr(const QString& text) { m_hrStr = text; }
    QString statusStr() const { return m_statusStr; }
    void setStatusStr(const QString& text) { m_statusStr = text; }
    QString BGStr() const { return m_bgStr; }
    void setBGStr(const QString& text) { m_bgStr = text; }

    // The picture shown (empty: none).
    QString shownLevelImage() const { return m_shownImage; }

    void backButtonAction();
    void sureButtonAction();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    Patient m_patient;
    QString m_bpStr;
    QString m_hrStr;
    QString m_statusStr;
    QString m_bgStr;
    QString m_shownImage;
    platform::ImageView* m_statusImageView = nullptr;
    QLabel* m_bpShouNumLabel = nullptr;
    QLabel* m_bpShuNumLabel = nullptr;
    QLabel* m_hrNumLabel = nullptr;
};
