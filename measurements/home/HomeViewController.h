#pragma once

#include "core/CDBaseVC.h"
#include "core/HomeScreen.h"
#include "core/Patient.h"
#include "measurements/home/IZValueSelectorView.h"
#include "measurements/readings/Readings.h"

#include <QDateTime>
#include <QList>
#include <QPointer>

#include <optional>

class QLabel;
class MealEnergyBanner;
class PersonSwitcher;
namespace platform {
class Button;
class ImageView;
}

// The centre tab's root: the shown person's latest blood-pressure or glucose reading, a bar for every
// reading of the list, the meal-energy banner, and in the title the person switcher. It follows the session's
// shown patient.
class HomeViewController : public CDBaseVC,
                           public HomeScreen,
                           public IZValueSelectorViewDataSource,
                           public IZValueSelectorViewDelegate {
    Q_OBJECT
public:
    explicit HomeViewController(const Patient& patient, QObject* parent = nullptr);
    ~HomeViewController() override;

    void homeData() override;
    void getEnergyNum();
    void getBPList();
    void getBGList();
    // Shows reading index of the list shown; -1 for none.
    void updateNum(int index);

    Patient patient() const { return m_patient; }
    QString typeStr() const { return m_typeStr; }
    QString timeStr() const { return QString::number(m_stage); }
    // The list the panel and the bars show: the pressure list, or the glucose readings of the stage.
    int shownCount() const;

    int numberOfRowsInSelector(IZValueSelectorView* selector) override;
    int rowWidthInSelector(IZValueSelectorView* selector) override;
    QRect rectForSelectionInSelector(IZValueSelectorView* selector) override;
    void paintRow(IZValueSelectorView* selector, int index, QPainter& painter, const QRectF& rect) override;
    void selectorDidSelectRowAtIndex(IZValueSelectorView* selector, int index) override;

    IZValueSelectorView* selectorHorizontal() const { return m_selector; }
    PersonSwitcher* switcher() const { return m_switcher; }
    MealEnergyBanner* banner() const { return m_banner; }

signals:
    // A meal-energy reply was handled, taken or not.
    void mealEnergyAnswered();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    enum class Shown { BloodPressure, Glucose };

    void initNavView();
    void initTopView();
    void initColumnView();
    void layoutTitle();
    void BPBGbuttonAction(platform::Button* button);
    void topBtnAction(int tag);
    void buttonAction(int tag);
    void bottomAction();
    void userControlAction();
    void personPicked(int tag);
    void shownPatientChanged(const Patient& patient);

    void bloodPressureAnswered(const QVariant& reply);
    void glucoseAnswered(const QVariant& reply);
    void showColumns(Shown kind);
    // The list just answered: the reading entered by hand when it holds it, else the latest.
    void showAnsweredList();
    void showGuideLines(bool bloodPressure);
    void listFailed();
    void readingSaved(const QString& typeStr, const QDateTime& taken, int stage);
    QList<GlucoseReading> stageList() const;

    Patient m_patient;
    bool m_wide = false;
    QString m_typeStr = QStringLiteral("BP");
    int m_stage = 1;
    Shown m_shown = Shown::BloodPressure;
    QList<BloodPressureReading> m_bloodPressures;
    QList<GlucoseReading> m_sugerTime[4];
    QPointer<QObject> m_bloodPressureRequest;
    QPointer<QObject> m_glucoseRequest;
    // A reading just entered by hand, to be shown when its list comes.
    struct EnteredReading {
        QString typeStr;
        QDateTime taken;
    };
    std::optional<EnteredReading> m_entered;

    QWidget* m_navView = nullptr;
    QWidget* m_userControl = nullptr;
    platform::ImageView* m_userHeader = nullptr;
    QLabel* m_titleLabel = nullptr;
    platform::Button* m_BPBtn = nullptr;
    platform::Button* m_BGBtn = nullptr;
    platform::Button* m_currentBtn = nullptr;
    QLabel* m_updateTimeLabel = nullptr;
    QLabel* m_shrinkageUnit = nullptr;
    QLabel* m_shrinkageNum = nullptr;
    QLabel* m_diastoleUnit = nullptr;
    QLabel* m_diastoleNum = nullptr;
    QLabel* m_heartrateUnit = nullptr;
    QLabel* m_heartrateNum = nullptr;
    QWidget* m_topLine1 = nullptr;
    QWidget* m_topLine2 = nullptr;
    platform::Button* m_topLeftBtn = nullptr;
    platform::Button* m_topRightBtn = nullptr;
    QWidget* m_columnView = nullptr;
    QList<QWidget*> m_pressureGuides;
    QList<QWidget*> m_glucoseGuides;
    IZValueSelectorView* m_selector = nullptr;
    MealEnergyBanner* m_banner = nullptr;
    PersonSwitcher* m_switcher = nullptr;
};
