#pragma once

#include "core/Patient.h"
#include "core/YMNetLib.h"
#include "platform/LineChart.h"
#include "platform/ViewController.h"
#include "platform/widgets/ScrollView.h"

#include <QList>
#include <QPointer>
#include <QVariantList>

namespace platform {
class Button;
} // namespace platform

// The side menu's blood-pressure history: the readings of the older action road, drawn for the last week,
// month or quarter as pressure bars or as a heart-rate line; the right bar button lists them.
class MDVBloodPressureViewController : public platform::ViewController, public YMNetLibDelegate {
    Q_OBJECT
public:
    static QString historyAction() { return QStringLiteral("action=synBPs"); }
    // The colour of a bar by the reading's status; invalid for a status outside 1 to 5.
    static QColor barColor(int status);

    explicit MDVBloodPressureViewController(const Patient& patient, QObject* parent = nullptr);

    QString typeStr() const { return m_typeStr; }
    // The readings of the window drawn (blood pressure), the heart rates drawn (heart rate).
    QVariantList currentArray() const { return m_currentArray; }
    QList<qreal> hrArrayPoint() const { return m_hrArrayPoint; }
    // The bars drawn, by index; the reference bands; the chart area.
    QList<QWidget*> bars() const;
    QList<QWidget*> bands() const;
    platform::ScrollView* numView() const { return m_numView; }
    platform::LineChart* lineChartView() const { return m_lineChartView; }
    QWidget* mainView() const { return m_mainView; }
    // The height of the bar chart and the height of a value in it.
    qreal chartHeight() const;
    qreal valueY(qreal mmHg) const;

    void buttonAction(platform::Button* button);
    void bottomButtonAction(platform::Button* button);
    void clickRight();
    void backButtonAction();

    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void sendHistoryRequest();
    int periodOf(const platform::Button* button) const;
    // Draws the bars of the last `days` days; an empty window is told unless `tellEmpty` is false.
    void BPNumView(int days, bool tellEmpty = true);
    void drawAxisAndGrid();
    void removeBPView();
    void HRViewShow(int days);
    void removeHRView();

    QString m_typeStr;
    QVariantList m_currentArray;
    QList<qreal> m_hrArrayPoint;
    Patient m_patient;
    QWidget* m_mainView = nullptr;
    platform::Button* m_currentButton = nullptr;
    platform::Button* m_weekButton = nullptr;
    platform::Button* m_bottomCurrentButton = nullptr;
    QPointer<QWidget> m_bpLeftView;
    QList<QPointer<QWidget>> m_seps;
    QPointer<platform::ScrollView> m_numView;
    QList<QPointer<QWidget>> m_bands;
    QList<QPointer<QWidget>> m_bars;
    QPointer<QWidget> m_hrView;
    QPointer<platform::LineChart> m_lineChartView;
};
