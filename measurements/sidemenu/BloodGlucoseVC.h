#pragma once

#include "core/Patient.h"
#include "core/YMNetLib.h"
#include "platform/ViewController.h"

#include <QList>
#include <QPointer>

namespace platform {
class Button;
class LineChart;
} // namespace platform

// The side menu's glucose history: fetches its patient's readings ("action=synBGs"), keeps them in
// SideMenuReadings, newest first, and draws the values of the last 7, 30 or 90 days as one line.
class BloodGlucoseVC : public platform::ViewController, public YMNetLibDelegate {
    Q_OBJECT
public:
    static QString historyAction() { return QStringLiteral("action=synBGs"); }

    explicit BloodGlucoseVC(const Patient& patient, QObject* parent = nullptr);

    // The values drawn for the chosen period, newest first, and the chart that draws them (null while the
    // period has none).
    QList<qreal> BGArrayPoint() const { return m_BGArrayPoint; }
    platform::LineChart* lineChartView() const;
    platform::Button* currentButton() const;
    platform::Button* periodButton(int days) const;

    void buttonAction(platform::Button* button);
    void clickRight();
    void backButtonAction();
    // Draws the readings of the last `days` days; an empty period is told unless `tellEmpty` is false.
    void BGViewShow(int days, bool tellEmpty = true);

    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    platform::Button* addPeriodButton(const QString& title, int days, int index);
    void keepReadings(const QVariantList& readings);

    Patient m_patient;
    QWidget* m_mainView = nullptr;
    QList<platform::Button*> m_periodButtons;
    QPointer<platform::Button> m_currentButton;
    QPointer<QWidget> m_BGView;
    QPointer<platform::LineChart> m_lineChartView;
    QList<qreal> m_BGArrayPoint;
};
