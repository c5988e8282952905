#pragma once

#include "core/Patient.h"
#include "core/sidemenu/MDVBaseViewController.h"

#include <QDateTime>
#include <QVariantMap>

class QLabel;
namespace platform {
class Button;
class ScrollView;
} // namespace platform

// The side menu's home screen: greets the patient it was handed by the time of day, shows that patient's
// latest blood pressure and glucose from the side menu's record of that patient ("--" for a figure it
// lacks), and leads to advice, the health file and the reading screens, each made for that patient. It
// sends no request of its own.
class MDVHomeViewController : public MDVBaseViewController {
    Q_OBJECT
public:
    // The tags of the cards' buttons.
    enum Tag { AddBloodPressure = 11, AddBloodGlucose = 12, HowMeasureBloodPressure = 16, HowMeasureBloodGlucose = 18 };

    explicit MDVHomeViewController(const Patient& patient, QObject* parent = nullptr);

    // Today at that hour (24: the next midnight), local time.
    static QDateTime getCustomDateWithHour(int hour);
    // Now lies strictly between today's two hours.
    static bool isBetweenFromHour(int fromHour, int toHour);
    // "上午", "中午", "下午", "晚上", or empty at an exact boundary.
    static QString greetingWord();

    void healthAdviceButtonAction();
    void healthConsultationButtonAction();
    void healthFileButtonAction();
    void howMeasureButtonAction(platform::Button* sender);
    void addButtonAction(platform::Button* sender);
    void touchBloodPressureView();
    void touchBloodGlucoseView();

    // Test seam: the user badge's picture name.
    QString userBadgeName() const { return m_badgeName; }
    platform::ScrollView* bottomView() const { return m_bottomView; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void buildTop(int width);
    int buildButtons(int width);
    void buildBloodPressureCard(int width, int top);
    void buildBloodGlucoseCard(int width);
    // The card's "如何测量" and add buttons, named after the card.
    void addCardButtons(QWidget* card, const QString& name, int howTag, int addTag);
    void updateGreeting();
    void push(const QString& screenClass, bool animated, const QString& typeStr = QString());
    // A text of the patient's record; missing, null and empty give the fallback.
    QString shown(const QString& key, const QString& fallback) const;

    // Parts of the view, which lives as long as this screen.
    QLabel* m_MNALabel = nullptr;
    QLabel* m_tipLabel = nullptr;
    QLabel* m_userImageView = nullptr;
    platform::ScrollView* m_bottomView = nullptr;
    QWidget* m_bloodPressureView = nullptr;
    QWidget* m_bloodGlucoseView = nullptr;
    int m_bloodPressureTitleX = 0;
    int m_bloodPressureTimeBottom = 0;
    QString m_badgeName;
    const Patient m_patient;
    const QVariantMap m_record;
};
