#pragma once

#include "core/YMNetLib.h"
#include "measurements/MeasurementScreens.h"
#include "measurements/readings/Readings.h"
#include "platform/ViewController.h"

#include <QPointer>
#include <QVariantList>

class QLabel;
class NewLineChartView;

namespace platform {
class Button;
}

// The landscape trend charts of one patient: blood pressure, glucose (all stages or one) or heart rate over
// the last 7, 30 or 90 days, with the number of readings in the window.
class HorizontalViewController : public platform::ViewController, public TrendChartScreen, public YMNetLibDelegate {
    Q_OBJECT
public:
    enum Kind { Glucose = 1, Pressure = 2, HeartRate = 3 };

    static QString pressurePath() { return QLatin1String(Readings::kBloodPressurePath); }
    static QString glucosePath() { return QLatin1String(Readings::kGlucosePath); }

    explicit HorizontalViewController(const Patient& patient, QObject* parent = nullptr);

    // "BP" opens on blood pressure, anything else on glucose.
    void setTypeStr(const QString& typeStr) override { m_typeStr = typeStr; }
    // The patient whose readings are shown.
    Patient patient() const { return m_patient; }

    bool shouldAutorotate() const override { return false; }
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override {
        return platform::kOrientationMaskLandscapeRight;
    }
    platform::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
        return platform::InterfaceOrientation::LandscapeRight;
    }

    // The readings of a list that lie in the window [now - days, now] of local wall-clock time; a reading
    // whose time does not read is left out.
    static QVariantList readingsInWindow(const QVariantList& list, int days);

    Kind kind() const { return m_kind; }
    int dateType() const { return m_days; }
    QVariantList currentArray() const { return m_currentArray; }
    QLabel* contentText() const { return m_contentText; }
    QWidget* chartArea() const { return m_centerViewT; }
    // The charts now drawn, the one on top last.
    QList<NewLineChartView*> charts() const;

    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    platform::Button* addWindowButton(QWidget* parent, const QString& title, int tag, int x);
    platform::Button* addKindButton(QWidget* parent, const QString& image, int tag, int y);
    platform::Button* addStageButton(QWidget* parent, const QString& title, int tag, int x);
    void itemAction();
    void topBtnAction(platform::Button* button);
    void rightBtnAction(platform::Button* button);
    void bottomBtnAction(platform::Button* button);
    void showKind(Kind kind);
    void requestList();
    QVariantList listOfKind() const;
    // The readings of the kind shown that lie in the window and carry its figure.
    QVariantList shownReadings() const;
    void showCount(int count);
    void showWeekCount(int count);
    void draw();
    void clearCharts();
    void drawBPLine();
    void drawBGLine();
    void drawHRLine();
    NewLineChartView* addChart(int width, const QString& key, const QStringList& scale, int rows, int step,
                               const QString& type);

    Patient m_patient;
    QString m_typeStr;
    Kind m_kind = Glucose;
    int m_days = 7;
    QVariantList m_bpList;
    QVariantList m_bgList;
    bool m_bpLoaded = false;
    bool m_bgLoaded = false;
    QVariantList m_currentArray;
    QLabel* m_contentText = nullptr;
    QWidget* m_centerViewT = nullptr;
    QWidget* m_bottomImage = nullptr;
    QList<platform::Button*> m_stageButtons;
    QPointer<platform::Button> m_currentBtn;
    QPointer<platform::Button> m_currentRightBtn;
    QPointer<platform::Button> m_currentBottomBtn;
    QList<QPointer<NewLineChartView>> m_charts;
};
