#pragma once

#include "content/ContentScreens.h"
#include "core/CDBaseVC.h"
#include "core/Patient.h"
#include "platform/widgets/TableViewDataSource.h"
#include "platform/widgets/TableViewDelegate.h"

#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

#include <array>

class QLabel;
namespace platform {
class Button;
class TableView;
} // namespace platform

// The meal plan: the dishes the server recommends for one meal type of the patient today, tomorrow or
// the day after, chosen with three day tabs. Each day is asked for when its tab is first chosen (again while
// it has no dish), and each answer is kept with the day it was asked for; a dish opens its recipe.
class NutritionPlanMainVC : public CDBaseVC,
                            public platform::TableViewDataSource,
                            public platform::TableViewDelegate,
                            public MealPlanScreen {
    Q_OBJECT
public:
    enum Day { Today, Tomorrow, DayAfter };

    explicit NutritionPlanMainVC(const Patient& patient, QObject* parent = nullptr);

    static QString path() { return QStringLiteral("nes2/overviewMeals?"); }

    void setDicD(const QVariantMap& meal) override;
    QVariantMap dicD() const { return m_dicD; }

    // Asks for the selected day's dishes.
    void getData();
    // A day tab was tapped.
    void buttonAction(Day day);

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    // Test seams.
    Day selectedDay() const { return m_selected; }
    QVariantList dishes(Day day) const { return m_days.at(day); }
    platform::TableView* myTable() const;
    QLabel* titleLbl() const;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    class DayRequest;

    void initTableView();
    void initTopView();
    void initDayTabs();
    void showBar();
    void updateTitle();
    void dishesArrived(Day day, const QVariant& reply);
    QVariantList selectedDishes() const { return m_days.at(m_selected); }

    Patient m_patient;
    QVariantMap m_dicD;
    Day m_selected = Today;
    std::array<QVariantList, 3> m_days;
    std::array<QPointer<platform::Button>, 3> m_dayButtons;
    QPointer<platform::TableView> m_myTable;
    QPointer<QLabel> m_titleLbl;
};
