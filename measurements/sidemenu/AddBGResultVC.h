#pragma once

#include "core/Patient.h"
#include "platform/ViewController.h"

#include <QString>

class QLabel;

namespace platform {
class Button;
class ImageView;
} // namespace platform

// The server's class of a glucose reading just stored, with its value and period; leads to the patient's
// history.
class AddBGResultVC : public platform::ViewController {
    Q_OBJECT
public:
    explicit AddBGResultVC(const Patient& patient, QObject* parent = nullptr);

    // The value as entered, the period text ("早起" ...) and the reply's "status".
    QString BGStr() const { return m_BGStr; }
    void setBGStr(const QString& text) { m_BGStr = text; }
    QString timeStr() const { return m_timeStr; }
    void setTimeStr(const QString& text) { m_timeStr = text; }
    QString levelStr() const { return m_levelStr; }
    void setLevelStr(const QString& text) { m_levelStr = text; }

    // "GB_level_low" ... for "status" 1 to 4; empty (no picture) for any other.
    static QString statusPicture(int status);
    QString statusPictureName() const { return m_statusPictureName; }
    QLabel* valueLabel() const { return m_valueLabel; }
    QLabel* periodLabel() const { return m_periodLabel; }
    platform::Button* historyButton() const { return m_historyButton; }

    void historyButtonAction();
    void backButtonAction();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    Patient m_patient;
    QString m_BGStr;
    QString m_timeStr;
    QString m_levelStr;
    QString m_statusPictureName;
    platform::ImageView* m_statusImage = nullptr;
    QLabel* m_valueLabel = nullptr;
    QLabel* m_periodLabel = nullptr;
    platform::Button* m_historyButton = nullptr;
};
